// HTML and SVG of the report (see Report_Html.h).
#include "report/Report_Html.h"

#include <algorithm>
#include <cstdio>

namespace {

// The style sheet is embedded in the page, so the report file needs no other file. Each section
// after the first starts a new printed page, and the running header stays fixed at the top of
// every page in print.
constexpr const char* Style_Sheet =
    "body{font-family:sans-serif;font-size:10pt;margin:2em}"
    "section{page-break-before:always}section:first-of-type{page-break-before:auto}"
    "table{border-collapse:collapse;margin:0.5em 0}"
    "th,td{border:1px solid #999;padding:2px 4px;text-align:left;vertical-align:top}"
    "th{background:#eee}table.fields th{background:none;font-weight:normal;color:#444}"
    "svg{max-width:100%;height:auto}"
    "@media print{header.running{position:fixed;top:0}}";

// Formats with two decimals in fixed notation, so 3 gives "3.00". Every SVG coordinate, size and
// font size goes through this function.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Writes two lowercase hex digits per channel after "#". For example, red 255, green 0 and blue
// 128 give "#ff0080".
std::string Colour(const Rgb& rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

// A long hex value gets a small monospace span, the same face and 6.5 pt size that the PDF layout
// uses for it. Every other text is only escaped.
std::string Cell_Html(const std::string& text)
{
    if (Is_Long_Hex(text))
        return "<span class=\"hex\" style=\"font-family:'DejaVu Sans Mono',monospace;font-size:6.5pt\">"
               + Html_Escaped(text) + "</span>";
    return Html_Escaped(text);
}

// Builds one table row, wrapping each cell in `tag`. Cells go through Cell_Html, so hex digests in
// body rows get their monospace span.
std::string Cells(const std::vector<std::string>& cells, const char* tag)
{
    std::string html = "<tr>";
    for (const std::string& cell : cells)
        html += std::string("<") + tag + ">" + Cell_Html(cell) + "</" + tag + ">";
    return html + "</tr>\n";
}

// Header cells are escaped directly, without Cell_Html, so a header never gets the hex span. Their
// widths come from the same Column_Percents the PDF layout uses, so both outputs split the columns
// alike.
std::string Table_Html(const Report_Table& table)
{
    std::string html = "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
    // The header row is repeated on every page a long table takes.
    const std::vector<int> percents = Column_Percents(table);
    html += "<thead><tr>";
    // Column_Percents returns one entry per header cell, so `percents[c]` is always in range here.
    for (std::size_t c = 0; c < table.header.size(); ++c)
        html += "<th width=\"" + std::to_string(percents[c]) + "%\">" + Html_Escaped(table.header[c]) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& row : table.rows)
        html += Cells(row, "td");
    return html + "</tbody>\n</table>\n";
}

// Builds a two-column table with the label in a `th` and the value in a `td`. The `fields` class
// lets the style sheet drop the grey background and bold from those labels.
std::string Fields_Html(const std::vector<Report_Field>& fields)
{
    std::string html = "<table class=\"fields\" cellspacing=\"0\" cellpadding=\"2\">\n";
    for (const Report_Field& field : fields)
        html += "<tr><th>" + Html_Escaped(field.label) + "</th><td>" + Cell_Html(field.value) + "</td></tr>\n";
    return html + "</table>\n";
}

std::string Lines_Html(const std::vector<std::string>& lines)
{
    std::string html = "<ul>\n";
    for (const std::string& line : lines)
        html += "<li>" + Html_Escaped(line) + "</li>\n";
    return html + "</ul>\n";
}

// A picture becomes inline SVG only when `with_pictures` is set; otherwise it adds nothing. The
// final return covers a kind value outside the enumerators.
std::string Block_Html(const Report_Block& block, bool with_pictures)
{
    using Kind = Report_Block::Kind;
    switch (block.kind) {
    case Kind::Heading: return "<h2>" + Html_Escaped(block.text) + "</h2>\n";
    case Kind::Paragraph: return "<p>" + Html_Escaped(block.text) + "</p>\n";
    case Kind::Fields: return Fields_Html(block.fields);
    case Kind::Table: return Table_Html(block.table);
    case Kind::Lines: return Lines_Html(block.lines);
    case Kind::Picture: return with_pictures ? Picture_Svg(block.picture) + "\n" : "";
    }
    return "";
}

// Puts the section title first as `h1`, then each block in its stored order.
std::string Blocks_Html(const Report_Section& section, bool with_pictures)
{
    std::string html = "<h1>" + Html_Escaped(section.title) + "</h1>\n";
    for (const Report_Block& block : section.blocks)
        html += Block_Html(block, with_pictures);
    return html;
}

// Turns each rectangle into its own closed subpath: move to the corner, go across by the width,
// down by the height, back by minus the width, then close. For example, x 10, y 5, width 4 and
// height 2 give "M10.00 5.00h4.00v2.00h-4.00z". Later subpaths are separated by a space. An empty
// list gives an empty `d`.
std::string Rects_Path(const std::vector<Picture_Rect>& rects)
{
    std::string d;
    for (const Picture_Rect& r : rects)
        d += (d.empty() ? "M" : " M") + Number(r.x) + " " + Number(r.y) + "h" + Number(r.width) + "v"
             + Number(r.height) + "h" + Number(-r.width) + "z";
    return d;
}

// A text item becomes a `text` element at its position. A rectangles item becomes one `path`.
// Outline-only items are stroked in the item's colour and not filled.
std::string Item_Svg(const Picture_Item& item)
{
    if (item.kind == Picture_Item::Kind::Text)
        return "<text x=\"" + Number(item.x) + "\" y=\"" + Number(item.y) + "\" font-size=\""
               + Number(item.font_size) + "\">" + Html_Escaped(item.text) + "</text>\n";
    std::string paint = item.outline_only ? "fill=\"none\" stroke=\"" + Colour(item.fill) + "\" stroke-width=\"0.8\""
                                          : "fill=\"" + Colour(item.fill) + "\"";
    // A filled item with a title gets a thin white stroke that separates its rectangles from their
    // neighbours.
    if (!item.outline_only && !item.title.empty())
        paint += " stroke=\"#ffffff\" stroke-width=\"0.3\"";
    std::string svg = "<path class=\"" + item.css_class + "\" " + paint + " d=\"" + Rects_Path(item.rects) + "\"";
    // Without a title the path closes itself. With one, the escaped title becomes a child `title`
    // element, which SVG viewers show as a tooltip.
    if (item.title.empty())
        return svg + "/>\n";
    return svg + "><title>" + Html_Escaped(item.title) + "</title></path>\n";
}

} // namespace

