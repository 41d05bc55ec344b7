// Snapshots of grid rows and the history that compares them.
#include "table_kit/Grid_History.h"

#include <algorithm>

namespace {

Grid_Rows::Cell Cell_Of(const Grid_Data& grid, int column, int row)
{
    return {grid.Cell(column, row), grid.Has_Check_Box(column, row), grid.Checked(column, row)};
}

// The cells of `row` in a snapshot of the whole grid.
auto Row_Begin(auto& rows, int row)
{
    return rows.Cells.begin() + static_cast<std::ptrdiff_t>(row - rows.First_Row) * rows.Columns;
}

bool Row_Equal(const Grid_Rows& known, const Grid_Data& grid, int row)
{
    auto cell = Row_Begin(known, row);
    for (int c = 0; c < grid.Column_Count(); ++c, ++cell)
        if (!(*cell == Cell_Of(grid, c, row)))
            return false;
    return true;
}

} // namespace

Grid_Rows Take_Rows(const Grid_Data& grid, int first_row, int last_row)
{
    Grid_Rows rows;
    rows.First_Row = first_row;
    rows.Columns = grid.Column_Count();
    rows.Cells.reserve(static_cast<std::size_t>(std::max(0, last_row - first_row + 1) * rows.Columns));
    for (int r = first_row; r <= last_row; ++r)
        for (int c = 0; c < rows.Columns; ++c)
            rows.Cells.push_back(Cell_Of(grid, c, r));
    return rows;
}

void Put_Rows(Grid_Data& grid, const Grid_Rows& rows)
{
    auto cell = rows.Cells.begin();
    const int last_row = rows.First_Row + rows.Row_Count() - 1;
    for (int r = rows.First_Row; r <= last_row; ++r)
        for (int c = 0; c < rows.Columns; ++c, ++cell) {
            grid.Set_Cell(c, r, cell->Text);
            grid.Set_Has_Check_Box(c, r, cell->Has_Check_Box);
            grid.Set_Checked(c, r, cell->Checked);
        }
    if (rows.Row_Count() > 0)
        grid.Notify_Changed(rows.First_Row, last_row);
}

void Grid_History::Reset(const Grid_Data& grid)
{
    known_ = Take_Rows(grid, 1, grid.Row_Count());
}

std::optional<Grid_Change> Grid_History::Changed(const Grid_Data& grid, int first_row, int last_row)
{
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, grid.Row_Count());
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
    Put_Back(change.After);
    return change;
}

void Grid_History::Put_Back(const Grid_Rows& rows)
{
    std::copy(rows.Cells.begin(), rows.Cells.end(), Row_Begin(known_, rows.First_Row));
}
