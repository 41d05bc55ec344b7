// The configuration image compiler's entry points: Build_Bank_Images reads
// the four configuration files and builds bank1.bin (the parameter block) and
// bank2.bin (NTP server name, Modbus rule table, IEC 61850 section) in
// memory; Write_Bank_Files writes both into the configuration's "bin" folder.
// Every compilation starts from the initial state; a refused compilation
// leaves no image behind, so nothing can be written from it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Folder_Exchange.h"
#include "state/Active_Configuration.h"

struct Compiler_Records;

// The two images; each vector's size is its file length.
struct Bank_Images {
    std::vector<std::uint8_t> Bank1;
    std::vector<std::uint8_t> Bank2;
};

// The outcome of compiling or writing: ok, or the message for the user
// (naming the file and, for a table row, the row and the attribute).
struct Bank_Result {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
};

// Builds both images. On failure `images` is left empty and the result
// carries the message.
Bank_Result Build_Bank_Images(const Configuration_Files& files, Bank_Images& images);

// The same, also handing back the records the images were serialised from
// (every address laid out), for those who compare images with their sources.
Bank_Result Build_Bank_Images(const Configuration_Files& files, Bank_Images& images, Compiler_Records& records);

// The folder the bank files go into: the configuration's "bin".
std::filesystem::path Bank_Folder(const std::filesystem::path& conf_dir);

inline constexpr const char* Bank1_File_Name = "bank1.bin";
inline constexpr const char* Bank2_File_Name = "bank2.bin";

// Writes bank1.bin and bank2.bin into `folder` (created when missing; its
// parent must exist) as a pair: the folder holds the old images or the new
// ones, never one of each, also after a crash or a power cut (see
// Folder_Exchange). Refuses images that were not built. A failure names the
// files and gives the step and the system's reason. `hook` is for tests.
Bank_Result Write_Bank_Files(const Bank_Images& images, const std::filesystem::path& folder,
                             const Exchange_Hook& hook = {});
