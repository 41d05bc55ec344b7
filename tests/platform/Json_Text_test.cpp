// Quoting texts for JSON: what must be escaped is, UTF-8 passes unchanged.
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
        {"a\nb\r\tc\b\f", R"("a\nb\r\tc\b\f")"},
        {std::string("\x01\x1f", 2) + std::string(1, '\0'), R"("\u0001\u001f\u0000")"},
        {"Pressione \xC3\xA8 / \xE2\x82\xAC", "\"Pressione \xC3\xA8 / \xE2\x82\xAC\""},
        {"", R"("")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Json_Quoted(c.text), c.quoted);
}
