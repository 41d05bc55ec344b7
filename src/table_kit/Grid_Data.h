// The grid of a table dialog as the row operations, the checks and the file
// readers see it: R fixed data rows (1 ... R; row 0 is the header and lives
// only in the view), C columns addressed by their real index (0 ... C-1,
// hidden columns included: they keep their index and their data), one text
// per cell, and for the check-box kind of cell a checked state kept apart
// from the text. Each column carries its description (header and hint text
// indexes, editor kind, drop-down items, width, colour, file attribute), so
// that the Qt model, the delegates and the file reader all work from one
// table per dialog. No Qt here: the core checks and the command line use it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// How a column's cells are shown and edited.
enum class Editor_Kind {
    Row_Number,          // column 0: fixed, shows 1, 2, 3 ...; never edited, never touched by row operations
    Text,                // one-line free text
    Multi_Line_Text,     // free text that may hold line breaks (kept exactly)
    Drop_Down_List,      // one of the column's items only
    Editable_Drop_Down,  // free text, or one of the column's items
    Data_Check_Box,      // the cell text is "Y" or "N"; drawn as a check box, a click toggles the text
    Check_Box,           // the cell carries a real check box whose state is kept apart from its text
};

struct Rgb {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The cell colours the table dialogs share, one per kind of column.
namespace Grid_Colour {
inline constexpr Rgb Orange{255, 216, 176};   // Enable
inline constexpr Rgb Cyan{224, 250, 254};     // identity of a row
inline constexpr Rgb Green{168, 255, 168};    // timing / type
inline constexpr Rgb Yellow{255, 255, 168};   // byte order
inline constexpr Rgb Pink{252, 214, 244};     // place in the data array
inline constexpr Rgb Lilac{213, 213, 255};    // conversion
inline constexpr Rgb White{255, 255, 255};    // free text
} // namespace Grid_Colour

inline constexpr int No_Text = -1;   // "no Lang_Text entry" for a header or a hint

// One column of a grid. Everything is plain data; a dialog writes one table of
// these in its core file and hands it to Grid_Data.
struct Grid_Column {
    int Header_Text = No_Text;   // Lang_Text index of the header cell (row 0)
    int Hint_Text = No_Text;     // Lang_Text index of the header hint; No_Text: no hint
    Editor_Kind Editor = Editor_Kind::Text;
    std::vector<std::string> Items;   // drop-down items, in order
    int Width = 64;                   // pixels
    std::optional<Rgb> Colour;        // cell background; none: the view's own
    bool Centred = false;             // cell text (or check box) centred
    bool Hidden = false;              // not displayed; keeps its index and data

    // The file attribute of this column (empty: the column is not saved).
    std::string Attribute;
    // Text a cell takes when its attribute is missing on reading; none: the
    // cell stays as initialised. For a Check_Box column the default is read
    // like a file value ("N" unchecks, anything else checks).
    std::optional<std::string> Missing_Default;
    // A missing attribute stops the reading of the file there (see
    // Read_Grid_Rows); used by files whose readers demand the attribute.
    bool Required = false;
    // Optional conversions between the cell text and the attribute value
    // (for a column saved as something else than its text); none: the text
    // is written and read exactly as it stands.
    std::function<std::string(const std::string& cell)> To_File;
    std::function<std::string(const std::string& attribute)> From_File;
};

// One column in a line: header and hint indexes, editor, width, colour and
// attribute (empty: not saved). A data check box and a check box are
// centred. Set the other fields (Items, Hidden, Missing_Default, Required,
// conversions) on the result. (Designated initialisers of Grid_Column would
// warn under -Wextra about the fields left out.)
Grid_Column Make_Column(int header, int hint, Editor_Kind editor, int width, std::optional<Rgb> colour,
                        std::string attribute);

class Grid_Data {
public:
    // `columns` includes column 0 (the row numbers). Every cell of a
    // Check_Box column gets a check box. Column 0 holds the row numbers, the
    // other cells start empty; every showing calls Init_Rows.
    Grid_Data(std::vector<Grid_Column> columns, int data_rows);

