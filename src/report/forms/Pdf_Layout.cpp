// Laying out a report section on pages (see Pdf_Layout.h).
#include "report/forms/Pdf_Layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "report/Report_Html.h"
#include "ui/Qt_Text.h"

namespace {

// All sizes are in points and are converted to device units through `points_`.
constexpr double Title_Points = 16;
constexpr double Heading_Points = 11;
constexpr double Body_Points = 9;
constexpr double Table_Points = 7.5;
constexpr double Hex_Points = 6.5;
constexpr double Cell_Padding_Points = 2;
constexpr double Space_Points = 6;

class Section_Layout {
public:
    // `points_` is the number of device units per point. At 300 dpi it is 300/72, about 4.17, so a
    // 6 pt space is 25 units. The layout always starts with one empty page at the top of the body.
    Section_Layout(QPainter& painter, const QRectF& body)
        : painter_(painter), body_(body), points_(painter.device()->logicalDpiY() / 72.0)
    {
        pages_.emplace_back();
        y_ = body_.top();
    }

    void Text(const QString& text, const QFont& font, double space_after)
    {
        // The height is measured at the full body width with word wrapping. The space after is
        // given in points and scaled to device units.
        const double height = Text_Height(text, font, body_.width(), Qt::TextWordWrap);
        Make_Room(height);
        Add_Text(QRectF(body_.left(), y_, body_.width(), height), text, font, Qt::TextWordWrap);
        y_ += height + space_after * points_;
    }

    void Fields(const std::vector<Report_Field>& fields)
    {
        const QFont label_font = Report_Font(Body_Points);
        // The label column is sized once for all fields: the widest label plus 8 pt, capped at 45
        // % of the body. For example, with a 1000-unit body, a 300-unit widest label and 4 units
        // per point, it is min(450, 332) = 332.
        const double label_width = std::min(body_.width() * 0.45, Widest(fields, label_font) + 8 * points_);
        for (const Report_Field& field : fields) {
            const QFont value_font = Cell_Font(field.value, Body_Points);
            const double value_width = body_.width() - label_width;
            const int value_wrap = Wrap_Of(field.value, value_font, value_width);
            // The row takes the taller of label and value, so a wrapped label or value pushes the
            // next field down. The 1.5 pt after each row keeps fields apart.
            const double height = std::max(Text_Height(Q(field.label), label_font, label_width, Qt::TextWordWrap),
                                           Text_Height(Q(field.value), value_font, value_width, value_wrap));
            Make_Room(height);
            Add_Text(QRectF(body_.left(), y_, label_width, height), Q(field.label), label_font, Qt::TextWordWrap);
            Add_Text(QRectF(body_.left() + label_width, y_, value_width, height), Q(field.value), value_font,
                     value_wrap);
            y_ += height + 1.5 * points_;
        }
        y_ += Space_Points * points_;
    }

    void Table(const Report_Table& table)
    {
        // The percents may not add up to 100, so each width is divided by their actual sum. For
        // example, 33, 33 and 33 become three equal thirds of the body.
        const std::vector<int> percents = Column_Percents(table);
        std::vector<double> widths;
        int total = 0;
        for (int percent : percents)
            total += percent;
        for (int percent : percents)
            widths.push_back(body_.width() * percent / std::max(total, 1));
        const double header_height = Row_Height(table.header, widths, true);
        // Asks for room for the header plus the first row, or the header alone if there are no
        // rows. This keeps a header from ending up alone at the foot of a page.
        Make_Room(header_height + Row_Height(table.rows.empty() ? table.header : table.rows[0], widths, false));
        Add_Row(table.header, widths, header_height, true);
        for (const auto& row : table.rows) {
            const double height = Row_Height(row, widths, false);
            // Rows are not split. A row that does not fit starts a new page, and the header is
            // repeated on that page first.
            if (y_ + height > body_.bottom()) {
                New_Page();
                Add_Row(table.header, widths, header_height, true);
            }
            Add_Row(row, widths, height, false);
        }
        y_ += Space_Points * points_;
    }

    void Picture(const Report_Picture& picture)
    {
        // When less than 80 % of the body height is left, asking for a full body height forces a
        // new page, unless the layout is already at the top. With 0, it stays put. The picture
        // then takes the rest of the page, and a new page follows.
        Make_Room(body_.bottom() - y_ < body_.height() * 0.8 ? body_.height() : 0);
        Pdf_Step step;
        step.kind = Pdf_Step::Kind::Picture;
        step.rect = QRectF(body_.left(), y_, body_.width(), body_.bottom() - y_);
        // The step keeps a pointer into the section's block, so the section must outlive the
        // returned pages.
        step.picture = &picture;
        pages_.back().push_back(step);
        New_Page();
    }

    std::vector<Pdf_Page> Pages()
    {
        // Drops the empty page that a final picture or table break leaves behind. At least one
        // page is always kept.
        if (pages_.size() > 1 && pages_.back().empty())
            pages_.pop_back();
        return std::move(pages_);
    }

private:
    QFont Cell_Font(const std::string& text, double points) const
    {
        // Long hex is set in the small bold-free monospace face, the PDF counterpart of the HTML
        // hex span.
        return Is_Long_Hex(text) ? Report_Font(Hex_Points, false, true) : Report_Font(points);
    }

    double Widest(const std::vector<Report_Field>& fields, const QFont& font)
    {
        painter_.setFont(font);
        double widest = 0;
        for (const Report_Field& field : fields)
            widest = std::max(widest, painter_.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, Q(field.label)).width());
        return widest;
    }

