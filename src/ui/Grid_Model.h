// The Qt table model over a Grid_Data: model row i is grid row i+1 (the
// header row 0 is the view's horizontal header), model column c is the real
// column c (hidden columns stay in the model; the view hides them). Column 0
// shows the row numbers and is not editable. Header texts and header hints
// come from Lang_Text at the moment they are asked for; cell colours and
// alignment from the column table. A data check box answers Qt::CheckStateRole
// from its "Y" text and takes "Y"/"N" when set; a real check box answers and
// takes its own state. The model keeps no copy of the cells: it reads the grid
// and emits dataChanged for what the grid says changed (its change listener),
// so a 512-row grid costs nothing per cell.
#pragma once
#include <QAbstractTableModel>
#include <functional>

#include "table_kit/Grid_Data.h"

class Text_Table;

class Grid_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    // Extra role: the column's drop-down items as a QStringList.
    static constexpr int Items_Role = Qt::UserRole + 1;
    // Extra role: the column's Editor_Kind as an int.
    static constexpr int Editor_Role = Qt::UserRole + 2;

    // The model listens to `grid` (replacing any listener it had) and reads
    // headers from `texts`, which must outlive the model. The grid may end
    // first (a dialog's members go before its widgets): the model then
    // resets to no rows and no columns.
    Grid_Model(Grid_Data& grid, const Text_Table& texts, QObject* parent = nullptr);
    ~Grid_Model() override;

    // The grid shown; only while it exists.
    Grid_Data& Grid() { return *grid_; }
    const Grid_Data& Grid() const { return *grid_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After a language change: the header texts and hints are asked anew.
    void Texts_Changed();

    // What a feature adds to the cells (a hint, a marked row number): asked
    // first for every role; an invalid QVariant leaves the cell as its
    // column says. Column and row are the grid's (rows 1 ... R).
    using Cell_Decoration = std::function<QVariant(int column, int row, int role)>;
    void Set_Cell_Decoration(Cell_Decoration decoration) { decoration_ = std::move(decoration); }

    // Model index of a grid cell (real column, grid row 1 ... R).
    QModelIndex Cell_Index(int column, int row) const { return index(row - 1, column); }

private:
    QVariant Display(int column, int row) const;
    QVariant Check_State(int column, int row) const;
    void Rows_Changed(int first_row, int last_row);
    void Grid_Gone();

    Grid_Data* grid_;   // null once the grid has ended
    const Text_Table& texts_;
    Cell_Decoration decoration_;
};
