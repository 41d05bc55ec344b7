// The one write primitive of the image compiler: numbers stored least
// significant byte first into a byte buffer, and the fixed-length text fields
// of one byte per UTF-16 code unit. Every write checks the buffer's bounds, so
// nothing is ever written past an image; no record is copied as raw memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Stores the low `width` bytes (1 to 4) of `value` at `offset`, least
// significant first. Throws std::out_of_range when the bytes would not fit.
void Put_Le(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value, std::size_t width);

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

// A fixed-length text field: at most `char_limit` characters (UTF-16 code
// units) of the text as low bytes, the rest of `field_length` bytes zero.
void Put_Text_Field(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t field_length,
                    std::size_t char_limit, std::string_view utf8);
