// Writing and reading grid rows as "row" elements, and the load and save
// steps every table dialog runs around them.
#include "table_kit/Table_File.h"

pugi::xml_node Begin_Table_Document(pugi::xml_document& doc, const char* table_name)
{
    doc.reset();
    pugi::xml_node table = doc.append_child(table_name);
    doc.append_child(pugi::node_comment).set_value(std::string(Sw_Version_Comment).c_str());
    return table;
}

namespace {

std::string Attribute_Value(const Grid_Data& grid, int column, int row)
{
    const Grid_Column& spec = grid.Column(column);
    if (spec.Editor == Editor_Kind::Check_Box)
        return grid.Checked(column, row) ? "Y" : "N";
    if (spec.To_File)
        return spec.To_File(grid.Cell(column, row));
    return grid.Cell(column, row);
}

// A value read from the file (or a column's default) into one cell.
void Set_From_File(Grid_Data& grid, int column, int row, const char* value)
{
    const Grid_Column& spec = grid.Column(column);
    if (spec.Editor == Editor_Kind::Check_Box && grid.Has_Check_Box(column, row))
        grid.Set_Checked(column, row, std::string_view(value) != "N");
    else if (spec.From_File)
        grid.Set_Cell(column, row, spec.From_File(value));
    else
        grid.Set_Cell(column, row, value);
}

// The attribute `name` of `element`. Files the tool wrote hold the attributes
// in column order, so the one after the previous find is tried first.
pugi::xml_attribute Find_Attribute(pugi::xml_node element, pugi::xml_attribute& next, const std::string& name)
{
    pugi::xml_attribute found = next && name == next.name() ? next : element.attribute(name.c_str());
    if (found)
        next = found.next_attribute();
    return found;
}

// Fills one row; false (with the attribute's name) when a required one is missing.
bool Read_Row(pugi::xml_node element, Grid_Data& grid, int row, std::string& missing)
{
    pugi::xml_attribute next = element.first_attribute();
    for (int c = 1; c < grid.Column_Count(); ++c) {
        const Grid_Column& spec = grid.Column(c);
        if (spec.Attribute.empty())
            continue;
        if (pugi::xml_attribute attribute = Find_Attribute(element, next, spec.Attribute)) {
            Set_From_File(grid, c, row, attribute.value());
        } else if (spec.Required) {
            missing = spec.Attribute;
            return false;
        } else if (spec.Missing_Default) {
            Set_From_File(grid, c, row, spec.Missing_Default->c_str());
        }
    }
    return true;
}

} // namespace

void Append_Grid_Rows(pugi::xml_node parent, const Grid_Data& grid, int key_column)
{
    int rows = Used_Row_Count(grid, key_column);
    for (int r = 1; r <= rows; ++r) {
        pugi::xml_node element = parent.append_child("row");
        for (int c = 1; c < grid.Column_Count(); ++c) {
            const std::string& name = grid.Column(c).Attribute;
            if (!name.empty())
                element.append_attribute(name.c_str()).set_value(Attribute_Value(grid, c, r).c_str());
        }
    }
}

Grid_Read_Result Read_Grid_Rows(pugi::xml_node table, Grid_Data& grid)
{
    Grid_Read_Result result;
    int row = 1;
    for (pugi::xml_node child = table.first_child(); child && row <= grid.Row_Count();
         child = child.next_sibling(), ++row) {
        result.Rows_Read = row;
        if (!Read_Row(child, grid, row, result.Missing_Attribute)) {
            result.Stopped = true;
            result.Stop_Row = row;
            break;
        }
    }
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

Table_Load Load_Table_File(pugi::xml_document& doc, const std::filesystem::path& file, Table_File_State& file_state)
{
    Table_Load load;
    load.Xml = Load_Xml_File(doc, file);
    file_state.Unreadable = !load.Xml.ok() && load.Xml.status != Xml_Load_Status::Missing;
    if (file_state.Unreadable)
        load.Message = Not_Readable_Message(file, load.Xml.reason);
    return load;
}

Table_Save Save_Table_File(const pugi::xml_document& doc, const std::filesystem::path& file,
                           Table_File_State& file_state)
{
    Table_Save save;
    std::error_code error;
    if (file_state.Unreadable && std::filesystem::exists(file, error)) {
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
