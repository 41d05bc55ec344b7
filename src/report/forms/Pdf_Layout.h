// The text of a report section laid out on pages for the PDF writer:
// headings, paragraphs, "label value" fields, tables (their header repeated
// on every page a table takes) and lines, wrapped in their columns and cut
// into pages, in one pass over the rows. What is laid out is a list of
// drawing steps per page, drawn afterwards, so that the page count is known
// before the first page number is printed.
#pragma once
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

#include "report/Report_Document.h"

class QPainter;

struct Pdf_Step {
    enum class Kind { Text, Cell_Frame, Picture } kind = Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0;
    QColor fill;                             // Cell_Frame: the background, if valid
    const Report_Picture* picture = nullptr;  // Picture
};

using Pdf_Page = std::vector<Pdf_Step>;

// The face of the report's texts; `points` high at the painter's device.
QFont Report_Font(double points, bool bold = false, bool fixed = false);

// Lays out `section` from a new page. `painter` is active on the writer (it
// measures); `body` is where content goes on every page.
std::vector<Pdf_Page> Lay_Out_Section(const Report_Section& section, QPainter& painter, const QRectF& body);
