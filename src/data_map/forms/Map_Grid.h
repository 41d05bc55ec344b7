// The picture of the data array: one cell per byte, 50 to a line under a
// ruler of byte offsets, each cell with three thin lanes (read rules fill,
// write rules drain, variables use), each lane filled as far as its bits
// are used and never narrower than a readable mark; a lane where two rows
// meet turns red, and a byte a variable uses that no rule serves gets an
// orange frame. Hovering a cell names every row that touches it; a click
// chooses it. With the focus, the arrow keys (Home, End, Page Up and Page
// Down too) move the chosen byte. A chosen range (a finding's or a row's
// bytes) is framed whole.
#pragma once
#include <QColor>
#include <QWidget>
#include <functional>

#include "data_map/Data_Array_Map.h"

class Text_Table;

namespace Map_Colour {
inline const QColor Read(52, 120, 200);
inline const QColor Write(40, 160, 90);
inline const QColor Variables(150, 80, 180);
inline const QColor Overlap(220, 30, 30);
inline const QColor Unconnected(255, 140, 0);
inline const QColor Empty(232, 230, 220);
}   // namespace Map_Colour

class Map_Grid : public QWidget {
    Q_OBJECT
public:
    static constexpr int Bytes_Per_Line = 50;
    static constexpr int Cell_Width = 16;
    static constexpr int Cell_Height = 17;
    static constexpr int Margin_Left = 40;   // room for the line's first byte number
    static constexpr int Ruler_Height = 16;  // the byte offsets above the first line
    static constexpr int Min_Mark_Width = 5; // a lane used by a single bit is still seen

    Map_Grid(const Text_Table& texts, QWidget* parent = nullptr);

    // The map drawn; it must live while the grid shows it.
    void Set_Map(const Data_Array_Map* map);
    // Marks a byte (or none: -1) as chosen.
    void Set_Chosen(int byte);
    // Marks bytes first ... last as chosen; the first is the keyboard's.
    void Set_Chosen_Range(int first, int last);
    int Chosen() const { return chosen_first_; }
    int Chosen_Last() const { return chosen_last_; }
    // The byte at a point of the widget, or -1.
    int Byte_At(QPoint point) const;
    QRect Cell_Rect(int byte) const;

    // Called with the byte the user clicked or moved to with the keyboard.
    std::function<void(int byte)> On_Choose;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Paint_Ruler(QPainter& painter) const;
    void Paint_Cell(QPainter& painter, int byte) const;
    void Paint_Chosen(QPainter& painter) const;
    void Choose(int byte);

    const Text_Table& texts_;
    const Data_Array_Map* map_ = nullptr;
    int chosen_first_ = -1;
    int chosen_last_ = -1;
};
