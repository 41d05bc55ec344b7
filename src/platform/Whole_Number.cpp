// Whole-number reading shared by the checks, the file readers and the compiler.
#include "platform/Whole_Number.h"

#include <climits>

namespace {

// One pass over the text: each character is checked and taken in the same
// step, and the value stops as soon as it leaves 32 bits (leading zeros
// never do), so that no text is scanned twice. `at_end(p)` tells where the
// text ends, so that a zero-terminated text need not be measured first.
template <typename At_End>
bool Whole_Number_From(const char* p, At_End at_end, std::int32_t& number)
{
    const bool negative = !at_end(p) && *p == '-';
    if (negative)
        ++p;
    if (at_end(p))
        return false;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    std::int64_t value = 0;
    for (; !at_end(p); ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9)
            return false;
        value = value * 10 + digit;
        if (value > limit)
            return false;
    }
    number = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

} // namespace

bool Read_Whole_Number(std::string_view text, std::int32_t& value)
{
    const char* end = text.data() + text.size();
    return Whole_Number_From(text.data(), [end](const char* p) { return p == end; }, value);
}

bool Read_Whole_Number_At(const char* text, std::int32_t& value)
{
    return Whole_Number_From(text, [](const char* p) { return *p == '\0'; }, value);
}

std::int32_t Number_Or_Minus_One(std::string_view text)
{
    return Number_Or(text, -1);
}

std::int32_t Number_Or(std::string_view text, std::int32_t fallback)
{
    return Parse_Whole_Number(text).value_or(fallback);
}
