// The XML file conventions every table file shares. Writing builds the
// document anew: the table element is the first top-level node, the comment
// "SW_VERSION = 1.003" follows it at document level, and each saved grid row
// is one empty element "row" with one attribute per saved column, in column
// order, holding the cell text exactly. Reading takes the first top-level
// node as the table whatever its name, and child i (whatever its name) into
// grid row i+1; each attribute is read on its own, with its column's
// default when missing.
//
// Also here: what a dialog does when its file is not well-formed (tell the
// user which file and why, open with blank rows, keep the file as NAME.bak
// before the first save over it) and when a save fails (tell, keep the old
// file whole).
#pragma once
#include <filesystem>
#include <span>
#include <string>

#include <pugixml.hpp>

#include "platform/Atomic_File.h"
#include "platform/Xml_Doc.h"
#include "table_kit/Grid_Data.h"

// Clears `doc`, appends the table element `table_name` and the version
// comment after it; returns the table element.
pugi::xml_node Begin_Table_Document(pugi::xml_document& doc, const char* table_name);

// Appends to `parent` one "row" per used row (the end-of-table rule on
// `key_column`), each with the attributes of the columns that have one, in
// column order. A Check_Box cell is written "Y" when checked and "N" when
// not (or when it has no check box); a column with To_File writes its
// conversion; every other attribute is the cell text unchanged.
void Append_Grid_Rows(pugi::xml_node parent, const Grid_Data& grid, int key_column);

// One cell as a file holds it, and back: the attribute text of a cell (a
// Check_Box cell "Y" when checked and "N" when not, a column with To_File its
// conversion, any other the cell text; a conversion is kept in `converted`,
// which must live as long as the result is used), and a value read from a
// file (or a column's default) into a cell. Every table file and every other
// form of a table (the CSV exchange) goes through these two.
const std::string& Cell_Attribute_Text(const Grid_Data& grid, int column, int row, std::string& converted);
void Set_Converted_Cell(Grid_Data& grid, int column, int row, std::string_view value);
// Inline: a showing reads every cell of its grids through it; only check
// boxes and converted columns take the call.
inline void Set_Cell_From_Attribute(Grid_Data& grid, int column, int row, std::string_view value)
{
    const Grid_Column& column_def = grid.Columns()[static_cast<std::size_t>(column)];
    if (column_def.Editor == Editor_Kind::Check_Box || column_def.From_File) [[unlikely]]
        Set_Converted_Cell(grid, column, row, value);
    else
        grid.Set_Cell(column, row, value);
}

struct Grid_Read_Result {
    int Rows_Read = 0;              // rows filled (completely or up to the stop)
    bool Stopped = false;           // a Required attribute was missing
    int Stop_Row = 0;               // grid row where reading stopped (1-based)
    std::string Missing_Attribute;  // the attribute that was missing
    bool Repeated_Attribute = false;  // a row read named an attribute twice
};

// Fills grid rows 1, 2, ... from the children of `table` (at most R; further
// children are ignored). Per column with an attribute: present -> the value
// (through From_File when set; "N" unchecks a Check_Box cell, any other value
// checks it); missing -> Missing_Default when set, else the cell stays as
// initialised; missing and Required -> reading stops there (the cells of that
// row read before it stay). Notifies the rows it touched.
Grid_Read_Result Read_Grid_Rows(pugi::xml_node table, Grid_Data& grid);

// Remembers, between a showing and a save, whether the dialog's file existed
// but could not be read, so that it is kept as NAME.bak before being replaced.
struct Table_File_State {
    bool Unreadable = false;
};

// Loads a table file for a showing. Missing file: not ok, no message, the
// grid stays blank. Not well-formed or unreadable: `message` is set (naming
// the file and the reason) and file_state.Unreadable is set.
struct Table_Load {
    Xml_Load_Result Xml;
    std::string Message;   // empty unless the user must be told
    bool ok() const { return Xml.ok(); }
};
Table_Load Load_Table_File(pugi::xml_document& doc, const std::filesystem::path& file,
                           Table_File_State& file_state);
// The same for a reader that reads the rows with Read_Grid_Rows, which
// notices a repeated attribute as it sorts a row's attributes: the rows are
// left out of the check at loading, and the reader ends with
// Refuse_Repeated_Attribute.
Table_Load Load_Table_File(pugi::xml_document& doc, const std::filesystem::path& file,
                           Table_File_State& file_state, const Rows_Checked_By_Reader& rows);

// One table of rows as Read_Grid_Rows left it (a default result for a table
// it never read).
struct Table_Rows_Read {
    pugi::xml_node Table;
    Grid_Read_Result Read;
};

// After the reading of a file loaded with its rows left to the reader: when
// a row read named an attribute twice, or a row the reading did not reach
// (past the grid's rows, after a stop, in a table never read) does, the
// file is refused as Load_Table_File refuses one that is not well-formed
// (`load` not ok with the document's first fault, the message set,
// file_state.Unreadable set). True when refused; the caller then blanks
// what it filled.
bool Refuse_Repeated_Attribute(Table_Load& load, const pugi::xml_document& doc,
                               std::span<const Table_Rows_Read> tables, const std::filesystem::path& file,
                               Table_File_State& file_state);

// A file whose table element (its first top-level node) holds the rows:
// loaded and read into `grid` (freshly initialised) as above; a refused
// file leaves the grid initialised again.
Table_Load Load_Table_Rows(const std::filesystem::path& file, Grid_Data& grid, Table_File_State& file_state);

// Saves the document over `file` atomically. When the file was unreadable
// at the showing, it is first kept as NAME.bak (a failed backup stops the
// save). On failure `message` names the file and the reason, and the old
// file is left whole. On success Unreadable is cleared.
struct Table_Save {
    Write_Result Write;
    std::string Message;
    bool ok() const { return Write.ok; }
};
Table_Save Save_Table_File(const pugi::xml_document& doc, const std::filesystem::path& file,
                           Table_File_State& file_state);

// The texts the two boxes show: "FILE: not readable: REASON" and
// "FILE: not written: REASON".
std::string Not_Readable_Message(const std::filesystem::path& file, const std::string& reason);
std::string Not_Written_Message(const std::filesystem::path& file, const std::string& reason);
