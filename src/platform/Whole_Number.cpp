// Whole-number reading shared by the checks, the file readers and the compiler.
#include "platform/Whole_Number.h"

std::int32_t Number_Or_Minus_One(std::string_view text)
{
    return Number_Or(text, -1);
}

std::int32_t Number_Or(std::string_view text, std::int32_t fallback)
{
    return Parse_Whole_Number(text).value_or(fallback);
}
