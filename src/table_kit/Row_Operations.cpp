// Delete, insert, copy and paste of grid rows, the Enter jump and the
// double-click rule.
#include "table_kit/Row_Operations.h"

#include "platform/Message_Box.h"
#include "localisation/Lang_Text.h"
#include "table_kit/Table_Kit_Texts.h"

namespace {

// Copies one cell onto another: its state where the source carries a check
// box and `states` is on (the check-box variants), else its text.
void Move_Cell(Grid_Data& grid, int column, int from_row, int to_row, bool states)
{
    // Only the source cell decides between state and text; the target's check box is not
    // consulted, so a text source overwrites the target's text even in the check-box variants.
    if (states && grid.Has_Check_Box(column, from_row))
        grid.Set_Checked(column, to_row, grid.Checked(column, from_row));
    else
        grid.Set_Cell(column, to_row, grid.Cell(column, from_row));
}

// The freed row of a delete or an insert: empty, except column 1 enabled
// when set_enable ("Y", or a checked box in the check-box variants).
void Clear_Row(Grid_Data& grid, int row, bool set_enable, bool states)
{
    // Starts at 1 so column 0, the row numbers, is never cleared.
    for (int c = 1; c < grid.Column_Count(); ++c) {
        // With set_enable only column 1 is enabled: it gets "Y" or a checked box, and every other
        // column is empty or unchecked.
        bool enable = set_enable && c == 1;
        if (states && grid.Has_Check_Box(c, row))
            grid.Set_Checked(c, row, enable);
        else
            grid.Set_Cell(c, row, enable ? "Y" : "");
    }
}

void Delete(Grid_Data& grid, int row, bool set_enable, bool states)
{
    if (!grid.Is_Data_Row(row))
        return;
    // Runs top down so each row reads row r+1 before that row is overwritten; with R = 5 and row
    // 2, rows 2 ... 4 take rows 3 ... 5.
    for (int r = row; r < grid.Row_Count(); ++r)
        for (int c = 1; c < grid.Column_Count(); ++c)
            Move_Cell(grid, c, r + 1, r, states);
    // Row R still holds its old cells after the moves, so it is cleared last.
    Clear_Row(grid, grid.Row_Count(), set_enable, states);
    // Every row from the deleted one down to R moved, so all of them are reported.
    grid.Notify_Changed(row, grid.Row_Count());
}

void Insert(Grid_Data& grid, int row, bool set_enable, bool states)
{
    if (!grid.Is_Data_Row(row))
        return;
    // Runs bottom up from R-1 so a row is copied down before it is overwritten; with R = 5 and row
    // 2, rows 4, 3, 2 move to 5, 4, 3, and the old row 5 is lost.
    for (int r = grid.Row_Count() - 1; r >= row; --r)
        for (int c = 1; c < grid.Column_Count(); ++c)
            Move_Cell(grid, c, r, r + 1, states);
    // The freed row is the inserted one, cleared after the moves have copied it down.
    Clear_Row(grid, row, set_enable, states);
    grid.Notify_Changed(row, grid.Row_Count());
}

// Steps 1 and 2 of a paste: the grid's copy flag and the clipboard's width.
bool Paste_Allowed(const Row_Clipboard& clipboard, const Text_Table& texts, Message_Box& boxes,
                   const Grid_Data& grid, bool copied)
{
    // The copy flag is checked first, so a grid never copied from reports Copy_Missing even when
    // the shared clipboard holds another grid's row.
    if (!copied) {
        boxes.Error(texts[Table_Kit_Text::Copy_Missing]);
        return false;
    }
    // Column 0 is never copied, so a grid of 6 columns needs exactly 5 entries; a row copied from
    // a grid of another width is refused here.
    if (clipboard.Cells.size() != static_cast<std::size_t>(grid.Column_Count() - 1)) {
        boxes.Error(texts[Table_Kit_Text::Copy_Wrong]);
        return false;
    }
    return true;
}

// No trimming here, so a cell of blanks counts as in use; only cells with a check box are skipped.
bool Row_In_Use_Untrimmed(const Grid_Data& grid, int row)
{
    for (int c = 1; c < grid.Column_Count(); ++c)
        if (!grid.Has_Check_Box(c, row) && !grid.Cell(c, row).empty())
            return true;
    return false;
}

} // namespace

bool Row_In_Use(const Grid_Data& grid, int row)
{
    // Whole data check-box columns are skipped as well as single check-box cells.
    for (int c = 1; c < grid.Column_Count(); ++c)
        if (grid.Column(c).Editor != Editor_Kind::Data_Check_Box && !grid.Has_Check_Box(c, row)
            && !Is_Blank(grid.Cell(c, row)))
            return true;
    return false;
}