    // Most texts fit on one line: measuring their advance is much quicker
    // than laying them out (a report of 130 000 findings: 115 s to 70 s).
    bool On_One_Line(const QString& text, const QFont& font, double width) const
    {
        const QFontMetricsF metrics(font, painter_.device());
        return !text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width;
    }

    // Words wrap; a word wider than the column (a long name) wraps anywhere.
    int Wrap_Of(const std::string& text, const QFont& font, double width)
    {
        if (On_One_Line(Q(text), font, width))
            return Qt::TextWordWrap;
        painter_.setFont(font);
        const QRectF needed = painter_.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, Q(text));
        // Word wrapping cannot break a single word. If the wrapped text is still wider than the
        // column, beyond 0.5 units of rounding, some word is too long, so the text wraps at any
        // character instead.
        return needed.width() > width + 0.5 ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    }

    double Text_Height(const QString& text, const QFont& font, double width, int flags)
    {
        // A one-line text costs only one font-height. An empty text is measured as one space, so
        // an empty cell still gets a line's height.
        if (!text.isEmpty() && On_One_Line(text, font, width))
            return QFontMetricsF(font, painter_.device()).height();
        painter_.setFont(font);
        return painter_.boundingRect(QRectF(0, 0, width, 1e6), flags, text.isEmpty() ? QStringLiteral(" ") : text)
            .height();
    }

    double Row_Height(const std::vector<std::string>& cells, const std::vector<double>& widths, bool header)
    {
        // The padding counts twice, top and bottom. The row is as tall as its tallest cell, and
        // cells beyond the widths are ignored.
        const double padding = 2 * Cell_Padding_Points * points_;
        double height = 0;
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
            // Header cells are bold at table size and never use the hex face.
            const QFont font = header ? Report_Font(Table_Points, true) : Cell_Font(cells[c], Table_Points);
            const double inner = widths[c] - padding;
            height = std::max(height, Text_Height(Q(cells[c]), font, inner, Wrap_Of(cells[c], font, inner)));
        }
        return height + padding;
    }

    void Add_Row(const std::vector<std::string>& cells, const std::vector<double>& widths, double height, bool header)
    {
        const double padding = Cell_Padding_Points * points_;
        double x = body_.left();
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
            const QRectF cell(x, y_, widths[c], height);
            Pdf_Step frame;
            frame.kind = Pdf_Step::Kind::Cell_Frame;
            frame.rect = cell;
            // Only header frames get the light grey fill, matching the `th` background of the HTML
            // style sheet.
            if (header)
                frame.fill = QColor(238, 238, 238);
            pages_.back().push_back(frame);
            const QFont font = header ? Report_Font(Table_Points, true) : Cell_Font(cells[c], Table_Points);
            const QRectF inner = cell.adjusted(padding, padding, -padding, -padding);
            // The text sits inside the frame with the padding on every side, and its wrap mode is
            // measured again at that inner width.
            Add_Text(inner, Q(cells[c]), font, Wrap_Of(cells[c], font, inner.width()));
            x += widths[c];
        }
        y_ += height;
    }

    void Add_Text(const QRectF& rect, const QString& text, const QFont& font, int wrap)
    {
        Pdf_Step step;
        step.rect = rect;
        step.text = text;
        step.font = font;
        // The kind is left at its default, so every call here adds a text step. Text is always
        // aligned to the top left of its rectangle.
        step.flags = Qt::AlignLeft | Qt::AlignTop | wrap;
        pages_.back().push_back(step);
    }

    void Make_Room(double height)
    {
        // The `y_ > body_.top()` test means a block taller than the page is placed on a fresh page
        // anyway, instead of adding new pages forever.
        if (y_ + height > body_.bottom() && y_ > body_.top())
            New_Page();
    }

    void New_Page()
    {
        pages_.emplace_back();
        y_ = body_.top();
    }

    QPainter& painter_;
    QRectF body_;
    double points_;
    double y_ = 0;
    std::vector<Pdf_Page> pages_;
};

void Lay_Out_Block(Section_Layout& layout, const Report_Block& block)
{
    using Kind = Report_Block::Kind;
    switch (block.kind) {
    // A heading keeps only 3 pt below it, so it stays close to the block it introduces.
    case Kind::Heading: layout.Text(Q(block.text), Report_Font(Heading_Points, true), 3); break;
    case Kind::Paragraph: layout.Text(Q(block.text), Report_Font(Body_Points), Space_Points); break;
    case Kind::Fields: layout.Fields(block.fields); break;
    case Kind::Table: layout.Table(block.table); break;
    case Kind::Lines:
        // Each line becomes its own bulleted text, so a long list can break between lines across
        // pages.
        for (const std::string& line : block.lines)
            layout.Text(QStringLiteral("• ") + Q(line), Report_Font(Body_Points), 2);
        break;
    case Kind::Picture: layout.Picture(block.picture); break;
    }
}

} // namespace

QFont Report_Font(double points, bool bold, bool fixed)
{
    // With `fixed`, the monospace face is used; this is only for long hex values here.
    QFont font(fixed ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // A letter spacing of its own, however small, turns the ligatures off:
    // "fi" in "Configuration" stays two letters that a search or a copy of
    // the PDF's text finds.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}

std::vector<Pdf_Page> Lay_Out_Section(const Report_Section& section, QPainter& painter, const QRectF& body)
{
    Section_Layout layout(painter, body);
    // The section title comes first at 16 pt bold. The blocks follow in their stored order, on
    // pages that the layout adds as they fill.
    layout.Text(Q(section.title), Report_Font(Title_Points, true), Space_Points);
    for (const Report_Block& block : section.blocks)
        Lay_Out_Block(layout, block);
    return layout.Pages();
}
