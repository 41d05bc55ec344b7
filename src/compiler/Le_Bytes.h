// The one write primitive of the image compiler: numbers stored least
// significant byte first into a byte buffer, and the fixed-length text fields
// of one byte per UTF-16 code unit. Every write checks the buffer's bounds, so
// nothing is ever written past an image; no record is copied as raw memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

[[noreturn]] void Throw_Past_End(std::size_t size, std::size_t offset, std::size_t count);

// Throws std::out_of_range unless `count` bytes fit at `offset`.
inline void Check_Room(std::size_t size, std::size_t offset, std::size_t count)
{
    if (offset > size || count > size - offset)
        Throw_Past_End(size, offset, count);
}

// Stores the low `width` bytes (1 to 4) of `value` at `offset`, least
// significant first. Throws std::out_of_range when the bytes would not fit.
// Inline: the rule table alone takes some fifteen thousand of these.
inline void Put_Le(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value, std::size_t width)
{
    if (width < 1 || width > 4)
        throw std::invalid_argument("field width must be 1 to 4 bytes");
    Check_Room(bytes.size(), offset, width);
    for (std::size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu);
}

inline void Put_U8(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    Put_Le(bytes, offset, value, 1);
}
inline void Put_U16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    Put_Le(bytes, offset, value, 2);
}
inline void Put_U32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    Put_Le(bytes, offset, value, 4);
}

// Reads back what Put_Le stored (for checks and tests).
std::uint32_t Get_Le(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);

// Copies raw bytes (pool texts) to `offset`; throws std::out_of_range when
// they would not fit.
void Put_Bytes(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view data);

// A text as the device's one-byte character set: one byte per UTF-16 code
// unit, its low 8 bits (U+00E9 gives E9, U+20AC gives AC).
std::string Low_Byte_Text(std::string_view utf8);
// Its length, without building it.
std::size_t Low_Byte_Length(std::string_view utf8);

// A fixed-length text field: at most `char_limit` characters (UTF-16 code
// units) of the text as low bytes, the rest of `field_length` bytes zero.
void Put_Text_Field(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t field_length,
                    std::size_t char_limit, std::string_view utf8);
