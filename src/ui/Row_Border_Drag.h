// Row resizing for a grid whose rows the user may make higher or lower: the
// bottom border of a cell in the row-number column (column 0) is a handle,
// shown with the vertical split cursor, that drags the row's height, never
// below one line of text. The grid's own row header stays hidden, so the
// handle lives where the row numbers are.
#pragma once
#include <QObject>

class QTableView;

class Row_Border_Drag : public QObject {
public:
    // Watches the view's viewport; owned by the view.
    explicit Row_Border_Drag(QTableView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row whose bottom border lies under `y` in the number column, or -1.
    int Border_At(int x, int y) const;
    int Minimum_Height() const;

    QTableView* view_;
    int dragged_row_ = -1;   // the row being resized, -1 when none
    int start_y_ = 0;        // where the drag began, and the row's height then
    int start_height_ = 0;
};
