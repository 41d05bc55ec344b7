// Whole-number reading shared by the checks, the file readers and the compiler.
#include "platform/Whole_Number.h"

#include <climits>

namespace {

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

} // namespace

bool Read_Whole_Number(std::string_view text, std::int32_t& value)
{
    return Whole_Number_From<false>(text.data(), text.data() + text.size(), value);
}

bool Read_Whole_Number_At(const char* text, std::int32_t& value)
{
    return Whole_Number_From<true>(text, nullptr, value);
}

std::int32_t Number_Or_Minus_One(std::string_view text)
{
    return Number_Or(text, -1);
}

std::int32_t Number_Or(std::string_view text, std::int32_t fallback)
{
    return Parse_Whole_Number(text).value_or(fallback);
}
