// Reading of whole decimal numbers as the tool understands them everywhere:
// an optional '-' followed by decimal digits only, within signed 32 bits.
// Anything else (empty, blanks, '+', hexadecimal, exponents, overflow) is
// "not a number"; checks then use -1, the compiler a key's fallback.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::optional<std::int32_t> Parse_Whole_Number(std::string_view text);
// The same for a zero-terminated text (an XML attribute value), read without
// measuring it first.
std::optional<std::int32_t> Parse_Whole_Number_At(const char* text);

// The value a check compares: the number, or -1 when the text is not one.
std::int32_t Number_Or_Minus_One(std::string_view text);

// The value with a fallback when the text is not a whole number.
std::int32_t Number_Or(std::string_view text, std::int32_t fallback);
