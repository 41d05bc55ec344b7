// The data array map as a picture of rectangles and texts (see Map_Picture.h).
#include "report/Map_Picture.h"

#include <algorithm>

#include "data_map/Map_Text.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "report/Report_Texts.h"

namespace {

// Sizes are in picture units. With Picture_Bytes_Per_Line at 50, a line's band is 50 × 9.4 = 470
// units wide and starts at x 70.
constexpr double Left_Margin = 70;     // room for "Bytes 1450-1499"
constexpr double Top_Margin = 24;      // room for the legend
constexpr double Byte_Width = 9.4;
constexpr double Lane_Height = 5.5;
constexpr double Line_Gap = 5;
constexpr double Line_Height = Lane_Height * Map_Lane_Count + Line_Gap;
constexpr double Label_Size = 6.5;
// Bits are counted across the whole array, so bit b lies on line b / Bits_Per_Line. At 50 bytes a
// line, that is 400 bits.
constexpr std::int64_t Bits_Per_Line = std::int64_t{Picture_Bytes_Per_Line} * 8;
// Rounded up, so a last line that is only partly filled is still drawn.
constexpr int Line_Count = (Data_Array_Bytes + Picture_Bytes_Per_Line - 1) / Picture_Bytes_Per_Line;

// Indexed by Lane_Index, so the order here must match the lanes' indexes; the legend and the rows
// share these colours.
constexpr Rgb Lane_Colours[Map_Lane_Count] = {{70, 130, 200}, {230, 140, 40}, {60, 160, 80}};
constexpr Rgb Grid_Grey{225, 225, 225};
constexpr Rgb Mark_Red{210, 30, 30};
constexpr Rgb Text_Black{0, 0, 0};

const char* Lane_Class(Map_Lane lane)
{
    switch (lane) {
    case Map_Lane::Read: return "read";
    case Map_Lane::Write: return "write";
    case Map_Lane::Variables: return "variable";
    }
    return "read";
}

double Line_Top(int line) { return Top_Margin + line * Line_Height; }

// The rectangles of a bit range in one lane, one per line it crosses.
std::vector<Picture_Rect> Range_Rects(Bit_Range bits, Map_Lane lane)
{
    std::vector<Picture_Rect> rects;
    // An empty range yields no rectangle. Otherwise each pass clips the range at the end of the
    // current line and carries on from the next bit.
    for (std::int64_t first = bits.First; !bits.Empty() && first <= bits.Last;) {
        const std::int64_t line = first / Bits_Per_Line;
        const std::int64_t line_end = std::min(bits.Last, (line + 1) * Bits_Per_Line - 1);
        const double x = Left_Margin + (first - line * Bits_Per_Line) * Byte_Width / 8;
        const double width = (line_end - first + 1) * Byte_Width / 8;
        rects.push_back({x, Line_Top(static_cast<int>(line)) + Lane_Index(lane) * Lane_Height, width, Lane_Height});
        first = line_end + 1;
    }
    return rects;
}

Picture_Item Text_Item(double x, double y, std::string text, double size = Label_Size)
{
    Picture_Item item;
    item.kind = Picture_Item::Kind::Text;
    item.css_class = "label";
    item.fill = Text_Black;
    item.x = x;
    item.y = y;
    item.font_size = size;
    item.text = std::move(text);
    return item;
}

// The grey band of every line and its "Bytes 0-49" label.
void Add_Lines(Report_Picture& picture, const Text_Table& texts)
{
    Picture_Item grid;
    grid.css_class = "grid";
    grid.fill = Grid_Grey;
    // One grid rectangle per line, all held in one item. The last line ends at Data_Array_Bytes -
    // 1, so its band is only as wide as its bytes.
    for (int line = 0; line < Line_Count; ++line) {
        const int first = line * Picture_Bytes_Per_Line;
        const int last = std::min(first + Picture_Bytes_Per_Line, Data_Array_Bytes) - 1;
        grid.rects.push_back({Left_Margin, Line_Top(line), (last - first + 1) * Byte_Width,
                              Lane_Height * Map_Lane_Count});
        picture.items.push_back(Text_Item(0, Line_Top(line) + Lane_Height * 2,
                                          Fill_Text(texts[Report_Text::Map_Line],
                                                    {std::to_string(first), std::to_string(last)})));
    }
    // Inserted at the front, so the grid comes before the labels pushed in the loop and before
    // every item added after it.
    picture.items.insert(picture.items.begin(), std::move(grid));
}

void Add_Legend(Report_Picture& picture, const Text_Table& texts)
{
    double x = Left_Margin;
    for (Map_Lane lane : Map_Lanes) {
        Picture_Item swatch;
        swatch.css_class = "legend";
        swatch.fill = Lane_Colours[Lane_Index(lane)];
        swatch.rects.push_back({x, 6, 10, 8});
        picture.items.push_back(std::move(swatch));
        picture.items.push_back(Text_Item(x + 13, 13, Lane_Text(lane, texts), 8));
        x += 150;
    }
}

// One item per enabled row; a row without a place has no rectangle.
void Add_Rows(Report_Picture& picture, const Data_Array_Map& map, const Text_Table& texts)
{
    for (const Footprint& footprint : map.Footprints) {
        Picture_Item item;
        item.css_class = Lane_Class(footprint.Lane);
        item.fill = Lane_Colours[Lane_Index(footprint.Lane)];
        // The hover title is the row, then its label in parentheses when it has one, then its bit
        // range only when the row has a place.
        item.title = Row_Text(footprint, texts);
        if (!footprint.Label.empty())
            item.title += " (" + std::string(footprint.Label) + ")";
        if (footprint.Placed())
            item.title += ": " + Range_Text(footprint.Bits, texts);
        item.rects = Range_Rects(footprint.Mapped_Bits(), footprint.Lane);
        picture.items.push_back(std::move(item));
    }
}

// A red frame over every byte where a lane overlaps or a variable is not connected.
void Add_Marks(Report_Picture& picture, const Data_Array_Map& map)
{
    Picture_Item marks;
    marks.css_class = "overlap";
    marks.fill = Mark_Red;
    marks.outline_only = true;
    // Each line holds whole bytes, so a byte never crosses a line. Range_Rects on a byte's 8 bits
    // therefore gives exactly one rectangle, which [0] takes.
    for (int byte = 0; byte < static_cast<int>(map.Bytes.size()); ++byte) {
        const Byte_Cell& cell = map.Bytes[byte];
        // An overlap is marked in whichever lane it occurs in; an unconnected variable is marked
        // only in the variables lane.
        for (Map_Lane lane : Map_Lanes)
            if (cell.Overlap[Lane_Index(lane)] || (lane == Map_Lane::Variables && cell.Unconnected))
                marks.rects.push_back(Range_Rects({std::int64_t{byte} * 8, std::int64_t{byte} * 8 + 7}, lane)[0]);
    }
    if (!marks.rects.empty())
        picture.items.push_back(std::move(marks));
}

} // namespace

Report_Picture Map_Picture(const Data_Array_Map& map, const Text_Table& texts)
{
    Report_Picture picture;
    // Worked: 70 + 50 × 9.4 + 2 = 542 units wide. The height ends at the top of a line one past
    // the last.
    picture.width = Left_Margin + Picture_Bytes_Per_Line * Byte_Width + 2;
    picture.height = Line_Top(Line_Count);
    Add_Lines(picture, texts);
    Add_Legend(picture, texts);
    Add_Rows(picture, map, texts);
    Add_Marks(picture, map);
    return picture;
}
