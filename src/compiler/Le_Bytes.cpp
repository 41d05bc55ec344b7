// Bounds-checked little-endian stores and the one-byte text form of the
// device.
#include "compiler/Le_Bytes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/Text_Encoding.h"

void Throw_Past_End(std::size_t size, std::size_t offset, std::size_t count)
{
    throw std::out_of_range("image write of " + std::to_string(count) + " bytes at offset "
                                + std::to_string(offset) + " past the end (" + std::to_string(size) + ")");
}

// Bytes 34 12 read with width 2 give 0x1234.
std::uint32_t Get_Le(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    if (width < 1 || width > 4)
        throw std::invalid_argument("field width must be 1 to 4 bytes");
    Check_Room(bytes.size(), offset, width);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

void Put_Bytes(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view data)
{
    // The room check comes before the copy, so a text that does not fit leaves the buffer
    // untouched.
    Check_Room(bytes.size(), offset, data.size());
    if (!data.empty())   // certificates and keys of some kilobytes each
        std::memcpy(bytes.data() + offset, data.data(), data.size());
}

namespace {

// Plain ASCII text, most names and passwords, is its own low bytes.
bool Is_Ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::size_t Low_Byte_Length(std::string_view utf8)
{
    // For ASCII text, bytes and UTF-16 code units are the same count.
    return Is_Ascii(utf8) ? utf8.size() : Utf16_Length(utf8);
}

std::string Low_Byte_Text(std::string_view utf8)
{
    if (Is_Ascii(utf8))
        return std::string(utf8);
    // A character beyond U+FFFF becomes two surrogate units, so it yields two bytes.
    std::u16string units = Utf8_To_Utf16(utf8);
    std::string low(units.size(), '\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        low[i] = static_cast<char>(units[i] & 0xFFu);
    return low;
}

void Put_Text_Field(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t field_length,
                    std::size_t char_limit, std::string_view utf8)
{
    // The whole field is checked before any byte of it is written.
    Check_Room(bytes.size(), offset, field_length);
    std::string text = Low_Byte_Text(utf8);
    // With a 20-unit text, a limit of 16 and a field of 32, the field gets 16 text bytes and 16
    // zeros. When the kept length equals `field_length`, no terminating zero remains.
    std::size_t kept = std::min({text.size(), char_limit, field_length});
    for (std::size_t i = 0; i < field_length; ++i)
        bytes[offset + i] = i < kept ? static_cast<std::uint8_t>(text[i]) : 0;
}
