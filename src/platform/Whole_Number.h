// Reading of whole decimal numbers as the tool understands them everywhere:
// an optional '-' followed by decimal digits only, within signed 32 bits.
// Anything else (empty, blanks, '+', hexadecimal, exponents, overflow) is
// "not a number"; checks then use -1, the compiler a key's fallback.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number into `value`; false, leaving `value` as it was, when the text
// is not one. The same for a zero-terminated text (an XML attribute value),
// read without measuring it first.
bool Read_Whole_Number(std::string_view text, std::int32_t& value);
bool Read_Whole_Number_At(const char* text, std::int32_t& value);

// The same as an optional. Built here around the readers above rather than
// returned by a routine of their own: an optional handed back from a call is
// put together in memory and read back at once, which costs the compiler's
// ten thousand numbers more than reading them.
inline std::optional<std::int32_t> Parse_Whole_Number(std::string_view text)
{
    std::int32_t value = 0;
    return Read_Whole_Number(text, value) ? std::optional<std::int32_t>(value) : std::nullopt;
}
inline std::optional<std::int32_t> Parse_Whole_Number_At(const char* text)
{
    std::int32_t value = 0;
    return Read_Whole_Number_At(text, value) ? std::optional<std::int32_t>(value) : std::nullopt;
}

// The value a check compares: the number, or -1 when the text is not one.
std::int32_t Number_Or_Minus_One(std::string_view text);

// The value with a fallback when the text is not a whole number.
std::int32_t Number_Or(std::string_view text, std::int32_t fallback);
