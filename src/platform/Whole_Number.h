// Reading of whole decimal numbers as the tool understands them everywhere:
// an optional '-' followed by decimal digits only, within signed 32 bits.
// Anything else (empty, blanks, '+', hexadecimal, exponents, overflow) is
// "not a number"; checks then use -1, the compiler a key's fallback.
#pragma once
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Whole_Number_Detail {

// One pass over the text: each character is checked and taken in the same
// step, and the value stops as soon as it leaves 32 bits (leading zeros
// never do), so that no text is scanned twice. A zero-terminated text is
// not measured first, and its loop needs no end test of its own: '\0' is
// no digit, and the end is told apart from other non-digits after it.
template <bool Zero_Terminated>
bool Whole_Number_From(const char* p, const char* end, std::int32_t& number)
{
    auto at_end = [end](const char* q) { return Zero_Terminated ? *q == '\0' : q == end; };
    const bool negative = !at_end(p) && *p == '-';
    if (negative)
        ++p;
    const char* const digits = p;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    std::int64_t value = 0;
    for (; Zero_Terminated || p != end; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9)
            break;
        value = value * 10 + digit;
        if (value > limit)
            return false;
    }
    if (p == digits || !at_end(p))
        return false;
    number = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

} // namespace Whole_Number_Detail

// The number into `value`; false, leaving `value` as it was, when the text
// is not one. The same for a zero-terminated text (an XML attribute value),
// read without measuring it first. Inline: the compiler reads some ten
// thousand short numbers a compilation, where a call costs about as much as
// the reading.
inline bool Read_Whole_Number(std::string_view text, std::int32_t& value)
{
    return Whole_Number_Detail::Whole_Number_From<false>(text.data(), text.data() + text.size(), value);
}
inline bool Read_Whole_Number_At(const char* text, std::int32_t& value)
{
    return Whole_Number_Detail::Whole_Number_From<true>(text, nullptr, value);
}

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
