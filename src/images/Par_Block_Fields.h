// The fields of the parameter block (bank 1) by name: where each lies, what
// kind of value it holds, and the checks a block read back must pass (its
// length, its checksum, the fixed values, the zero reserved bytes and the
// addresses that can only have one value). Inspect and diff name the fields
// from this one table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "compiler/Bank_Records.h"
#include "images/Image_Bytes.h"

enum class Par_Field_Kind {
    Number,     // a 16- or 32-bit number
    Fixed,      // a number the compiler always writes the same
    Fixed_Bytes,// `length` bytes, each holding `fixed`
    Address,    // a device address (shown in hexadecimal)
    Ip4,        // four bytes, shown dotted
    Flags,      // the network flags (bit 0: DHCP on the cable connection)
    Text,       // a fixed-length text field
    Version,    // the image version text
    Checksum,
};

struct Par_Field {
    const char* key;        // identifier, as JSON names it
    const char* name;       // as inspect and diff name it
    std::size_t offset;
    std::size_t length;     // bytes in the block
    Par_Field_Kind kind;
    std::uint32_t fixed;    // Fixed, Fixed_Bytes: the value; Address: the only value (0: any)
    const char* unit;       // "ms" or ""
    bool derived;           // follows from other parts of the images; diff leaves it out
};

std::span<const Par_Field> Par_Block_Fields();

// The field's value as text: numbers in decimal, addresses in hexadecimal,
// IPv4 addresses dotted, texts as text, flags by name.
std::string Par_Field_Value(const Par_Block& block, const Par_Field& field);

// Checks bank 1 and copies it into `block`: exactly 2048 bytes, the checksum
// right, every fixed and reserved byte as the compiler writes it, the table
// addresses at their places. Throws Image_Read_Failure naming the field.
void Read_Par_Block(const Image_Bytes& bank1, Par_Block& block);

// The number of Modbus rules the block announces.
std::uint32_t Par_Rule_Count(const Par_Block& block);
std::uint32_t Par_NTP_Name_Address(const Par_Block& block);