// Requires at least 32 characters, all hex digits or colons. A 64-digit SHA-256 passes, and so
// does a 95-character colon-separated fingerprint; a 31-digit string does not.
bool Is_Long_Hex(const std::string& text)
{
    return text.size() >= 32 && text.find_first_not_of("0123456789abcdefABCDEF:") == std::string::npos;
}

// The length in characters (not bytes) of the longest word of a text.
static std::size_t Longest_Word(const std::string& text)
{
    std::size_t longest = 0, length = 0;
    for (char c : text) {
        if (c == ' ') {
            length = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++length);
        }
    }
    return longest;
}

// Each column starts at a weight of 2, is raised to its header's longest word, and then to its
// longest cell. Cell lengths are in bytes and capped at 48, and a long hex value counts as 48
// whatever its length. Each weight then becomes its share of the total.
std::vector<int> Column_Percents(const Report_Table& table)
{
    std::vector<std::size_t> weights(table.header.size(), 2);
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        weights[c] = std::max(weights[c], Longest_Word(table.header[c]));
        for (const auto& row : table.rows)
            if (c < row.size())
                weights[c] = std::max(weights[c], std::min<std::size_t>(Is_Long_Hex(row[c]) ? 48 : row[c].size(), 48));
    }
    std::size_t total = 0;
    for (std::size_t weight : weights)
        total += weight;
    std::vector<int> percents;
    for (std::size_t weight : weights)
        percents.push_back(static_cast<int>(std::max<std::size_t>(1, weight * 100 / std::max<std::size_t>(total, 1))));
    return percents;
}

// Escapes the five characters that matter in text and in quoted attributes, so the same output is
// valid in HTML and in SVG's XML. The reserve is only a lower bound, since any escape makes the
// result longer.
std::string Html_Escaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default:
            // Control characters from the files would make the XML of the
            // SVG invalid; they are shown as the replacement character.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
                escaped += "\xEF\xBF\xBD";
            else
                escaped += c;
        }
    }
    return escaped;
}

std::string Picture_Svg(const Report_Picture& picture)
{
    // Width, height and viewBox are the same numbers, so one user unit is one unit of the picture.
    // The style sheet's max-width still lets a browser scale the picture down to the page.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(picture.width) + "\" height=\""
                      + Number(picture.height) + "\" viewBox=\"0 0 " + Number(picture.width) + " "
                      + Number(picture.height) + "\" font-family=\"sans-serif\">\n";
    for (const Picture_Item& item : picture.items)
        svg += Item_Svg(item);
    return svg + "</svg>";
}

// Drops pictures so the PDF writer can lay out the section's text and place the picture itself
// through Picture_Svg.
std::string Section_Html(const Report_Section& section)
{
    return Blocks_Html(section, false);
}

std::string Report_Html(const Report_Document& document)
{
    // Escapes the language, title and configuration name before they go into the attribute and the
    // `title`.
    std::string html = "<!DOCTYPE html>\n<html lang=\"" + Html_Escaped(document.language)
                       + "\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" + Html_Escaped(document.title) + " — "
                       + Html_Escaped(document.configuration_name) + "</title>\n<style>" + Style_Sheet
                       + "</style>\n</head>\n<body>\n";
    // Wraps each section in `section`; the style sheet's page break then starts each section after
    // the first on a new printed page.
    for (const Report_Section& section : document.sections)
        html += "<section>\n" + Blocks_Html(section, true) + "</section>\n";
    return html + "</body>\n</html>\n";
}
