// Values placed into a text-table entry by their numbers.
#include <gtest/gtest.h>

#include "localisation/Text_Fill.h"

TEST(Text_Fill, PlacesValuesByNumber)
{
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    } cases[] = {
        {"%1 expired on %2", {"root", "2026-10-01"}, "root expired on 2026-10-01"},
        {"%2: %1", {"a", "b"}, "b: a"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%1 of %3", {"a", "b"}, "a of %3"},           // a number without a value stays
        {"100% sure, %0 and %", {"a"}, "100% sure, %0 and %"},
        {"%1", {"%2"}, "%2"},                          // a value is not filled again
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill_Text(c.text, c.values), c.expected) << c.text;
}
