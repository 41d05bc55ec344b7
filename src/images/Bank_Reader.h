// Read_Bank_Images: bank1.bin and bank2.bin decoded back into the records
// the compiler serialises (the parameter block, the NTP server name, the
// rule table, the IEC 61850 server with its TLS data, known certificates and
// variables). Every length, count and address is checked against the layout
// and the file sizes, the checksum is verified, and the decoded records must
// serialise back to exactly the bytes read; anything else is an error naming
// the file, the field and the offset. Never reads outside the bytes given.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "compiler/Bank_Images.h"
#include "compiler/Bank_Records.h"
#include "images/Image_Bytes.h"

struct Bank_Read_Result {
    bool ok = false;
    Compiler_Records records;   // as decoded; texts of the device's one-byte set as UTF-8
    Image_Read_Error error;     // when !ok
    explicit operator bool() const { return ok; }
};

// The bytes of the two files in, the records or the first error out.
Bank_Read_Result Read_Bank_Images(std::span<const std::uint8_t> bank1, std::span<const std::uint8_t> bank2);

// Reads FOLDER/bank1.bin and FOLDER/bank2.bin into `images` and decodes
// them. A file that cannot be read gives an error with field "file"; every
// error names the file by its path.
Bank_Read_Result Read_Bank_Folder(const std::filesystem::path& folder, Bank_Images& images);

// The known-certificate switch is not in the image: the reader sets it on
// exactly when TLS is 1 and the image holds a known-certificate table with
// entries; a switch that is on over an empty list reads back as off.
