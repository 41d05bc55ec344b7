// The rows of the Fleet window as a table model.
#include "fleet/forms/Fleet_Table_Model.h"

#include <algorithm>

#include "fleet/Fleet_Texts.h"
#include "localisation/Lang_Text.h"
#include "ui/Qt_Text.h"

Fleet_Table_Model::Fleet_Table_Model(const Text_Table& texts, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts)
{
}

// The rows are swapped inside a model reset, then the last sort chosen through sort() is applied
// again, so a fresh list shows in the order the view last asked for; before any sort the rows keep
// the order given.
void Fleet_Table_Model::Set_Rows(std::vector<Fleet_Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (sort_column_ >= 0)
        sort(sort_column_, sort_order_);
}

// A linear search by configuration name that returns the first match, so with two rows of one name
// the second is never found.
int Fleet_Table_Model::Row_Of(const std::string& name) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].configuration.name == name)
            return static_cast<int>(i);
    return -1;
}

// Results are matched by name, not by row, because sort() moves rows while a run goes on. A name
// no longer listed is ignored. The facts are always replaced, while a negative check_exit keeps
// the earlier check outcome.
void Fleet_Table_Model::Set_Result(const std::string& name, int check_exit, const Fleet_Facts& facts)
{
    const int row = Row_Of(name);
    if (row < 0)
        return;
    Fleet_Row& changed = rows_[static_cast<std::size_t>(row)];
    if (check_exit >= 0)
        changed.check_exit = check_exit;
    changed.facts = facts;
    changed.has_facts = true;
    emit dataChanged(index(row, 0), index(row, Fleet_Column_Count - 1));
}

// Headers and every cell are read again from texts_; with no rows the data range is skipped, since
// index(-1, ...) would be invalid.
void Fleet_Table_Model::Relabel()
{
    emit headerDataChanged(Qt::Horizontal, 0, Fleet_Column_Count - 1);
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, Fleet_Column_Count - 1));
}

int Fleet_Table_Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int Fleet_Table_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Fleet_Column_Count;
}

// Display and tooltip give the same cell text; every other role, and any index outside the rows,
// gives an empty value.
QVariant Fleet_Table_Model::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Fleet_Row& row = rows_[static_cast<std::size_t>(index.row())];
    return Q(Cell_Text(row, static_cast<Fleet_Column>(index.column()), texts_));
}

// Column headers come from consecutive text entries starting at Column_First, one per column;
// vertical headers and other roles fall back to the base class.
QVariant Fleet_Table_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Fleet_Column_Count)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Q(texts_[Fleet_Text::Column_First + section]);
}

// A column out of range, such as -1, is ignored and keeps the last sort. Persistent indexes
// (selection, current row) are remembered by configuration name before sorting and moved to that
// name's new row afterwards. stable_sort keeps the earlier order among equal keys, and descending
// swaps the arguments instead of negating, so ties stay stable both ways.
void Fleet_Table_Model::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= Fleet_Column_Count)
        return;
    sort_column_ = column;
    sort_order_ = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::string> names_before;
    for (const QModelIndex& index : before)
        names_before.push_back(rows_[static_cast<std::size_t>(index.row())].configuration.name);
    const auto key_column = static_cast<Fleet_Column>(column);
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Fleet_Row& a, const Fleet_Row& b) {
        const Cell_Key key_a = Cell_Sort_Key(a, key_column, texts_);
        const Cell_Key key_b = Cell_Sort_Key(b, key_column, texts_);
        return order == Qt::AscendingOrder ? key_a < key_b : key_b < key_a;
    });
    for (int i = 0; i < before.size(); ++i)
        changePersistentIndex(before[i], index(Row_Of(names_before[static_cast<std::size_t>(i)]), before[i].column()));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
