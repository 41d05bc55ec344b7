// The grid's cells, its displayed/real column mapping, the first state of
// every showing and the end-of-table rule.
#include "table_kit/Grid_Data.h"

#include <charconv>

#include "platform/Text_Compare.h"

Grid_Column Make_Column(int header, int hint, Editor_Kind editor, int width, std::optional<Rgb> colour,
                        std::string attribute)
{
    Grid_Column column;
    column.Header_Text = header;
    column.Hint_Text = hint;
    column.Editor = editor;
    column.Width = width;
    column.Colour = colour;
    column.Centred = editor == Editor_Kind::Data_Check_Box || editor == Editor_Kind::Check_Box;
    column.Attribute = std::move(attribute);
    return column;
}

Grid_Data::Grid_Data(std::vector<Grid_Column> columns, int data_rows)
    : columns_(std::move(columns)), rows_(data_rows < 0 ? 0 : data_rows)
{
    cells_.resize(static_cast<std::size_t>(rows_) * columns_.size());
    for (int c = 0; c < Column_Count(); ++c)
        if (columns_[c].Editor == Editor_Kind::Check_Box)
            for (int r = 1; r <= rows_; ++r)
                cells_[Index(c, r)].has_check_box = true;
    if (!columns_.empty())
        for (int r = 1; r <= rows_; ++r)
            cells_[Index(0, r)].text = std::to_string(r);
}

int Grid_Data::Visible_Column_Count() const
{
    int count = 0;
    for (const Grid_Column& column : columns_)
        count += column.Hidden ? 0 : 1;
    return count;
}

const Grid_Column& Grid_Data::Column(int column) const
{
    if (column < 0 || column >= Column_Count())
        throw std::out_of_range("grid column " + std::to_string(column));
    return columns_[column];
}

int Grid_Data::Display_To_Real(int display) const
{
    int seen = 0;
    for (int c = 0; c < Column_Count(); ++c) {
        if (columns_[c].Hidden)
            continue;
        if (seen == display)
            return c;
        ++seen;
    }
    return -1;
}

int Grid_Data::Real_To_Display(int column) const
{
    if (column < 0 || column >= Column_Count() || columns_[column].Hidden)
        return -1;
    int display = 0;
    for (int c = 0; c < column; ++c)
        display += columns_[c].Hidden ? 0 : 1;
    return display;
}

void Grid_Data::Throw_No_Cell(int column, int row)
{
    throw std::out_of_range("grid cell (" + std::to_string(column) + ", " + std::to_string(row) + ")");
}

bool Grid_Data::Has_Check_Box(int column, int row) const
{
    return cells_[Index(column, row)].has_check_box;
}

void Grid_Data::Set_Has_Check_Box(int column, int row, bool has)
{
    Cell_Data& cell = cells_[Index(column, row)];
    Before_Change();
    cell.has_check_box = has;
    if (!has)
        cell.checked = false;
}

bool Grid_Data::Checked(int column, int row) const
{
    const Cell_Data& cell = cells_[Index(column, row)];
    return cell.has_check_box && cell.checked;
}

void Grid_Data::Set_Checked(int column, int row, bool checked)
{
    Cell_Data& cell = cells_[Index(column, row)];
    Before_Change();
    if (cell.has_check_box)
        cell.checked = checked;
}

void Grid_Data::Set_Items(int column, std::vector<std::string> items)
{
    Column(column);   // range check
    columns_[column].Items = std::move(items);
}

namespace {

// A cell takes `text` unless it holds it already: most cells of a grid
// shown again are in their first state still, and are then only read.
void Set_Text(std::string& cell, std::string_view text)
{
    if (cell != text)
        cell.assign(text.data(), text.size());
}

// Column 0's text of a row, written into `buffer`.
std::string_view Row_Number_Text(char (&buffer)[16], int row)
{
    return std::string_view(buffer, std::to_chars(buffer, buffer + sizeof buffer, row).ptr);
}

// The first state of the cell of column c in a row numbered `number`.
void Reset_Cell(Grid_Data::Cell_Data& cell, std::size_t c, std::string_view number)
{
    cell.checked = cell.has_check_box && c == 1;
    if (c == 0)
        Set_Text(cell.text, number);
    else if (c == 1 && !cell.has_check_box)
        Set_Text(cell.text, "Y");
    else if (!cell.text.empty())
        cell.text.clear();
}

} // namespace

void Grid_Data::Init_Rows()
{
    Init_Rows_From(1);
    Notify_All_Changed();
}

// Walks the cells in their storage order: every showing passes over all of
// them, some eighteen thousand in the Modbus dialog.
void Grid_Data::Init_Rows_From(int first_row)
{
    if (first_row < 1 || first_row > rows_ + 1)
        throw std::out_of_range("grid row " + std::to_string(first_row));
    if (first_row > rows_)
        return;
    Before_Change();
    Cell_Data* cell = Row_Cells(first_row);
    char number[16];
    for (int r = first_row; r <= rows_; ++r) {
        const std::string_view number_text = Row_Number_Text(number, r);
        for (std::size_t c = 0; c < columns_.size(); ++c, ++cell)
            Reset_Cell(*cell, c, number_text);
    }
}

// An import writes each cell once.
void Grid_Data::Fill_Row(int row, std::span<const std::optional<std::string_view>> by_column)
{
    if (!Is_Data_Row(row) || by_column.size() > columns_.size())
        Throw_No_Cell(Is_Data_Row(row) ? static_cast<int>(by_column.size()) - 1 : 0, row);
    Before_Change();
    Cell_Data* const cells = Row_Cells(row);
    char number[16];
    const std::string_view number_text = Row_Number_Text(number, row);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        Cell_Data& cell = cells[c];
        if (c < by_column.size() && by_column[c]) {
            cell.checked = cell.has_check_box && c == 1;
            cell.text.assign(by_column[c]->data(), by_column[c]->size());
        } else {
            Reset_Cell(cell, c, number_text);
        }
    }
}

void Grid_Data::Keep_State()
{
    kept_ = Kept::Untouched;
}

// Element by element into the cells kept before, whose texts keep their
// storage where it fits: a dialog's first change after each showing pays
// for the copy.
void Grid_Data::Copy_Kept_State()
{
    kept_cells_ = cells_;
    kept_ = Kept::Copied;
}

void Grid_Data::Notify_Changed(int first_row, int last_row) const
{
    if (!listener_.listener || rows_ == 0)
        return;
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, rows_);
    if (first_row <= last_row)
        listener_.listener(first_row, last_row);
}

namespace {

bool Is_Trimmed_Away(char ch)
{
    return static_cast<unsigned char>(ch) <= ' ';
}

} // namespace

bool Is_Blank(std::string_view text)
{
    for (char ch : text)
        if (!Is_Trimmed_Away(ch))
            return false;
    return true;
}

std::string Trimmed(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && Is_Trimmed_Away(text[first]))
        ++first;
    while (last > first && Is_Trimmed_Away(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

int Used_Row_Count(const Grid_Data& grid, int key_column)
{
    int rows = 0;
    while (rows < grid.Row_Count() && !Is_Blank(grid.Cell(key_column, rows + 1)))
        ++rows;
    return rows;
}

bool Row_Enabled(const Grid_Data& grid, int row)
{
    return Trim(grid.Cell(1, row)) == "Y";
}
