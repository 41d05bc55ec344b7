// The commissioning report as plain data: sections of headings, "label:
// value" lines, tables and finding lines, plus the data array map as a
// picture of rectangles and texts. The builder fills it from a
// configuration folder with texts from the text table; the HTML writer (here)
// and the PDF writer (forms) only lay it out, so both forms say the same.
// Secrets never enter the document: the builder writes "set" or "not set".
#pragma once
#include <string>
#include <vector>

#include "table_kit/Grid_Data.h"

struct Report_Field {
    std::string label;
    std::string value;
};

struct Report_Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// One item of the map's picture in its own units (one unit per point when
// printed): a filled set of rectangles (one item per enabled row, or a mark
// over bytes) or a text whose baseline starts at (x, y).
struct Picture_Rect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct Picture_Item {
    enum class Kind { Rects, Text } kind = Kind::Rects;
    std::string css_class;       // "read", "write", "variable", "overlap", "grid", "label"
    std::string title;           // what hovering names ("read rule 3 (Flow): bytes 20-23")
    Rgb fill;
    bool outline_only = false;   // drawn as a frame (the marks over bytes)
    std::vector<Picture_Rect> rects;
    double x = 0, y = 0, font_size = 0;   // Text
    std::string text;
};

struct Report_Picture {
    double width = 0, height = 0;
    std::vector<Picture_Item> items;
};

struct Report_Block {
    enum class Kind { Heading, Paragraph, Fields, Table, Lines, Picture } kind = Kind::Paragraph;
    std::string text;                  // Heading, Paragraph
    std::vector<Report_Field> fields;  // Fields
    Report_Table table;                // Table
    std::vector<std::string> lines;    // Lines (findings, changes, probe results)
    Report_Picture picture;            // Picture
};

struct Report_Section {
    std::string title;
    std::vector<Report_Block> blocks;
};

struct Report_Document {
    std::string configuration_name;
    std::string title;            // "Commissioning report"
    std::string page_label;       // "Page %1 of %2"
    std::string language;         // the html lang attribute: "en", "it", "de"
    std::vector<Report_Section> sections;
};
