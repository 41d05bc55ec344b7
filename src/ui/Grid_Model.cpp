// The table model over a grid: texts, check states, colours, headers.
#include "ui/Grid_Model.h"

#include <QBrush>
#include <QColor>
#include <QPointer>
#include <QStringList>

#include "localisation/Lang_Text.h"
#include "ui/Qt_Text.h"

namespace {

// The fixed row-number column is drawn like a header.
const QColor Fixed_Cell(240, 240, 240);

} // namespace

// The grid holds the two listeners, not the model. Each lambda captures a QPointer, which becomes
// null once the model is destroyed, so a grid change after that point does nothing.
Grid_Model::Grid_Model(Grid_Data& grid, const Text_Table& texts, QObject* parent)
    : QAbstractTableModel(parent), grid_(&grid), texts_(texts)
{
    // The grid may outlive the model: its listeners reach the model only
    // while the model exists.
    QPointer<Grid_Model> self(this);
    grid.Set_Change_Listener(
        [self](int first_row, int last_row) {
            if (self)
                self->Rows_Changed(first_row, last_row);
        },
        [self] {
            if (self)
                self->Grid_Gone();
        });
}

// Only when the grid still exists is its listener cleared. After Grid_Gone, grid_ is null and the
// grid must not be reached.
Grid_Model::~Grid_Model()
{
    if (grid_)
        grid_->Set_Change_Listener(nullptr);
}

// grid_ is nulled between beginResetModel and endResetModel so the views ask rowCount and
// columnCount anew. Both then answer 0, so no later index passes checkIndex and nothing touches
// the ended grid.
void Grid_Model::Grid_Gone()
{
    beginResetModel();
    grid_ = nullptr;
    endResetModel();
}

int Grid_Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !grid_ ? 0 : grid_->Row_Count();
}

int Grid_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !grid_ ? 0 : grid_->Column_Count();
}

// A data check box returns no display text, so only its indicator is drawn. Every other kind shows
// the cell's text.
QVariant Grid_Model::Display(int column, int row) const
{
    Editor_Kind kind = grid_->Column(column).Editor;
    if (kind == Editor_Kind::Data_Check_Box)
        return QVariant();   // the check box shows the value
    return Q(grid_->Cell(column, row));
}