    int Row_Count() const { return rows_; }                                     // R
    int Column_Count() const { return static_cast<int>(columns_.size()); }       // C, hidden included
    int Visible_Column_Count() const;                                            // displayed columns, column 0 included
    const Grid_Column& Column(int column) const;
    const std::vector<Grid_Column>& Columns() const { return columns_; }

    // Displayed position d (0 ... Visible_Column_Count()-1) and real index c.
    // Display_To_Real gives -1 and Real_To_Display gives -1 (hidden column)
    // when there is no such column.
    int Display_To_Real(int display) const;
    int Real_To_Display(int column) const;

    // Cell access by (real column, row), row 1 ... R. Anything else throws
    // std::out_of_range: callers check rows that come from the user first
    // (see Is_Data_Row).
    const std::string& Cell(int column, int row) const { return cells_[Index(column, row)].text; }
    // Inline: a showing writes every cell of the grid, the file reader and
    // the CSV exchange one by one.
    void Set_Cell(int column, int row, std::string_view text)
    {
        std::string& cell = cells_[Index(column, row)].text;
        Before_Change();
        cell.assign(text.data(), text.size());   // keeps the cell's storage when it fits
    }
    bool Has_Check_Box(int column, int row) const;
    void Set_Has_Check_Box(int column, int row, bool has);
    // False for a cell without a check box.
    bool Checked(int column, int row) const;
    void Set_Checked(int column, int row, bool checked);

    bool Is_Data_Row(int row) const { return row >= 1 && row <= rows_; }

    // Replaces a column's drop-down items (the Modbus Position lists are
    // refilled at each showing).
    void Set_Items(int column, std::vector<std::string> items);

    // Every showing starts here: column 0 holds the row number, column 1 is
    // enabled ("Y", or a checked box in a Check_Box column) and every other
    // cell is empty (check boxes unchecked). Notifies all rows.
    void Init_Rows();
    // The same for rows first_row ... R only (first_row 1 ... R+1; R+1:
    // none, and no change; anything else throws std::out_of_range), without
    // notifying: an import that filled the rows before with Fill_Row
    // touches every cell once.
    void Init_Rows_From(int first_row);
    // One row at once: column c takes the text by_column[c] where one is
    // given, and its first state (as Init_Rows leaves it) where none is or
    // the span ends before it; check box states take their first state
    // (Set_Checked sets them after). The same as Init_Rows followed by
    // Set_Cell for each text, in one pass over the row's cells. Does not
    // notify. A row outside the grid or more texts than columns throw
    // std::out_of_range.
    void Fill_Row(int row, std::span<const std::optional<std::string_view>> by_column);

    // Tells the listener (the Qt model) that rows first ... last changed.
    // Set_Cell and Set_Checked do NOT notify, so that bulk changes (loading
    // a file, a row operation) cost one notification: whoever changes cells
    // outside the row operations and the file reader calls Notify_Changed.
    // `on_destroyed` runs when this grid object ends, so that a model that
    // outlives it (widgets are deleted after their dialog's members) stops
    // reading it.
    using Change_Listener = std::function<void(int first_row, int last_row)>;
    void Set_Change_Listener(Change_Listener listener, std::function<void()> on_destroyed = {})
    {
        listener_.listener = std::move(listener);
        listener_.on_destroyed = std::move(on_destroyed);
    }
    void Notify_Changed(int first_row, int last_row) const;
    void Notify_All_Changed() const { Notify_Changed(1, rows_); }

    // One cell: its text and, for the check-box kind, its state.
    struct Cell_Data {
        std::string text;
        bool has_check_box = false;
        bool checked = false;
        friend bool operator==(const Cell_Data&, const Cell_Data&) = default;
    };
    // A copy of every cell (compare with ==).
    std::vector<Cell_Data> Contents() const { return cells_; }
    // Every cell without a copy, row-major from row 1 (snapshots read it).
    const std::vector<Cell_Data>& Cells() const { return cells_; }

