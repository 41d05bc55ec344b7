// Writing and reading grid rows as "row" elements, and the load and save
// steps every table dialog runs around them.
#include "table_kit/Table_File.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/File_Read.h"

pugi::xml_node Begin_Table_Document(pugi::xml_document& doc, const char* table_name)
{
    doc.reset();
    pugi::xml_node table = doc.append_child(table_name);
    doc.append_child(pugi::node_comment).set_value(std::string(Sw_Version_Comment).c_str());
    return table;
}

const std::string& Cell_Attribute_Text(const Grid_Data& grid, int column, int row, std::string& converted)
{
    const Grid_Column& column_def = grid.Columns()[static_cast<std::size_t>(column)];
    static const std::string Yes = "Y", No = "N";
    if (column_def.Editor == Editor_Kind::Check_Box)
        return grid.Checked(column, row) ? Yes : No;
    if (column_def.To_File) {
        converted = column_def.To_File(grid.Cell(column, row));
        return converted;
    }
    return grid.Cell(column, row);
}

// A check box's state, or a column's conversion of the value.
void Set_Converted_Cell(Grid_Data& grid, int column, int row, std::string_view value)
{
    const Grid_Column& column_def = grid.Columns()[static_cast<std::size_t>(column)];
    if (column_def.Editor == Editor_Kind::Check_Box && grid.Has_Check_Box(column, row))
        grid.Set_Checked(column, row, value != "N");
    else if (column_def.From_File)
        grid.Set_Cell(column, row, column_def.From_File(std::string(value)));
    else
        grid.Set_Cell(column, row, value);
}

namespace {

// Reads rows into a grid: its saved columns in column order, and for the row
// at hand the value each one found. The attributes of a row are walked once:
// each is first compared with the column after the one found before it (the
// order the tool writes them in), and only a row written otherwise is
// searched column by column (measured with bench_Modbus_Dialog_Bench:
// without it showing the full Modbus dialog takes 3.1 times the parse of its
// file instead of 2.65, past the 3 allowed). The first attribute of a name counts, as in any
// lookup by name; attributes of no column are ignored.
class Row_Reader {
public:
    explicit Row_Reader(const Grid_Data& grid)
    {
        for (int c = 1; c < grid.Column_Count(); ++c)
            if (const std::string& name = grid.Columns()[static_cast<std::size_t>(c)].Attribute; !name.empty()) {
                columns_.push_back(c);
                names_.push_back(name);
            }
        values_.resize(columns_.size());
    }

    // Fills one row; false (with the attribute's name) when a required one is missing.
    bool Read_Row(pugi::xml_node element, Grid_Data& grid, int row, std::string& missing)
    {
        Collect(element);
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const int c = columns_[i];
            const Grid_Column& column_def = grid.Columns()[static_cast<std::size_t>(c)];
            if (values_[i]) {
                Set_Cell_From_Attribute(grid, c, row, values_[i]);
            } else if (column_def.Required) {
                missing = column_def.Attribute;
                return false;
            } else if (column_def.Missing_Default) {
                Set_Cell_From_Attribute(grid, c, row, *column_def.Missing_Default);
            }
        }
        return true;
    }

    // True once a row read named an attribute twice.
    bool Repeated() const { return repeated_; }

private:
    // A column found twice is a repeated attribute; names of no column, rare
    // in a file the tool wrote, are compared among themselves only when there
    // are any.
    void Collect(pugi::xml_node element)
    {
        std::fill(values_.begin(), values_.end(), nullptr);
        std::size_t expected = 0;
        bool unknown = false;
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::size_t found = Column_Named(attribute.name(), expected);
            if (found == names_.size()) {
                unknown = true;
                continue;
            }
            if (!values_[found])
                values_[found] = attribute.value();
            else
                repeated_ = true;
            expected = found + 1;
        }
        if (unknown && !repeated_ && Has_Repeated_Attribute(element))
            repeated_ = true;
    }

    std::size_t Column_Named(std::string_view name, std::size_t expected) const
    {
        if (expected < names_.size() && name == names_[expected])
            return expected;
        return static_cast<std::size_t>(std::find(names_.begin(), names_.end(), name) - names_.begin());
    }

    std::vector<int> columns_;
    std::vector<std::string_view> names_;   // the columns' attribute names
    std::vector<const char*> values_;
    bool repeated_ = false;
};

} // namespace

