// The report as one HTML file (UTF-8, its own style sheet, the map as an
// inline SVG picture) and the pieces the PDF writer lays out itself: the
// HTML of one section without its picture, and the SVG of a picture. Every
// text of the document is escaped; nothing else goes in.
#pragma once
#include <string>
#include <vector>

#include "report/Report_Document.h"

std::string Report_Html(const Report_Document& document);
// The blocks of a section as HTML for a text layout (headings, fields,
// tables, lines), pictures left out; with the section's title as <h1>.
std::string Section_Html(const Report_Section& section);
// An <svg> element, one <path> per rectangles item (data-row items carry
// class read, write or variable), one <text> per text item.
std::string Picture_Svg(const Report_Picture& picture);
std::string Html_Escaped(const std::string& text);
// A fingerprint or a digest: hexadecimal digits, perhaps with colons, too
// long for a cell in the body's type. Set small in a fixed-width face, it
// keeps to one line, so that it can be read off, and found, whole.
bool Is_Long_Hex(const std::string& text);
// Each column's share of the width in percent, by the longest text of its
// cells and the longest word of its header, so that a name is not cut
// while a "Y" column stays narrow.
std::vector<int> Column_Percents(const Report_Table& table);
