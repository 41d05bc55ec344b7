// The apostrophe guard: which texts a spreadsheet would run or rewrite, and
// that import takes exactly one apostrophe off again.
#include <gtest/gtest.h>

#include "exchange/Csv_Guard.h"

namespace {

struct Guard_Case {
    const char* text;
    bool guarded;
};

const Guard_Case Guard_Cases[] = {
    // formula starts
    {"=SUM(A1:A9)", true}, {"+1", true}, {"@cmd", true}, {"@SUM(A1)", true}, {"-x", true}, {"-", true},
    {"-2+3", true}, {"-1-1", true}, {"\tx", true}, {"\rx", true}, {"\r", true},
    {"\r=HYPERLINK(\"http://h/\")", true}, {"\n=1+1", true},
    {"\xEF\xBC\x9D" "1+1", true},          // full-width "="
    {"\xEF\xBC\x8B" "1", true},            // full-width "+"
    {"\xEF\xBC\x8D" "1", true},            // full-width "-"
    {"\xEF\xBC\xA0" "SUM(A1)", true},      // full-width "@"
    // a formula after a character a spreadsheet may split the line at
    {"x;=1+1", true}, {"x\t=1+1", true}, {"x,=1+1", true}, {"x; =1+1", true}, {"x\r\n@SUM(A1)", true},
    {"Pump;-2+3", true}, {"x;\t+1", true}, {"a;b;\xEF\xBC\x8B" "1", true}, {"x\r=HYPERLINK(\"h\")", true},
    {"Pump 3; running", false}, {"x;-5", false}, {"a,b", false}, {"x;", false}, {"a; b\tc\r\nd", false},
    // a text that begins with the guard itself
    {"'quoted", true},
    // numbers a spreadsheet would rewrite
    {"0502", true}, {"00", true}, {"-05", true}, {"0,001", true}, {"1.50", true}, {"1,000", true}, {",5", true},
    {"1234567890123456", true}, {"1E5", true}, {"12e4", true}, {"1234e678", true}, {"123456e78", true},
    {"1234567e8", true}, {"12345678901234e", false}, {"2.5e-3", true}, {"5%", true}, {"(12)", true}, {"$5", true},
    {" 12", true}, {"12 ", true},
    {"192.168.001.010", true},   // thousands marks in a German locale: 192168001010
    {"1.234.567.890", true}, {"12.345.678", true},
    // dates, times and truth values
    {"1/2", true}, {"2024-01-05", true}, {"1.2.", true}, {"12:30", true}, {"5-Jan", true}, {"Mai 3", true},
    {"2024-01-05 08:00:00", true}, {"TRUE", true}, {"falso", true},
    // what comes back unchanged: plain whole numbers, addresses, words
    {"", false}, {"0", false}, {"7", false}, {"502", false}, {"-5", false}, {"100000000", false},
    {"123456789012345", false}, {"192.168.1.125", false}, {"10.0.0.1", false}, {"1..234.567", false},
    {"1.234.567.89", false}, {"Y", false},
    {"Holding Register", false}, {"Digital (Bit)", false}, {"None", false}, {"Pressure_7", false},
    {"Pump 3 running", false}, {"1.000.000,5.3", false}, {"   ", false}, {"a-b", false},
};

TEST(Csv_Guard, GuardsWhatASpreadsheetWouldRunOrRewrite)
{
    for (const Guard_Case& c : Guard_Cases) {
        EXPECT_EQ(Needs_Csv_Guard(c.text), c.guarded) << "'" << c.text << "'";
        EXPECT_EQ(Needs_Csv_Guard_By_Rules(c.text), c.guarded) << "'" << c.text << "'";
    }
}

// One-character texts are settled inline (numbers too, above); every one of
// them as the rules say.
TEST(Csv_Guard, OneCharacterTextsAreGuardedAsByTheRules)
{
    for (int code = 0; code < 256; ++code) {
        const char text[] = {static_cast<char>(code)};
        const std::string_view one(text, 1);
        EXPECT_EQ(Needs_Csv_Guard(one), Needs_Csv_Guard_By_Rules(one)) << code;
    }
    EXPECT_FALSE(Needs_Csv_Guard(""));
}

TEST(Csv_Guard, ImportTakesOffOneApostrophe)
{
    EXPECT_EQ(Without_Csv_Guard("'0502"), "0502");
    EXPECT_EQ(Without_Csv_Guard("''quoted"), "'quoted");
    EXPECT_EQ(Without_Csv_Guard("plain"), "plain");
    EXPECT_EQ(Without_Csv_Guard(""), "");
}

} // namespace