void Append_Grid_Rows(pugi::xml_node parent, const Grid_Data& grid, int key_column)
{
    const int rows = Used_Row_Count(grid, key_column);
    std::string converted;
    for (int r = 1; r <= rows; ++r) {
        pugi::xml_node element = parent.append_child("row");
        for (int c = 1; c < grid.Column_Count(); ++c) {
            const std::string& name = grid.Columns()[static_cast<std::size_t>(c)].Attribute;
            if (!name.empty())
                element.append_attribute(name.c_str()).set_value(Cell_Attribute_Text(grid, c, r, converted).c_str());
        }
    }
}

Grid_Read_Result Read_Grid_Rows(pugi::xml_node table, Grid_Data& grid)
{
    Grid_Read_Result result;
    Row_Reader reader(grid);
    int row = 1;
    for (pugi::xml_node child = table.first_child(); child && row <= grid.Row_Count();
         child = child.next_sibling(), ++row) {
        result.Rows_Read = row;
        if (!reader.Read_Row(child, grid, row, result.Missing_Attribute)) {
            result.Stopped = true;
            result.Stop_Row = row;
            break;
        }
    }
    result.Repeated_Attribute = reader.Repeated();
    grid.Notify_Changed(1, result.Rows_Read);
    return result;
}

std::string Not_Readable_Message(const std::filesystem::path& file, const std::string& reason)
{
    return file.string() + ": not readable: " + reason;
}

std::string Not_Written_Message(const std::filesystem::path& file, const std::string& reason)
{
    return file.string() + ": not written: " + reason;
}

namespace {

Table_Load Loaded_Table(Xml_Load_Result xml, const std::filesystem::path& file, Table_File_State& file_state)
{
    Table_Load load;
    load.Xml = std::move(xml);
    file_state.Unreadable = !load.Xml.ok() && load.Xml.status != Xml_Load_Status::Missing;
    if (file_state.Unreadable)
        load.Message = Not_Readable_Message(file, load.Xml.reason);
    return load;
}

// No row of the table that the reading did not reach names an attribute
// twice, and none it read did.
bool Rows_Without_Repeats(const Table_Rows_Read& rows)
{
    if (rows.Read.Repeated_Attribute)
        return false;
    int position = 0;
    for (pugi::xml_node child : rows.Table.children())
        if (++position > rows.Read.Rows_Read && child.type() == pugi::node_element && Has_Repeated_Attribute(child))
            return false;
    return true;
}

} // namespace

Table_Load Load_Table_File(pugi::xml_document& doc, const std::filesystem::path& file, Table_File_State& file_state)
{
    return Loaded_Table(Load_Xml_File(doc, file), file, file_state);
}

Table_Load Load_Table_File(pugi::xml_document& doc, const std::filesystem::path& file, Table_File_State& file_state,
                           const Rows_Checked_By_Reader& rows)
{
    return Loaded_Table(Load_Xml_File(doc, file, rows), file, file_state);
}

// The fault named is the document's first, found as loading finds it, so
// that the message is the one a check at loading gave.
bool Refuse_Repeated_Attribute(Table_Load& load, const pugi::xml_document& doc,
                               std::span<const Table_Rows_Read> tables, const std::filesystem::path& file,
                               Table_File_State& file_state)
{
    if (std::all_of(tables.begin(), tables.end(), Rows_Without_Repeats))
        return false;
    std::optional<std::string> fault = Parsed_Xml_Fault(doc);
    load = Loaded_Table(Xml_Load_Result{Xml_Load_Status::Not_Well_Formed,
                                        fault.value_or("an attribute twice in a row")},
                        file, file_state);
    return true;
}

Table_Load Load_Table_Rows(const std::filesystem::path& file, Grid_Data& grid, Table_File_State& file_state)
{
    pugi::xml_document doc;
    Table_Load load = Load_Table_File(doc, file, file_state, Rows_Checked_By_Reader{});
    if (!load.ok())
        return load;
    const Table_Rows_Read table{First_Node(doc), Read_Grid_Rows(First_Node(doc), grid)};
    if (Refuse_Repeated_Attribute(load, doc, std::span(&table, 1), file, file_state))
        grid.Init_Rows();
    return load;
}

Table_Save Save_Table_File(const pugi::xml_document& doc, const std::filesystem::path& file,
                           Table_File_State& file_state)
{
    Table_Save save;
    if (file_state.Unreadable && !Examine_Path(file).missing()) {
        save.Write = Keep_Backup_Copy(file);
        if (!save.Write.ok) {
            save.Message = Not_Written_Message(file, save.Write.reason);
            return save;
        }
    }
    save.Write = Save_Xml_File(doc, file);
    if (save.Write.ok)
        file_state.Unreadable = false;
    else
        save.Message = Not_Written_Message(file, save.Write.reason);
    return save;
}
