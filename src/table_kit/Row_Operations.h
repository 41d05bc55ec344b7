// The row operations every table dialog shares (delete, insert, copy, paste,
// each in a plain variant and in a variant for grids with real check boxes),
// the Enter-key jump to the next cell and the header double-click rule. They
// act on a Grid_Data and never touch column 0 (the row numbers); hidden
// columns are moved, copied and pasted like the others. The one copied row
// of the whole process is the Row_Clipboard the dialogs share; each grid
// keeps its own copy flag, which the dialog owns, clears at every showing,
// sets on Copy and hands to Paste.
//
// A row outside 1 ... R (no current row) makes every operation do nothing.
// Each operation tells the grid's listener which rows changed.
#pragma once
#include "table_kit/Grid_Data.h"
#include "table_kit/Row_Clipboard.h"

class Message_Box;
class Text_Table;


// Rows row ... R-1 take the row below; row R ends fully empty (Enable too).
void Delete_Row(Grid_Data& grid, int row);
// Rows row ... R-1 move down one (the former row R is lost); the new row is
// empty except its column 1, which is "Y" when set_enable.
void Insert_Row(Grid_Data& grid, int row, bool set_enable);
// The clipboard's Cells become the texts of columns 1 ... C-1, untrimmed;
// its Check_Flags are left alone (only the check-box variant writes them).
void Copy_Row(Row_Clipboard& clipboard, const Grid_Data& grid, int row);
// Refuses with text 1102 when `copied` is false and with 1101 when the cells
// are not exactly C-1 entries wide; asks 1100 when the row is in use (a column
// that is not a data check box holds a text not blank after trimming) and
// stops on No; otherwise column c takes entry c-1.
void Paste_Row(const Row_Clipboard& clipboard, const Text_Table& texts, Message_Box& boxes, Grid_Data& grid, int row,
               bool copied);

// True when a cell of the row that is no check box of either kind holds a
// text not blank after trimming (a fresh row, only enabled, is free).
bool Row_In_Use(const Grid_Data& grid, int row);

// What the end-of-table rule leaves out of a save: the first row whose key
// cell is blank (0 when every row has its key) and how many rows from there
// on are in use, the first blank one included.
struct Rows_Left_Out {
    int First_Blank_Row = 0;
    int Filled_Rows = 0;
};
Rows_Left_Out Rows_Not_Saved(const Grid_Data& grid, int key_column);

// Check-box variants (the TLS grid): a cell with a check box moves, copies
// and pastes its checked state instead of its text.
// Delete: row R's check boxes end checked in column 1 when set_enable,
// unchecked elsewhere; its other cells empty.
void Delete_Row_Check_Box(Grid_Data& grid, int row, bool set_enable);
void Insert_Row_Check_Box(Grid_Data& grid, int row, bool set_enable);
// Entry "Y"/"N" by state and flag true for a check-box cell; the text and
// flag false for any other cell.
void Copy_Row_Check_Box(Row_Clipboard& clipboard, const Grid_Data& grid, int row);
// As Paste_Row, but the in-use test looks at every cell without a check box
// WITHOUT trimming (a cell of blanks is in use), and a flagged entry sets the
// check box: checked only when the entry is exactly "Y".
void Paste_Row_Check_Box(const Row_Clipboard& clipboard, const Text_Table& texts, Message_Box& boxes, Grid_Data& grid,
                         int row, bool copied);

// The current cell of a grid by real column index and row (0 = header).
struct Grid_Cell {
    int Column = 0;
    int Row = 0;
    friend bool operator==(const Grid_Cell&, const Grid_Cell&) = default;
};

inline constexpr char Key_Enter = 13;
inline constexpr char No_Key = 0;

// The Enter key with the option Enable_Jump_Field (`jump_on`): from a data cell, the next
// displayed column of the row, or column 1 of the next row (row 1 after R).
// The key is consumed (set to No_Key) even on a fixed cell. With the option
// off, or any other key, nothing happens. Hidden columns are skipped, since
// the arithmetic runs on displayed columns. Returns true when consumed.
bool Jump_Next_Cell(bool jump_on, const Grid_Data& grid, Grid_Cell& current, char& key);

// The double-click rule: a column is sized to its widest content only when
// the option Enable_Auto_Size (`auto_size_on`) is on and the header (row 0)
// was double-clicked.
bool Auto_Size_Wanted(bool auto_size_on, int row);
