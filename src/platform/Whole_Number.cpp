// Whole-number reading shared by the checks, the file readers and the compiler.
#include "platform/Whole_Number.h"

#include <charconv>

std::optional<std::int32_t> Parse_Whole_Number(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int32_t Number_Or_Minus_One(std::string_view text)
{
    return Number_Or(text, -1);
}

std::int32_t Number_Or(std::string_view text, std::int32_t fallback)
{
    return Parse_Whole_Number(text).value_or(fallback);
}