Rows_Left_Out Rows_Not_Saved(const Grid_Data& grid, int key_column)
{
    Rows_Left_Out left_out;
    // With 7 used rows out of 10, the first blank row is 8; with all 10 used it is 11, past R, and
    // the result stays zero.
    int first_blank = Used_Row_Count(grid, key_column) + 1;
    if (first_blank > grid.Row_Count())
        return left_out;
    left_out.First_Blank_Row = first_blank;
    // The first blank row is counted too, since its key is blank but other cells may hold text.
    for (int r = first_blank; r <= grid.Row_Count(); ++r)
        left_out.Filled_Rows += Row_In_Use(grid, r) ? 1 : 0;
    return left_out;
}

void Delete_Row(Grid_Data& grid, int row)
{
    Delete(grid, row, false, false);
}

void Insert_Row(Grid_Data& grid, int row, bool set_enable)
{
    Insert(grid, row, set_enable, false);
}

void Delete_Row_Check_Box(Grid_Data& grid, int row, bool set_enable)
{
    Delete(grid, row, set_enable, true);
}

void Insert_Row_Check_Box(Grid_Data& grid, int row, bool set_enable)
{
    Insert(grid, row, set_enable, true);
}

void Copy_Row(Row_Clipboard& clipboard, const Grid_Data& grid, int row)
{
    if (!grid.Is_Data_Row(row))
        return;
    clipboard.Cells.clear();
    for (int c = 1; c < grid.Column_Count(); ++c)
        clipboard.Cells.push_back(grid.Cell(c, row));
}

void Copy_Row_Check_Box(Row_Clipboard& clipboard, const Grid_Data& grid, int row)
{
    if (!grid.Is_Data_Row(row))
        return;
    clipboard.Cells.clear();
    clipboard.Check_Flags.clear();
    for (int c = 1; c < grid.Column_Count(); ++c) {
        bool box = grid.Has_Check_Box(c, row);
        clipboard.Check_Flags.push_back(box);
        clipboard.Cells.push_back(box ? (grid.Checked(c, row) ? "Y" : "N") : grid.Cell(c, row));
    }
}

void Paste_Row(const Row_Clipboard& clipboard, const Text_Table& texts, Message_Box& boxes, Grid_Data& grid, int row,
               bool copied)
{
    if (!grid.Is_Data_Row(row) || !Paste_Allowed(clipboard, texts, boxes, grid, copied))
        return;
    // The question is asked only for a row in use; No stops before any cell is written.
    if (Row_In_Use(grid, row) && !boxes.Question(texts[Table_Kit_Text::Row_In_Use]))
        return;
    for (int c = 1; c < grid.Column_Count(); ++c)
        grid.Set_Cell(c, row, clipboard.Cells[c - 1]);
    grid.Notify_Changed(row, row);
}

void Paste_Row_Check_Box(const Row_Clipboard& clipboard, const Text_Table& texts, Message_Box& boxes, Grid_Data& grid,
                         int row, bool copied)
{
    if (!grid.Is_Data_Row(row) || !Paste_Allowed(clipboard, texts, boxes, grid, copied))
        return;
    if (Row_In_Use_Untrimmed(grid, row) && !boxes.Question(texts[Table_Kit_Text::Row_In_Use]))
        return;
    // The flags come from the same copy as the cells; cells written by the
    // plain Copy_Row (flags of another width) paste as texts.
    bool flags_match = clipboard.Check_Flags.size() == clipboard.Cells.size();
    // A flagged entry sets the check box, checked only for exactly "Y"; any other entry is written
    // as text.
    for (int c = 1; c < grid.Column_Count(); ++c) {
        const std::string& entry = clipboard.Cells[c - 1];
        if (flags_match && clipboard.Check_Flags[c - 1])
            grid.Set_Checked(c, row, entry == "Y");
        else
            grid.Set_Cell(c, row, entry);
    }
    grid.Notify_Changed(row, row);
}

bool Jump_Next_Cell(bool jump_on, const Grid_Data& grid, Grid_Cell& current, char& key)
{
    if (!jump_on || key != Key_Enter)
        return false;
    // The key is consumed before the position is checked, so Enter on column 0 or the header row
    // is swallowed without moving.
    key = No_Key;
    int display = grid.Real_To_Display(current.Column);
    if (display <= 0 || current.Row <= 0)
        return true;
    // Visible_Column_Count includes display column 0, so with 5 visible columns displays 1 ... 3
    // step right and display 4 wraps to display 1.
    if (display < grid.Visible_Column_Count() - 1) {
        current.Column = grid.Display_To_Real(display + 1);
    } else {
        current.Column = grid.Display_To_Real(1);
        // After row R the jump wraps back to row 1.
        current.Row = current.Row < grid.Row_Count() ? current.Row + 1 : 1;
    }
    return true;
}

bool Auto_Size_Wanted(bool auto_size_on, int row)
{
    return auto_size_on && row == 0;
}
