// The collapsible section and its header band.
#include "ui/Collapsible_Section.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/Form_Style.h"

namespace {

const QColor Header_Colour(231, 216, 216);
const QColor Chevron_Hot(220, 0, 0);
constexpr int Caption_Pixel_Size = 15;
constexpr int Chevron_Half_Width = 5;

} // namespace

// The header paints itself; a click anywhere on it toggles the section.
class Section_Header : public QWidget {
public:
    // The header is a child of the section it toggles, and it keeps a pointer to it. Enter and
    // leave repaint it, so the chevron's colour follows underMouse.
    Section_Header(Collapsible_Section* section) : QWidget(section), section_(section)
    {
        setObjectName("Header");
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        QFont font = Form_Font();
        font.setPixelSize(Caption_Pixel_Size);
        font.setBold(true);
        setFont(font);
    }
    QString caption;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, Header_Colour.lighter(108));
        gradient.setColorAt(1, Header_Colour);
        painter.fillRect(rect(), gradient);
        painter.setPen(Title_Grey);
        // The caption area is inset 8 pixels on the left and 28 on the right, so text never runs
        // under the chevron, which sits 16 pixels from the right edge, 5 to each side.
        painter.drawText(rect().adjusted(8, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
        Paint_Chevron(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The section toggles on the press, not on the release. Other buttons do nothing.
        if (event->button() == Qt::LeftButton)
            section_->Toggle();
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    // Points up while expanded (click to collapse), down while collapsed.
    void Paint_Chevron(QPainter& painter)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(underMouse() ? Chevron_Hot : Title_Grey, 2);
        painter.setPen(pen);
        // With height 24, cy is 12. Expanded gives dy = -2: the ends sit at (cx±5, 14) and the tip
        // at (cx, 10), pointing up. Collapsed mirrors it to point down.
        const int cx = width() - 16;
        const int cy = height() / 2;
        const int dy = section_->Is_Expanded() ? -2 : 2;
        QPainterPath path;
        path.moveTo(cx - Chevron_Half_Width, cy - dy);
        path.lineTo(cx, cy + dy);
        path.lineTo(cx + Chevron_Half_Width, cy - dy);
        painter.drawPath(path);
    }

    Collapsible_Section* section_;
};

Collapsible_Section::Collapsible_Section(QWidget* parent) : QWidget(parent)
{
    // The constructor ends in Update_Controls, so a new section is expanded with body height 0 and
    // has a fixed height of Header_Height.
    header_ = new Section_Header(this);
    body_ = new QWidget(this);
    body_->setObjectName("Body");
    Update_Controls();
}

void Collapsible_Section::Set_Caption(const QString& caption)
{
    header_->caption = caption;
    header_->update();
}

QString Collapsible_Section::Caption() const
{
    return header_->caption;
}

void Collapsible_Section::Set_Body_Height(int height)
{
    body_height_ = height;
    Update_Controls();
}

void Collapsible_Section::Set_Expanded(bool expanded)
{
    // Setting the current state again changes nothing and emits no Expanded_Changed.
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    Update_Controls();
    emit Expanded_Changed(expanded_);
}

void Collapsible_Section::Update_Controls()
{
    // The height is fixed, not preferred. With a body of 100, the section is 124 high while
    // expanded and 24 while collapsed, and the body is hidden when collapsed.
    setFixedHeight(expanded_ ? Expanded_Height() : Header_Height);
    body_->setVisible(expanded_);
    Place_Children();
    header_->update();
}

void Collapsible_Section::Place_Children()
{
    header_->setGeometry(0, 0, width(), Header_Height);
    // The body's height is body_height_ whatever the section's height. Only the width follows the
    // section.
    body_->setGeometry(0, Header_Height, width(), body_height_);
}

void Collapsible_Section::resizeEvent(QResizeEvent*)
{
    // Resizing re-places the header and body so they keep the section's full width.
    Place_Children();
}
