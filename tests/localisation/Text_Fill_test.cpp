// Places in texts: filled in any order, left alone without a value.
#include <gtest/gtest.h>

#include "localisation/Text_Fill.h"

TEST(Text_Fill, PlacesTakeTheirValuesWhereverTheLanguagePutsThem)
{
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"read rules %1 and %2 both fill %3", "read rules 3 and 17 both fill bytes 20-23"},
        {"bit %2 of byte %1", "bit 17 of byte 3"},
        {"%3%3", "bytes 20-23bytes 20-23"},
        {"100% sure, %4 stays, %0 too, and so does a last %", "100% sure, %4 stays, %0 too, and so does a last %"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill_In(c.pattern, {"3", "17", "bytes 20-23"}), c.text) << c.pattern;
    EXPECT_EQ(Fill_In("%1", {"%2"}), "%2");   // values are not filled again
}
