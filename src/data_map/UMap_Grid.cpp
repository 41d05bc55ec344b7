// Drawing the data array's bytes and their lanes.
#include "data_map/UMap_Grid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "data_map/Map_Text.h"
#include "ui/Qt_Text.h"

namespace {

// Rounds up so a short last line still gets drawn; with 16 bytes per line, 33 bytes need 3 lines.
constexpr int Lines = (Data_Array_Bytes + Map_Grid::Bytes_Per_Line - 1) / Map_Grid::Bytes_Per_Line;

// Any lane index that is neither Read nor Write takes the Variables colour.
QColor Lane_Colour(int lane)
{
    return lane == Lane_Index(Map_Lane::Read)    ? Map_Colour::Read
           : lane == Lane_Index(Map_Lane::Write) ? Map_Colour::Write
                                                 : Map_Colour::Variables;
}

}   // namespace

Map_Grid::Map_Grid(const Text_Table& texts, QWidget* parent) : QWidget(parent), texts_(texts)
{
    setObjectName("Map_Grid");
    setMouseTracking(true);
    // The size comes from sizeHint and stays fixed, so the cells never stretch; a scroll area
    // around the grid has to handle small windows.
    setFixedSize(sizeHint());
}

QSize Map_Grid::sizeHint() const
{
    // The extra pixel keeps the right and bottom edges of the last cells inside the widget.
    return {Margin_Left + Bytes_Per_Line * Cell_Width + 1, Lines * Cell_Height + 1};
}

void Map_Grid::Set_Map(const Data_Array_Map* map)
{
    map_ = map;
    update();
}

void Map_Grid::Set_Chosen(int byte)
{
    chosen_ = byte;
    update();
}

QRect Map_Grid::Cell_Rect(int byte) const
{
    return {Margin_Left + (byte % Bytes_Per_Line) * Cell_Width, (byte / Bytes_Per_Line) * Cell_Height, Cell_Width,
            Cell_Height};
}

int Map_Grid::Byte_At(QPoint point) const
{
    // Points over the line numbers or above the grid hit no byte.
    if (point.x() < Margin_Left || point.y() < 0)
        return -1;
    const int column = (point.x() - Margin_Left) / Cell_Width, line = point.y() / Cell_Height;
    const int byte = line * Bytes_Per_Line + column;
    // The column test catches points right of the last column, which would otherwise wrap to the
    // next line; the byte test catches the gap after a short last line.
    return column < Bytes_Per_Line && byte < Data_Array_Bytes ? byte : -1;
}

// A cell: a light frame, three lanes of a third each, filled in the lane's
// colour (red where two rows meet) as far as the lane's bits are used.
void Map_Grid::Paint_Cell(QPainter& painter, int byte) const
{
    // Inset by one pixel on every side, so a light border stays between neighbouring cells.
    const QRect cell = Cell_Rect(byte).adjusted(1, 1, -1, -1);
    painter.fillRect(cell, Map_Colour::Empty);
    // Without a map every cell is drawn empty.
    if (!map_)
        return;
    const Byte_Cell& state = map_->Bytes[static_cast<std::size_t>(byte)];
    // Integer division, so any spare pixels stay blank at the cell's bottom.
    const int lane_height = cell.height() / Map_Lane_Count;
    for (int lane = 0; lane < Map_Lane_Count; ++lane) {
        if (state.Bits_Used[lane] == 0)
            continue;
        // The width is proportional to the bits used out of 8, with at least 2 pixels so a single
        // bit stays visible; a 30-pixel cell with 3 bits used gets 11 pixels.
        const int width = std::max(2, cell.width() * state.Bits_Used[lane] / 8);
        // The +1 and -1 leave a one-pixel gap between lanes.
        const QRect stripe(cell.left(), cell.top() + lane * lane_height + 1, width, lane_height - 1);
        painter.fillRect(stripe, state.Overlap[lane] ? Map_Colour::Overlap : Lane_Colour(lane));
    }
    // The unconnected mark is a frame drawn over the stripes, so it shows whatever the lanes hold.
    if (state.Unconnected) {
        painter.setPen(QPen(Map_Colour::Unconnected, 2));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

void Map_Grid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Each line is labelled with its first byte number, right-aligned 6 pixels before the cells.
    for (int line = 0; line < Lines; ++line)
        painter.drawText(QRect(0, line * Cell_Height, Margin_Left - 6, Cell_Height), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(line * Bytes_Per_Line));
    for (int byte = 0; byte < Data_Array_Bytes; ++byte)
        Paint_Cell(painter, byte);
    // The chosen frame is drawn after all the cells so no cell paints over it.
    if (chosen_ >= 0) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(Cell_Rect(chosen_).adjusted(0, 0, -1, -1));
    }
}

void Map_Grid::mousePressEvent(QMouseEvent* event)
{
    const int byte = Byte_At(event->position().toPoint());
    if (byte < 0)
        return;
    // The frame is set before the callback, so it shows even when no handler is set.
    Set_Chosen(byte);
    if (On_Choose)
        On_Choose(byte);
}

bool Map_Grid::event(QEvent* event)
{
    // Tool tips are handled only while a map is set; returning true keeps the base class from
    // showing its own tip, and passing the cell's rect keeps the tip up while the mouse stays in
    // that byte.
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
