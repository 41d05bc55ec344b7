// Quoting texts for JSON: what must be escaped is, UTF-8 passes unchanged,
// and a text that is not UTF-8 still gives JSON that parses.
#include <gtest/gtest.h>

#include "platform/Json_Text.h"

TEST(Json_Text, EscapesWhatJsonRequires)
{
    struct Case {
        std::string text;
        const char* quoted;
    } cases[] = {
        {"Flow", R"("Flow")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"a\nb\r\tc", R"("a\nb\r\tc")"},
        {std::string("\x01\x1f", 2) + std::string(1, '\0'), R"("\u0001\u001F\u0000")"},
        {"Pressione \xC3\xA8 / \xE2\x82\xAC", "\"Pressione \xC3\xA8 / \xE2\x82\xAC\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
        {"", R"("")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Json_String(c.text), c.quoted);
}
