// Drawing the data array's bytes and their lanes, and moving through them.
#include "data_map/forms/Map_Grid.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "data_map/Map_Text.h"
#include "ui/Qt_Text.h"

namespace {

constexpr int Lines = (Data_Array_Bytes + Map_Grid::Bytes_Per_Line - 1) / Map_Grid::Bytes_Per_Line;
constexpr int Page_Lines = 10;   // Page Up and Page Down move this many lines

QColor Lane_Colour(int lane)
{
    return lane == Lane_Index(Map_Lane::Read)    ? Map_Colour::Read
           : lane == Lane_Index(Map_Lane::Write) ? Map_Colour::Write
                                                 : Map_Colour::Variables;
}

// The byte a key moves to from `byte`; `byte` itself for any other key.
int Byte_After_Key(int byte, int key)
{
    const int line_start = byte - byte % Map_Grid::Bytes_Per_Line;
    switch (key) {
    case Qt::Key_Left: return byte - 1;
    case Qt::Key_Right: return byte + 1;
    case Qt::Key_Up: return byte - Map_Grid::Bytes_Per_Line;
    case Qt::Key_Down: return byte + Map_Grid::Bytes_Per_Line;
    case Qt::Key_PageUp: return std::max(byte % Map_Grid::Bytes_Per_Line, byte - Page_Lines * Map_Grid::Bytes_Per_Line);
    case Qt::Key_PageDown: {
        const int down = byte + Page_Lines * Map_Grid::Bytes_Per_Line;
        return down < Data_Array_Bytes ? down : (Lines - 1) * Map_Grid::Bytes_Per_Line + byte % Map_Grid::Bytes_Per_Line;
    }
    case Qt::Key_Home: return line_start;
    case Qt::Key_End: return std::min(line_start + Map_Grid::Bytes_Per_Line, Data_Array_Bytes) - 1;
    default: return byte;
    }
}

}   // namespace

Map_Grid::Map_Grid(const Text_Table& texts, QWidget* parent) : QWidget(parent), texts_(texts)
{
    setObjectName("Map_Grid");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize Map_Grid::sizeHint() const
{
    return {Margin_Left + Bytes_Per_Line * Cell_Width + 1, Ruler_Height + Lines * Cell_Height + 1};
}

void Map_Grid::Set_Map(const Data_Array_Map* map)
{
    map_ = map;
    update();
}

void Map_Grid::Set_Chosen(int byte)
{
    Set_Chosen_Range(byte, byte);
}

void Map_Grid::Set_Chosen_Range(int first, int last)
{
    const bool valid = first >= 0 && first <= last && last < Data_Array_Bytes;
    chosen_first_ = valid ? first : -1;
    chosen_last_ = valid ? last : -1;
    update();
}

QRect Map_Grid::Cell_Rect(int byte) const
{
    return {Margin_Left + (byte % Bytes_Per_Line) * Cell_Width, Ruler_Height + (byte / Bytes_Per_Line) * Cell_Height,
            Cell_Width, Cell_Height};
}

int Map_Grid::Byte_At(QPoint point) const
{
    if (point.x() < Margin_Left || point.y() < Ruler_Height)
        return -1;
    const int column = (point.x() - Margin_Left) / Cell_Width, line = (point.y() - Ruler_Height) / Cell_Height;
    const int byte = line * Bytes_Per_Line + column;
    return column < Bytes_Per_Line && byte < Data_Array_Bytes ? byte : -1;
}

// Every byte offset of a line above its column, in a size that lets two
// digits fit a cell.
void Map_Grid::Paint_Ruler(QPainter& painter) const
{
    QFont small = font();
    small.setPixelSize(std::max(7, std::min(QFontInfo(font()).pixelSize(), Cell_Width * 5 / 8)));
    painter.setFont(small);
    for (int column = 0; column < Bytes_Per_Line; ++column) {
        const QRect cell(Margin_Left + column * Cell_Width, 0, Cell_Width, Ruler_Height);
        painter.drawText(cell.adjusted(-2, 0, 2, 0), Qt::AlignHCenter | Qt::AlignBottom, QString::number(column));
    }
    painter.setFont(font());
}

// A cell: a light frame, three lanes of a third each, filled in the lane's
// colour (red where two rows meet) as far as the lane's bits are used.
void Map_Grid::Paint_Cell(QPainter& painter, int byte) const
{
    const QRect cell = Cell_Rect(byte).adjusted(1, 1, -1, -1);
    painter.fillRect(cell, Map_Colour::Empty);
    if (!map_)
        return;
    const Byte_Cell& state = map_->Bytes[static_cast<std::size_t>(byte)];
    const int lane_height = cell.height() / Map_Lane_Count;
    for (int lane = 0; lane < Map_Lane_Count; ++lane) {
        if (state.Bits_Used[lane] == 0)
            continue;
        const int width = std::max(Min_Mark_Width, cell.width() * state.Bits_Used[lane] / 8);
        const QRect stripe(cell.left(), cell.top() + lane * lane_height + 1, width, lane_height - 1);
        painter.fillRect(stripe, state.Overlap[lane] ? Map_Colour::Overlap : Lane_Colour(lane));
    }
    if (state.Unconnected) {
        painter.setPen(QPen(Map_Colour::Unconnected, 2));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

// The chosen bytes framed line by line; with the focus, the first of them
// carries a dotted inner frame, the keyboard's place.
void Map_Grid::Paint_Chosen(QPainter& painter) const
{
    if (chosen_first_ < 0)
        return;
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    for (int first = chosen_first_; first <= chosen_last_;) {
        const int line_end = std::min(chosen_last_, first - first % Bytes_Per_Line + Bytes_Per_Line - 1);
        painter.drawRect(Cell_Rect(first).united(Cell_Rect(line_end)).adjusted(1, 1, -1, -1));
        first = line_end + 1;
    }
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(Cell_Rect(chosen_first_).adjusted(3, 3, -4, -4));
    }
}

void Map_Grid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    Paint_Ruler(painter);
    for (int line = 0; line < Lines; ++line)
        painter.drawText(QRect(0, Ruler_Height + line * Cell_Height, Margin_Left - 6, Cell_Height),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(line * Bytes_Per_Line));
    for (int byte = 0; byte < Data_Array_Bytes; ++byte)
        Paint_Cell(painter, byte);
    Paint_Chosen(painter);
}

void Map_Grid::Choose(int byte)
{
    Set_Chosen(byte);
    if (On_Choose)
        On_Choose(byte);
}

void Map_Grid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const int byte = Byte_At(event->position().toPoint());
    if (byte >= 0)
        Choose(byte);
}

void Map_Grid::keyPressEvent(QKeyEvent* event)
{
    // A key that moves from a byte in the middle of the array is a moving
    // key; Tab, Return, Escape and the rest go on to the window.
    constexpr int Middle = Bytes_Per_Line * (Lines / 2) + Bytes_Per_Line / 2;
    if ((event->modifiers() & ~Qt::KeypadModifier) || Byte_After_Key(Middle, event->key()) == Middle) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int to = chosen_first_ < 0 ? 0 : Byte_After_Key(chosen_first_, event->key());
    if (to >= 0 && to < Data_Array_Bytes)
        Choose(to);
    event->accept();
}

bool Map_Grid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && map_) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int byte = Byte_At(help->pos());
        if (byte >= 0)
            QToolTip::showText(help->globalPos(), Q(Byte_Text(*map_, byte, texts_)), this, Cell_Rect(byte));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
