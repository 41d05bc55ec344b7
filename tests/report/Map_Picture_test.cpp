// The map's picture for print: one item per enabled row whose rectangles
// cover its bits exactly, one rectangle per line of the picture it crosses;
// a row without a place keeps its item with no rectangle. And its SVG: one
// path per row, every text escaped.
#include <gtest/gtest.h>

#include "localisation/Lang_Text.h"
#include "report/Map_Picture.h"
#include "report/Report_Html.h"

namespace {

struct Row_Case {
    const char* what;
    Map_Lane lane;
    std::int64_t first_bit, last_bit;
    std::size_t rects;        // one per line of the picture the row crosses
    double bytes_wide;        // all its rectangles together, in bytes
};

const Row_Case Row_Cases[] = {
    {"four bytes", Map_Lane::Read, 0, 31, 1, 4},
    {"one bit", Map_Lane::Variables, 20 * 8 + 3, 20 * 8 + 3, 1, 1.0 / 8},
    {"across a line", Map_Lane::Write, 48 * 8, 52 * 8 - 1, 2, 4},
    {"last byte", Map_Lane::Read, 1499 * 8, 1499 * 8 + 7, 1, 1},
    {"no place", Map_Lane::Variables, 0, -1, 0, 0},
};

TEST(Map_Picture, OneItemPerRowCoveringItsBits)
{
    Text_Table texts;
    Load_Default_Texts(texts);
    std::vector<Footprint> footprints;
    for (const Row_Case& c : Row_Cases)
        footprints.push_back({c.lane, 1, c.what, {c.first_bit, c.last_bit}, false});
    const Data_Array_Map map = Build_Data_Array_Map(footprints);
    const Report_Picture picture = Map_Picture(map, texts);

    std::vector<const Picture_Item*> rows;
    for (const Picture_Item& item : picture.items)
        if (item.css_class == "read" || item.css_class == "write" || item.css_class == "variable")
            rows.push_back(&item);
    ASSERT_EQ(rows.size(), std::size(Row_Cases));
    const double byte_width = rows[0]->rects.at(0).width / 4;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row_Case& c = Row_Cases[i];
        ASSERT_EQ(rows[i]->rects.size(), c.rects) << c.what;
        double width = 0;
        for (const Picture_Rect& rect : rows[i]->rects) {
            width += rect.width;
            EXPECT_LE(rect.x + rect.width, picture.width) << c.what;
            EXPECT_LE(rect.y + rect.height, picture.height) << c.what;
        }
        EXPECT_NEAR(width, c.bytes_wide * byte_width, 1e-9) << c.what;
        EXPECT_NE(rows[i]->title.find(c.what), std::string::npos) << c.what;
    }
    // The part across a line starts the next line at its left edge.
    const auto& across = rows[2]->rects;
    EXPECT_GT(across[1].y, across[0].y);
    EXPECT_EQ(across[1].x, rows[0]->rects[0].x);
}

TEST(Report_Html, EscapesEveryTextAndDrawsOnePathPerRow)
{
    EXPECT_EQ(Html_Escaped("a<b>&\"c'\x1b"), "a&lt;b&gt;&amp;&quot;c&#39;\xEF\xBF\xBD");
    Report_Picture picture;
    picture.width = picture.height = 10;
    Picture_Item row;
    row.css_class = "read";
    row.title = "read rule 1 (<Flow>)";
    row.rects = {{1, 1, 2, 2}, {1, 5, 2, 2}};
    picture.items = {row, row};
    const std::string svg = Picture_Svg(picture);
    std::size_t paths = 0;
    for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 2u);
    EXPECT_NE(svg.find("(&lt;Flow&gt;)"), std::string::npos);
    EXPECT_EQ(svg.find("<Flow>"), std::string::npos);
}

} // namespace
