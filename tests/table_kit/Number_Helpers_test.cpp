// The number helpers: the tolerant float reading with either decimal mark and
// the regional decimal separator.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "table_kit/Number_Helpers.h"

namespace {

struct Float_Case {
    const char* text;
    bool ok;
    float value;
};

const Float_Case Float_Cases[] = {
    {"1,5", true, 1.5f},
    {"1.5", true, 1.5f},
    {"0,5", true, 0.5f},
    {"-2.25", true, -2.25f},
    {"+3", true, 3.0f},
    {" 0.5 ", true, 0.5f},
    {"1e3", true, 1000.0f},
    {"2,5E-1", true, 0.25f},
    {".5", true, 0.5f},
    {"7.", true, 7.0f},
    {"0", true, 0.0f},
    // Refused: the value becomes 1.0.
    {"1.000,5", false, 1.0f},   // thousands separator: two marks
    {"1,000.5", false, 1.0f},
    {"abc", false, 1.0f},
    {"", false, 1.0f},
    {"   ", false, 1.0f},
    {"inf", false, 1.0f},
    {"nan", false, 1.0f},
    {"infinity", false, 1.0f},
    {"0x1p3", false, 1.0f},
    {"1e", false, 1.0f},
    {"+-1", false, 1.0f},
    {"--1", false, 1.0f},
    {"1 5", false, 1.0f},
    {"1e39", false, 1.0f},     // beyond the 32-bit float range
    {"1e400", false, 1.0f},
    {".", false, 1.0f},
};

TEST(Check_Float, Reads_Either_Mark_With_Either_Separator)
{
    for (char separator : {',', '.'}) {
        for (const auto& c : Float_Cases) {
            float value = -99.0f;
            EXPECT_EQ(Check_Float(c.text, separator, value), c.ok) << "'" << c.text << "' sep " << separator;
            EXPECT_FLOAT_EQ(value, c.value) << "'" << c.text << "' sep " << separator;
        }
    }
}

TEST(Check_Float, Does_Not_Follow_The_Process_C_Locale)
{
    // Whatever C locale the process runs under, "0,5" and "0.5" read as 0.5;
    // only "C" is installed everywhere, so the test sets it and checks that
    // the comma still reads (strtof under "C" would stop at the comma).
    std::setlocale(LC_NUMERIC, "C");
    float value = 0.0f;
    ASSERT_TRUE(Check_Float("0,5", ',', value));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), 0x3F000000u);   // stored 00 00 00 3F
}

TEST(Decimal_Separator, From_Setting_Takes_First_Character_Of_Comma_Or_Point)
{
    EXPECT_EQ(Decimal_Separator_From_Setting(","), ',');
    EXPECT_EQ(Decimal_Separator_From_Setting("."), '.');
    EXPECT_EQ(Decimal_Separator_From_Setting(".,"), '.');
    EXPECT_EQ(Decimal_Separator_From_Setting(";"), ',');
    EXPECT_EQ(Decimal_Separator_From_Setting(""), ',');
    EXPECT_EQ(Decimal_Separator_From_Setting("\xC2\xB7"), ',');   // middle dot
}

TEST(Decimal_Separator, Of_Locale_Point_For_C_And_Comma_When_Unknown)
{
    EXPECT_EQ(Decimal_Separator_Of_Locale("C"), '.');
    EXPECT_EQ(Decimal_Separator_Of_Locale("POSIX"), '.');
    EXPECT_EQ(Decimal_Separator_Of_Locale("xx_NOWHERE.UTF-8"), ',');
}

TEST(Decimal_Separator, Follows_The_Environment_By_Precedence)
{
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG")};
    std::string kept[3];
    for (int i = 0; i < 3; ++i)
        kept[i] = saved[i] ? saved[i] : "";

    ::setenv("LC_ALL", "", 1);          // empty counts as unset
    ::setenv("LC_NUMERIC", "C", 1);
    ::setenv("LANG", "xx_NOWHERE", 1);
    EXPECT_EQ(Get_Decimal_Separator(), '.');
    ::setenv("LC_ALL", "xx_NOWHERE", 1);
    EXPECT_EQ(Get_Decimal_Separator(), ',');
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_NUMERIC");
    ::unsetenv("LANG");
    EXPECT_EQ(Get_Decimal_Separator(), '.');   // nothing set: the "C" locale

    const char* names[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            ::setenv(names[i], kept[i].c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}

} // namespace
