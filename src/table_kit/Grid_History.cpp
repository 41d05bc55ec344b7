// Snapshots of grid rows and the history that compares them.
#include "table_kit/Grid_History.h"

#include <algorithm>

namespace {

// The cells of `row` in a snapshot of the whole grid.
auto Row_Begin(auto& rows, int row)
{
    // Offset (row - First_Row) * Columns: with First_Row 5 and 12 columns, row 7 starts at cell
    // 24; the row one past the snapshot's last gives its end.
    return rows.Cells.begin() + static_cast<std::ptrdiff_t>(row - rows.First_Row) * rows.Columns;
}

// Compares every column of the row, so `known` must hold that row and as many columns as the grid.
bool Row_Equal(const Grid_Rows& known, const Grid_Data& grid, int row)
{
    auto cell = Row_Begin(known, row);
    auto now = grid.Cells().begin() + static_cast<std::ptrdiff_t>(row - 1) * grid.Column_Count();
    for (int c = 0; c < grid.Column_Count(); ++c, ++cell, ++now)
        if (cell->Text != now->text || cell->Has_Check_Box != now->has_check_box || cell->Checked != now->checked)
            return false;
    return true;
}

} // namespace

// Read straight from the grid's storage: a showing takes the whole grid
// (a thousand rows of a dozen cells) as the start of its history.
Grid_Rows Take_Rows(const Grid_Data& grid, int first_row, int last_row)
{
    // Clamped to the grid: rows 0 ... 2000 of a 1000-row grid give rows 1 ... 1000; an empty range
    // still records First_Row and Columns.
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, grid.Row_Count());
    Grid_Rows rows;
    rows.First_Row = first_row;
    rows.Columns = grid.Column_Count();
    if (last_row < first_row || rows.Columns == 0)
        return rows;
    const auto& cells = grid.Cells();
    const auto from = cells.begin() + static_cast<std::ptrdiff_t>(first_row - 1) * rows.Columns;
    const auto to = cells.begin() + static_cast<std::ptrdiff_t>(last_row) * rows.Columns;
    rows.Cells.reserve(static_cast<std::size_t>(to - from));
    for (auto cell = from; cell != to; ++cell)
        rows.Cells.push_back({cell->text, cell->has_check_box, cell->checked});
    return rows;
}

void Put_Rows(Grid_Data& grid, const Grid_Rows& rows)
{
    auto cell = rows.Cells.begin();
    const int last_row = rows.First_Row + rows.Row_Count() - 1;
    for (int r = rows.First_Row; r <= last_row; ++r)
        for (int c = 0; c < rows.Columns; ++c, ++cell) {
            // Box before state: Set_Has_Check_Box(false) clears the state and Set_Checked ignores
            // a cell without a box, so the other order would lose a checked state.
            grid.Set_Cell(c, r, cell->Text);
            grid.Set_Has_Check_Box(c, r, cell->Has_Check_Box);
            grid.Set_Checked(c, r, cell->Checked);
        }
    // The setters do not notify, so the whole range is told once here.
    if (rows.Row_Count() > 0)
        grid.Notify_Changed(rows.First_Row, last_row);
}

void Grid_History::Reset(const Grid_Data& grid)
{
    // Nothing changed yet: only the grid is remembered and its kept cells are copied at the first
    // Changed or Put_Back, so a showing pays no copy; the grid must outlive that moment.
    if (grid.Untouched_Since_Kept()) {
        kept_from_ = &grid;
        return;
    }
    kept_from_ = nullptr;
    known_ = Take_Rows(grid, 1, grid.Row_Count());
}

// Element by element into the rows known before, whose texts keep their
// storage where it fits.
void Grid_History::Take_Kept_State()
{
    if (!kept_from_)
        return;
    // These are the showing's state even when the grid has changed since, as Kept_Cells returns
    // the copy taken before the first change.
    const std::vector<Grid_Data::Cell_Data>& cells = kept_from_->Kept_Cells();
    known_.First_Row = 1;
    known_.Columns = kept_from_->Column_Count();
    known_.Cells.resize(cells.size());
    auto known = known_.Cells.begin();
    for (const Grid_Data::Cell_Data& cell : cells) {
        known->Text = cell.text;
        known->Has_Check_Box = cell.has_check_box;
        known->Checked = cell.checked;
        ++known;
    }
    kept_from_ = nullptr;
}

std::optional<Grid_Change> Grid_History::Changed(const Grid_Data& grid, int first_row, int last_row)
{
    Take_Kept_State();
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, grid.Row_Count());
    // Unchanged rows are trimmed from both ends: with rows 4 and 7 of 1 ... 10 changed, the change
    // covers 4 ... 7, rows 5 and 6 included.
    while (first_row <= last_row && Row_Equal(known_, grid, first_row))
        ++first_row;
    while (last_row >= first_row && Row_Equal(known_, grid, last_row))
        --last_row;
    if (first_row > last_row)
        return std::nullopt;
    Grid_Change change;
    change.Before.First_Row = first_row;
    change.Before.Columns = known_.Columns;
    change.Before.Cells.assign(Row_Begin(known_, first_row), Row_Begin(known_, last_row + 1));
    change.After = Take_Rows(grid, first_row, last_row);
    // known_ now matches the grid in these rows, so the next call reports only later edits.
    Put_Back(change.After);
    return change;
}

void Grid_History::Put_Back(const Grid_Rows& rows)
{
    Take_Kept_State();
    std::copy(rows.Cells.begin(), rows.Cells.end(), Row_Begin(known_, rows.First_Row));
}
