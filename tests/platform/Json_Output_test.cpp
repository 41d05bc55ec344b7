// JSON for other tools: what must be escaped is, UTF-8 passes unchanged, a
// text that is not UTF-8 still gives JSON that parses, and a report's line
// breaks fall where its layout puts them.
#include <gtest/gtest.h>

#include "platform/Json_Output.h"

TEST(Json_Output, EscapesWhatJsonRequires)
{
    struct Case {
        std::string text;
        const char* quoted;
    } cases[] = {
        {"Flow", R"("Flow")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"a\nb\r\tc", R"("a\nb\r\tc")"},
        {std::string("\x01\x1f", 2) + std::string(1, '\0'), R"("\u0001\u001F\u0000")"},
        {"\b\f\x1b\x7f", "\"\\u0008\\u000C\\u001B\x7f\""},
        {"Pressione \xC3\xA8 / \xE2\x82\xAC", "\"Pressione \xC3\xA8 / \xE2\x82\xAC\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        // Every report ends in a newline. The default layout puts a blank after each colon, and
        // .spaced = false leaves it out, so the compact object reads {"key":1}.
        EXPECT_EQ(Json_Report(c.text, {}), c.quoted + std::string("\n")) << c.quoted;
        EXPECT_EQ(Json_Report(Json{{c.text, 1}}, {.spaced = false}), "{" + std::string(c.quoted) + ":1}\n");
    }
}

// Without decimals, a floating value is written as given. With decimals = 3, each one gets exactly
// three places, rounded: 12.3456 becomes 12.346 and 0.4 becomes 0.400. Integers and booleans are
// left alone.
TEST(Json_Output, NumbersAsTheReportsWriteThem)
{
    const Json document = {{"count", 1500}, {"negative", -3}, {"ms", 0.4}, {"big", 12.3456}, {"yes", true}};
    EXPECT_EQ(Json_Report(document, {}),
              R"({"count": 1500, "negative": -3, "ms": 0.4, "big": 12.3456, "yes": true})"
              "\n");
    EXPECT_EQ(Json_Report(document, {.spaced = false, .decimals = 3}),
              R"({"count":1500,"negative":-3,"ms":0.400,"big":12.346,"yes":true})"
              "\n");
}

// A break entry names a path from the root, with * for any member or element. Its second text goes
// before each node on that path, and its third before that node's closing bracket. The flag lets
// an empty container take the closing text as well, which is why only "none" in the last case
// becomes [\n] while "write" stays [].
TEST(Json_Output, BreaksLinesWhereTheLayoutSays)
{
    const Json document = {{"name", "a"},
                           {"rows", Json::array({Json{{"row", 1}}, Json{{"row", 2}}})},
                           {"none", Json::array()},
                           {"lanes", {{"read", Json::array({1, 2})}, {"write", Json::array()}}}};
    struct Case {
        const char* what;
        Json_Layout layout;
        const char* laid_out;
    } cases[] = {
        {"on one line", {}, R"({"name": "a", "rows": [{"row": 1}, {"row": 2}], "none": [], )"
                            R"("lanes": {"read": [1, 2], "write": []}})"},
        {"compact", {.spaced = false}, R"({"name":"a","rows":[{"row":1},{"row":2}],"none":[],)"
                                       R"("lanes":{"read":[1,2],"write":[]}})"},
        {"elements on lines, closing after the last",
         {.breaks = {{"/rows/*", "\n  "}, {"/lanes/*/*", "\n    "}}},
         "{\"name\": \"a\", \"rows\": [\n  {\"row\": 1},\n  {\"row\": 2}], \"none\": [], "
         "\"lanes\": {\"read\": [\n    1,\n    2], \"write\": []}}"},
        {"members on lines, closing on a line of its own",
         {.breaks = {{"", "", "\n"}, {"/*", "\n  ", "\n  "}, {"/rows/*", "\n    "}}},
         "{\n  \"name\": \"a\",\n  \"rows\": [\n    {\"row\": 1},\n    {\"row\": 2}\n  ],\n  \"none\": [],\n"
         "  \"lanes\": {\"read\": [1, 2], \"write\": []\n  }\n}"},
        {"an empty container closed on its own line",
         {.breaks = {{"/none", "", "\n", true}}},
         "{\"name\": \"a\", \"rows\": [{\"row\": 1}, {\"row\": 2}], \"none\": [\n], "
         "\"lanes\": {\"read\": [1, 2], \"write\": []}}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Json_Report(document, c.layout), c.laid_out + std::string("\n")) << c.what;
}