QVariant Grid_Model::Check_State(int column, int row) const
{
    switch (grid_->Column(column).Editor) {
    case Editor_Kind::Data_Check_Box:
        // Only the exact text "Y" counts as checked; "N", "y", empty or any other text reads as
        // Unchecked.
        return grid_->Cell(column, row) == "Y" ? Qt::Checked : Qt::Unchecked;
    case Editor_Kind::Check_Box:
        // A Check_Box cell without a box answers an invalid QVariant. Check_Box_Delegate then
        // paints only the background, and editorEvent ignores clicks and Space there.
        if (!grid_->Has_Check_Box(column, row))
            return QVariant();
        return grid_->Checked(column, row) ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

// checkIndex rejects an invalid index, one with a parent, and one outside rowCount and
// columnCount. After Grid_Gone both counts are 0, so every call returns an empty QVariant before
// grid_ is used.
QVariant Grid_Model::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int column = index.column();
    // Model row 0 is grid row 1, because grid row 0 is the header. For example, model index (row
    // 4, column 2) reads grid cell (column 2, row 5).
    const int row = index.row() + 1;
    // The decoration is asked for every role, including EditRole and CheckStateRole. Any valid
    // answer replaces what the column would give.
    if (decoration_)
        if (QVariant extra = decoration_(column, row, role); extra.isValid())
            return extra;
    const Grid_Column& column_def = grid_->Column(column);
    switch (role) {
    case Qt::DisplayRole:
        return Display(column, row);
    case Qt::EditRole:
        // EditRole returns the stored text even for a data check box. Drop_Down_Delegate compares
        // against it before writing, so an unchanged pick writes nothing.
        return Q(grid_->Cell(column, row));
    case Qt::CheckStateRole:
        return Check_State(column, row);
    case Qt::BackgroundRole:
        // The row-number column always gets the header grey. Otherwise the column's optional RGB
        // is used, and an invalid QVariant leaves the view's own background.
        if (column_def.Editor == Editor_Kind::Row_Number)
            return QBrush(Fixed_Cell);
        if (column_def.Colour)
            return QBrush(QColor(column_def.Colour->red, column_def.Colour->green, column_def.Colour->blue));
        return QVariant();
    case Qt::TextAlignmentRole:
        if (column_def.Centred || column_def.Editor == Editor_Kind::Row_Number)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // The list is built again on each call from the column's Items, so items changed after the
    // model was made appear when the next editor opens.
    case Items_Role: {
        QStringList items;
        for (const std::string& item : column_def.Items)
            items << Q(item);
        return items;
    }
    case Editor_Role:
        return static_cast<int>(column_def.Editor);
    default:
        return QVariant();
    }
}

// The row-number column is never written. A check state is written as "Y"/"N" to a data check box,
// or as a state only where a real check box exists; any other column refuses it. EditRole writes
// the text into any column except the row-number one.
bool Grid_Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const int column = index.column();
    const int row = index.row() + 1;
    Editor_Kind kind = grid_->Column(column).Editor;
    if (kind == Editor_Kind::Row_Number)
        return false;
    if (role == Qt::CheckStateRole) {
        bool checked = value.value<Qt::CheckState>() == Qt::Checked;
        if (kind == Editor_Kind::Data_Check_Box)
            grid_->Set_Cell(column, row, checked ? "Y" : "N");
        else if (kind == Editor_Kind::Check_Box && grid_->Has_Check_Box(column, row))
            grid_->Set_Checked(column, row, checked);
        else
            return false;
    } else if (role == Qt::EditRole) {
        grid_->Set_Cell(column, row, S(value.toString()));
    } else {
        return false;
    }
    // One dataChanged for the single cell, naming both the role set and DisplayRole, since a
    // check-state change also alters what a data check box shows. Grid_Undo listens to this
    // signal.
    emit dataChanged(index, index, {role, Qt::DisplayRole});
    return true;
}

// Check-box columns are user-checkable but not editable, so no editor opens and a click goes to
// editorEvent. The row-number column can only be selected.
Qt::ItemFlags Grid_Model::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    switch (grid_->Column(index.column()).Editor) {
    case Editor_Kind::Row_Number:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    case Editor_Kind::Data_Check_Box:
    case Editor_Kind::Check_Box:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    default:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
}

// Vertical sections count from 1, matching grid rows. Horizontal header texts and hints are looked
// up in texts_ on every call, which is why Texts_Changed only needs to signal.
QVariant Grid_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!grid_)
        return QVariant();
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < grid_->Row_Count())
            return section + 1;
        return QVariant();
    }
    if (section < 0 || section >= grid_->Column_Count())
        return QVariant();
    const Grid_Column& column_def = grid_->Column(section);
    if (role == Qt::DisplayRole && column_def.Header_Text != No_Text)
        return Q(texts_[column_def.Header_Text]);
    // Header hints for the data columns only; the row-number header has none.
    if (role == Qt::ToolTipRole && section > 0 && column_def.Hint_Text != No_Text)
        return Q(texts_[column_def.Hint_Text]);
    return QVariant();
}

// On an empty grid the range 0 to Column_Count() - 1 would be 0 to -1, so no signal is sent.
void Grid_Model::Texts_Changed()
{
    if (grid_ && grid_->Column_Count() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, grid_->Column_Count() - 1);
}

// Grid rows become model rows by subtracting one, across all columns. For example, grid rows 3 to
// 5 in a 4-column grid give model cells (2, 0) to (4, 3).
void Grid_Model::Rows_Changed(int first_row, int last_row)
{
    emit dataChanged(index(first_row - 1, 0), index(last_row - 1, grid_->Column_Count() - 1));
}