    // The state a showing loaded, kept so that the dialog can tell later
    // whether anything differs from it and its undo history can start from
    // it. Keeping costs nothing at the showing: the cells are copied just
    // before the first change after Keep_State (any Set_* or Init_Rows),
    // once, when the user is already at work.
    void Keep_State();
    // Nothing kept any more (a showing is about to reload the grid).
    void Drop_Kept_State() { kept_ = Kept::None; }
    bool Has_Kept_State() const { return kept_ != Kept::None; }
    // Not one change since Keep_State (not even one undone by hand).
    bool Untouched_Since_Kept() const { return kept_ == Kept::Untouched; }
    // A cell text, a check box or its state differs from the kept state; an
    // edit undone by hand back to the kept text is no difference. False
    // when nothing is kept.
    bool Differs_From_Kept() const { return kept_ == Kept::Copied && kept_cells_ != cells_; }
    // The kept cells, row-major from row 1 (the present ones while
    // untouched); only while a state is kept.
    const std::vector<Cell_Data>& Kept_Cells() const { return kept_ == Kept::Copied ? kept_cells_ : cells_; }

private:
    // Inline: the checks, the map and the file writer read every cell.
    std::size_t Index(int column, int row) const
    {
        if (column < 0 || column >= Column_Count() || row < 1 || row > rows_) [[unlikely]]
            Throw_No_Cell(column, row);
        return static_cast<std::size_t>(row - 1) * columns_.size() + static_cast<std::size_t>(column);
    }
    [[noreturn]] static void Throw_No_Cell(int column, int row);
    Cell_Data* Row_Cells(int row) { return cells_.data() + static_cast<std::size_t>(row - 1) * columns_.size(); }
    // Every change of a cell passes here first.
    void Before_Change()
    {
        if (kept_ == Kept::Untouched) [[unlikely]]
            Copy_Kept_State();
    }
    void Copy_Kept_State();

    std::vector<Grid_Column> columns_;
    int rows_ = 0;
    // A listener belongs to one grid object: a copy or a moved-to grid starts
    // without one, so a model never hears about cells it does not show.
    struct Listener_Slot {
        Change_Listener listener;
        std::function<void()> on_destroyed;
        Listener_Slot() = default;
        ~Listener_Slot()
        {
            if (on_destroyed)
                on_destroyed();
        }
        Listener_Slot(const Listener_Slot&) {}
        Listener_Slot(Listener_Slot&&) noexcept {}
        Listener_Slot& operator=(const Listener_Slot&) { return *this; }
        Listener_Slot& operator=(Listener_Slot&&) noexcept { return *this; }
    };

    std::vector<Cell_Data> cells_;   // row-major, rows 1 ... R
    // None: no state kept; Untouched: the kept state is cells_ itself;
    // Copied: it is kept_cells_, copied before the first change.
    enum class Kept { None, Untouched, Copied };
    Kept kept_ = Kept::None;
    std::vector<Cell_Data> kept_cells_;
    Listener_Slot listener_;
};

// Trimming drops leading and trailing characters up to and including the
// space (control characters, tabs, line breaks, blanks), as the tool always
// has. A text is blank when nothing is left: the "blank after trimming" of
// the end-of-table rule and of the checks.
bool Is_Blank(std::string_view text);
std::string Trimmed(std::string_view text);

// The end-of-table rule: the number of rows that count, walking from row 1
// and stopping at the first row whose key cell is blank after trimming.
// Checking and saving look only at rows 1 ... this number.
int Used_Row_Count(const Grid_Data& grid, int key_column);

// True when the row's Enable cell (column 1), trimmed, is exactly "Y": the
// rows Check_Data checks in the data-check-box grids.
bool Row_Enabled(const Grid_Data& grid, int row);
