// What a change did to a grid, so that it can be taken back and done again.
// The grid tells its listener which rows changed, not how; the history keeps
// the last known state of every cell (the showing's state to begin with) and
// turns a report of changed rows into the rows before and after, narrowed to
// the rows that really differ. Every kind of change (a cell, a check box, a
// row operation, an import) thus becomes one step without the row operations
// knowing about it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "table_kit/Grid_Data.h"

// Rows First_Row ... of a grid, every cell of them.
struct Grid_Rows {
    struct Cell {
        std::string Text;
        bool Has_Check_Box = false;
        bool Checked = false;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    int First_Row = 1;
    int Columns = 0;
    std::vector<Cell> Cells;   // row by row

    int Row_Count() const { return Columns > 0 ? static_cast<int>(Cells.size()) / Columns : 0; }
};

Grid_Rows Take_Rows(const Grid_Data& grid, int first_row, int last_row);
// Puts the rows back and tells the grid's listener about them.
void Put_Rows(Grid_Data& grid, const Grid_Rows& rows);

struct Grid_Change {
    Grid_Rows Before;
    Grid_Rows After;
};

class Grid_History {
public:
    // The grid's present state is the one changes are measured from. When
    // that is the grid's kept state, untouched (just after a showing), the
    // history copies nothing now: it takes the kept cells at the first change
    // it hears of. That grid must keep that state until the next Reset.
    void Reset(const Grid_Data& grid);
    // Rows first ... last were reported changed: what changed, or nothing
    // when every cell is as it was.
    std::optional<Grid_Change> Changed(const Grid_Data& grid, int first_row, int last_row);
    // Rows were put back (an undo or a redo): they are the known state now.
    void Put_Back(const Grid_Rows& rows);

private:
    void Take_Kept_State();

    Grid_Rows known_;   // every row of the grid
    const Grid_Data* kept_from_ = nullptr;   // known_ still to be taken from this grid's kept state
};
