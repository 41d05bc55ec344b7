// The PDF writer of the report (see Report_Pdf.h). Every section is laid
// out on its pages first (Pdf_Layout), so that the count of pages is known;
// then each page gets its running lines and its drawing steps.
#include "report/forms/Report_Pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <vector>

#include "localisation/Text_Fill.h"
#include "report/forms/Pdf_Layout.h"
#include "ui/Qt_Text.h"

namespace {

constexpr int Resolution = 300;              // dots per inch of the writer
// With 300 dots per inch and 72 points per inch, one point is 300 / 72 ≈ 4.17 device units. Every
// size given in points is multiplied by this before it reaches the painter.
constexpr double Points = Resolution / 72.0; // device units per point
// Set_Up hands this to the page layout in millimetres on all four sides. Frame_Of then takes the
// writer's width and height as the printable area inside these margins.
constexpr double Margin_Mm = 15;
// 14 points is 14 × 4.17 ≈ 58.3 device units. Each running line gets a band this high.
constexpr double Running_Line_Points = 14;   // room for the name above and the page number below

// Frame_Of computes this once per document. The layout uses `body` and the running lines use
// `page`.
struct Page_Frame {
    QRectF body;   // where a section's content goes, in device units
    QRectF page;   // the printable area
};

// `page` counts from 1 and `pages` is the total. It is called once per page before that page's
// steps, and it leaves its own font and pen on the painter.
void Draw_Running_Lines(QPainter& painter, const Page_Frame& frame, const Report_Document& document, int page,
                        int pages)
{
    painter.setFont(Report_Font(7.5));
    painter.setPen(Qt::darkGray);
    // Both bands are about 58 device units high, one from the top edge and one ending at the
    // bottom edge. Frame_Of keeps 1.5 such heights clear above and below the body, so these texts
    // never overlap laid-out content.
    const double line = Running_Line_Points * Points;
    const QRectF top(frame.page.left(), frame.page.top(), frame.page.width(), line);
    const QRectF bottom(frame.page.left(), frame.page.bottom() - line, frame.page.width(), line);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignTop, Q(document.title + " — " + document.configuration_name));
    // The label's two values are the page and the total, so the third of five pages fills it with
    // "3" and "5".
    painter.drawText(bottom, Qt::AlignRight | Qt::AlignBottom,
                     Q(Fill_Text(document.page_label, {std::to_string(page), std::to_string(pages)})));
    painter.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom, Q(document.configuration_name));
}

QColor Colour(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The picture scaled to the area's width (or height), drawn in device units
// so that texts keep whole pixel sizes.
void Draw_Picture(QPainter& painter, const Report_Picture& picture, const QRectF& area)
{
    // Taking the smaller ratio keeps the picture's proportions and fits both sides. For example,
    // area 2000 × 1000 and picture 400 × 100 give min(5, 10) = 5, so the picture is drawn 2000 ×
    // 500. Nothing centres it, so leftover space stays at the right or the bottom.
    const double scale = std::min(area.width() / picture.width, area.height() / picture.height);
    const auto at = [&](double x, double y) { return QPointF(area.left() + x * scale, area.top() + y * scale); };
    for (const Picture_Item& item : picture.items) {
        if (item.kind == Picture_Item::Kind::Text) {
            QFont font = Report_Font(9);
            // QFont pixel sizes are whole numbers, so the scaled size is truncated and kept at
            // least 1. For example, size 8 at scale 5 gives 40 px, and at scale 0.1 gives 0.8,
            // which truncates to 0 and becomes 1.
            font.setPixelSize(std::max(1, static_cast<int>(item.font_size * scale)));
            painter.setFont(font);
            painter.setPen(Colour(item.fill));
            // The point form of drawText puts the text's baseline at the point, so item.y is a
            // baseline, not a top edge.
            painter.drawText(at(item.x, item.y), Q(item.text));
            continue;
        }
        // All rectangles of one item go into a single path, so each item is filled and stroked
        // once.
        QPainterPath path;
        for (const Picture_Rect& r : item.rects)
            path.addRect(QRectF(at(r.x, r.y), QSizeF(r.width * scale, r.height * scale)));
        if (item.outline_only) {
            // The pen width is 0.8 picture units, so the outline grows and shrinks with the
            // picture.
            painter.strokePath(path, QPen(Colour(item.fill), 0.8 * scale));
        } else {
            painter.fillPath(path, Colour(item.fill));
            // A white edge keeps neighbouring rows of a lane apart.
            if (!item.title.empty())
                painter.strokePath(path, QPen(Qt::white, 0.3 * scale));
        }
    }
}

// Each step sets its own font, pen or colours. No step relies on what the running lines or the
// step before left on the painter.
void Draw_Step(QPainter& painter, const Pdf_Step& step)
{
    switch (step.kind) {
    case Pdf_Step::Kind::Text:
        painter.setFont(step.font);
        painter.setPen(Qt::black);
        painter.drawText(step.rect, step.flags, step.text);
        break;
    case Pdf_Step::Kind::Cell_Frame:
        if (step.fill.isValid())
            painter.fillRect(step.rect, step.fill);
        // The border is 0.5 pt ≈ 2.1 device units. It is drawn after the fill, so it stays visible
        // over the background.
        painter.setPen(QPen(QColor(150, 150, 150), 0.5 * Points));
        painter.drawRect(step.rect);
        break;
    // A Picture step must carry a non-null picture, because it is dereferenced as is.
    case Pdf_Step::Kind::Picture: Draw_Picture(painter, *step.picture, step.rect); break;
    }
}

Page_Frame Frame_Of(QPdfWriter& writer)
{
    Page_Frame frame;
    frame.page = QRectF(0, 0, writer.width(), writer.height());
    const double line = Running_Line_Points * Points;
    // The body keeps the full width and is inset 1.5 running-line heights, about 87.5 device
    // units, at top and bottom.
    frame.body = frame.page.adjusted(0, line * 1.5, 0, -line * 1.5);
    return frame;
}

// This must run before Frame_Of and before painting starts. The resolution and page layout decide
// the writer's width and height, which the frame and every measurement depend on.
void Set_Up(QPdfWriter& writer, const Report_Document& document, Report_Paper paper)
{
    writer.setResolution(Resolution);
    writer.setTitle(Q(document.title + " — " + document.configuration_name));
    writer.setCreator(QStringLiteral("Configurator"));
    writer.setPageLayout(QPageLayout(QPageSize(paper == Report_Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                                     QPageLayout::Portrait, QMarginsF(Margin_Mm, Margin_Mm, Margin_Mm, Margin_Mm),
                                     QPageLayout::Millimeter));
}

} // namespace

Outcome<std::string> Report_Pdf(const Report_Document& document, Report_Paper paper)
{
    // The PDF is written into memory and returned as bytes, so nothing touches the file system
    // here.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        Set_Up(writer, document, paper);
        const Page_Frame frame = Frame_Of(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return Error{"the PDF writer could not start"};
        std::vector<Pdf_Page> pages;
        // The painter must already be active, because layout measures texts with it. Every section
        // is laid out before anything is drawn, and this is how the total page count is known for
        // "Page N of M".
        for (const Report_Section& section : document.sections)
            for (Pdf_Page& page : Lay_Out_Section(section, painter, frame.body))
                pages.push_back(std::move(page));
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The first page exists once painting begins, so a new page is started only between
            // pages.
            if (i > 0)
                writer.newPage();
            Draw_Running_Lines(painter, frame, document, static_cast<int>(i + 1), static_cast<int>(pages.size()));
            for (const Pdf_Step& step : pages[i])
                Draw_Step(painter, step);
        }
        painter.end();
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
