// Dragging a row's bottom border in the row-number column.
#include "ui/Row_Border_Drag.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <cstdlib>

namespace {
// With 3, a press anywhere from 3 pixels above to 3 pixels below a row's bottom edge catches that
// border.
constexpr int Grip = 3;   // pixels on either side of a border that catch the mouse
} // namespace

// The filter sits on the viewport because the view's mouse events arrive there. Mouse tracking
// delivers moves with no button held, which the cursor change on hover needs.
Row_Border_Drag::Row_Border_Drag(QTableView* view) : QObject(view), view_(view)
{
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
}

int Row_Border_Drag::Minimum_Height() const
{
    // One line of the view's font plus 4 pixels, so a dragged row never hides its text.
    return view_->fontMetrics().height() + 4;
}

int Row_Border_Drag::Border_At(int x, int y) const
{
    // Only the number column serves as a handle; a point in any other column gives -1.
    if (view_->columnAt(x) != 0)
        return -1;
    // The border between two rows belongs to the upper one.
    for (int row : {view_->rowAt(y - Grip), view_->rowAt(y + Grip)}) {
        // rowAt gives -1 above the first row or below the last, where there is no row to test.
        if (row < 0)
            continue;
        // Example: row 2 ends at y 101 and the mouse is at 100, so rowAt(97) is 2 and |100 - 101|
        // = 1 ≤ 3, giving row 2 before the row below is tried.
        int bottom = view_->rowViewportPosition(row) + view_->rowHeight(row);
        if (std::abs(y - bottom) <= Grip)
            return row;
    }
    return -1;
}

bool Row_Border_Drag::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // During a drag every press, move and release is consumed. The height follows the mouse's
    // offset: from 24 pixels, moving 30 up asks for -6, and Minimum_Height is kept instead.
    if (dragged_row_ >= 0) {
        view_->setRowHeight(dragged_row_, std::max(Minimum_Height(), start_height_ + at.y() - start_y_));
        if (type == QEvent::MouseButtonRelease)
            dragged_row_ = -1;
        return true;
    }
    const int border = Border_At(at.x(), at.y());
    // Consuming the press stops the view from also selecting the cell under it.
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && border >= 0) {
        dragged_row_ = border;
        start_y_ = at.y();
        start_height_ = view_->rowHeight(border);
        return true;
    }
    // The cursor changes only on hover with no button held, so a selection drag keeps its own
    // cursor.
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        if (border >= 0)
            view_->viewport()->setCursor(Qt::SplitVCursor);
        else
            view_->viewport()->unsetCursor();
    }
    return QObject::eventFilter(watched, event);
}
