// The PDF writer of the report (see Report_Pdf.h). Each section's text is
// laid out by a QTextDocument from the section's HTML and printed page by
// page; a section's picture gets a page of its own, before its text.
#include "report/forms/Report_Pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <vector>

#include "localisation/Text_Fill.h"
#include "report/Report_Html.h"
#include "ui/Qt_Text.h"

namespace {

constexpr int Resolution = 300;              // dots per inch of the writer
constexpr double Points = Resolution / 72.0; // device units per point
constexpr double Margin_Mm = 15;
constexpr double Running_Line_Points = 14;   // room for the name above and the page number below
constexpr double Body_Font_Points = 9;

struct Page_Frame {
    QRectF body;   // where a section's content goes, in device units
    QRectF page;   // the printable area
};

// One section: its pictures (a page each) and its laid-out text.
struct Laid_Section {
    std::string title;
    std::vector<const Report_Picture*> pictures;
    std::unique_ptr<QTextDocument> text;
    int Pages() const { return static_cast<int>(pictures.size()) + text->pageCount(); }
};

// The body's face. A letter spacing of its own, however small, turns the
// ligatures off: "fi" in "Configuration" stays two letters that a search
// or a copy of the PDF's text finds.
QFont Body_Font(double points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}

std::unique_ptr<QTextDocument> Section_Text(const Report_Section& section, const QRectF& body, QPdfWriter& writer)
{
    auto text = std::make_unique<QTextDocument>();
    // Laid out at the writer's resolution, so that points are points on paper.
    text->documentLayout()->setPaintDevice(&writer);
    text->setDefaultFont(Body_Font(Body_Font_Points));
    text->setDefaultStyleSheet(QStringLiteral("th{background-color:#eeeeee;text-align:left}h1{font-size:16pt}"
                                              "h2{font-size:11pt}"));
    text->setHtml(Q(Section_Html(section)));
    text->setPageSize(body.size());
    text->setDocumentMargin(0);
    return text;
}

void Draw_Running_Lines(QPainter& painter, const Page_Frame& frame, const Report_Document& document, int page,
                        int pages)
{
    painter.setFont(Body_Font(7.5));
    painter.setPen(Qt::darkGray);
    const double line = Running_Line_Points * Points;
    const QRectF top(frame.page.left(), frame.page.top(), frame.page.width(), line);
    const QRectF bottom(frame.page.left(), frame.page.bottom() - line, frame.page.width(), line);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignTop, Q(document.title + " — " + document.configuration_name));
    painter.drawText(bottom, Qt::AlignRight | Qt::AlignBottom,
                     Q(Fill_Text(document.page_label, {std::to_string(page), std::to_string(pages)})));
    painter.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom, Q(document.configuration_name));
}

QColor Colour(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The picture scaled to the body's width (or height), drawn in device units
// so that texts keep whole pixel sizes.
void Draw_Picture(QPainter& painter, const Report_Picture& picture, const QRectF& body)
{
    const double scale = std::min(body.width() / picture.width, body.height() / picture.height);
    const auto at = [&](double x, double y) { return QPointF(body.left() + x * scale, body.top() + y * scale); };
    for (const Picture_Item& item : picture.items) {
        if (item.kind == Picture_Item::Kind::Text) {
            QFont font = Body_Font(Body_Font_Points);
            font.setPixelSize(std::max(1, static_cast<int>(item.font_size * scale)));
            painter.setFont(font);
            painter.setPen(Colour(item.fill));
            painter.drawText(at(item.x, item.y), Q(item.text));
            continue;
        }
        QPainterPath path;
        for (const Picture_Rect& r : item.rects)
            path.addRect(QRectF(at(r.x, r.y), QSizeF(r.width * scale, r.height * scale)));
        if (item.outline_only) {
            painter.strokePath(path, QPen(Colour(item.fill), 0.8 * scale));
        } else {
            painter.fillPath(path, Colour(item.fill));
            // A white edge keeps neighbouring rows of a lane apart.
            if (!item.title.empty())
                painter.strokePath(path, QPen(Qt::white, 0.3 * scale));
        }
    }
}

// A picture's page: the section's title, then the picture below it.
void Draw_Picture_Page(QPainter& painter, const Report_Picture& picture, const std::string& title, const QRectF& body)
{
    painter.setFont(Body_Font(16, true));
    painter.setPen(Qt::black);
    const double title_height = 28 * Points;
    painter.drawText(QRectF(body.left(), body.top(), body.width(), title_height), Qt::AlignLeft | Qt::AlignTop,
                     Q(title));
    Draw_Picture(painter, picture, body.adjusted(0, title_height, 0, 0));
}

void Print_Text(QPainter& painter, QTextDocument& text, const QRectF& body, int page)
{
    painter.save();
    painter.translate(body.left(), body.top() - page * body.height());
    text.drawContents(&painter, QRectF(0, page * body.height(), body.width(), body.height()));
    painter.restore();
}

Page_Frame Frame_Of(QPdfWriter& writer)
{
    Page_Frame frame;
    frame.page = QRectF(0, 0, writer.width(), writer.height());
    const double line = Running_Line_Points * Points;
    frame.body = frame.page.adjusted(0, line * 1.5, 0, -line * 1.5);
    return frame;
}

} // namespace

Outcome<std::string> Report_Pdf(const Report_Document& document, Report_Paper paper)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setTitle(Q(document.title + " — " + document.configuration_name));
        writer.setCreator(QStringLiteral("Configurator"));
        writer.setPageLayout(QPageLayout(QPageSize(paper == Report_Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                                         QPageLayout::Portrait,
                                         QMarginsF(Margin_Mm, Margin_Mm, Margin_Mm, Margin_Mm),
                                         QPageLayout::Millimeter));
        const Page_Frame frame = Frame_Of(writer);
        std::vector<Laid_Section> sections;
        int pages = 0;
        for (const Report_Section& section : document.sections) {
            Laid_Section laid;
            laid.title = section.title;
            for (const Report_Block& block : section.blocks)
                if (block.kind == Report_Block::Kind::Picture)
                    laid.pictures.push_back(&block.picture);
            laid.text = Section_Text(section, frame.body, writer);
            pages += laid.Pages();
            sections.push_back(std::move(laid));
        }
        QPainter painter;
        if (!painter.begin(&writer))
            return Error{"the PDF writer could not start"};
        int page = 0;
        for (Laid_Section& laid : sections) {
            for (int i = 0; i < laid.Pages(); ++i) {
                if (page > 0)
                    writer.newPage();
                ++page;
                Draw_Running_Lines(painter, frame, document, page, pages);
                if (i < static_cast<int>(laid.pictures.size()))
                    Draw_Picture_Page(painter, *laid.pictures[i], laid.title, frame.body);
                else
                    Print_Text(painter, *laid.text, frame.body, i - static_cast<int>(laid.pictures.size()));
            }
        }
        painter.end();
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
