// Whole decimal numbers within signed 32 bits; everything else is not a number.
#include <gtest/gtest.h>

#include "platform/Whole_Number.h"

TEST(Whole_Number, AcceptsOnlyOptionalMinusAndDigits)
{
    // -1 is also the failure value of Number_Or_Minus_One, so "-1" and every rejected text give
    // the same answer there. Leading zeros of any count are accepted, but blanks, a plus sign,
    // hex, exponents, non-ASCII digits and values outside int32 are not.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0}, {"502", 502}, {"-1", -1}, {"007", 7}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"", -1}, {" ", -1}, {"+5", -1}, {"$1F", -1}, {"1e3", -1},
        {"99999999999", -1}, {"2147483648", -1}, {"-", -1}, {" 5", -1}, {"5 ", -1}, {"0x10", -1},
        {"--1", -1}, {"1.0", -1}, {"\xD9\xA3", -1}, {"-0", 0}, {"00000000000000000042", 42},
        {"-2147483649", -1}, {"4294967297", -1}, {"12a", -1}, {"1-", -1}, {"\x01" "5", -1},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Number_Or_Minus_One(text), expected) << '"' << text << '"';
        EXPECT_EQ(Parse_Whole_Number_At(text).value_or(-1), expected) << '"' << text << '"';
    }
    // The explicit length keeps the zero byte inside the view, so it is checked as a character
    // rather than ending the text at "12".
    EXPECT_EQ(Parse_Whole_Number(std::string_view("12\0" "3", 4)), std::nullopt);   // a zero inside is not a digit
    EXPECT_EQ(Number_Or("abc", 42), 42);
    EXPECT_FALSE(Parse_Whole_Number("-1").value() != -1);
}
