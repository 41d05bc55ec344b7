// Reading and writing ModbusTCPM_SetAccess.xml section by section.
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

// Reads one section into its grid; the reason it stopped, or empty.
std::string Read_Section(pugi::xml_node root, Modbus_Page page, Grid_Data& grid)
{
    const char* name = Modbus_Section_Name(page);
    pugi::xml_node section = root.child(name);
    if (!section)
        return std::string("the element ") + name + " is missing";
    Grid_Read_Result read = Read_Grid_Rows(section, grid);
    if (!read.Stopped)
        return {};
    return "row " + std::to_string(read.Stop_Row) + " of " + name + " lacks the attribute "
           + read.Missing_Attribute;
}

}   // namespace

Modbus_Load Load_ModbusTCPM_SetAccess(Modbus_Access_Table& table, const std::filesystem::path& file,
                                      Table_File_State& file_state)
{
    Modbus_Load result;
    pugi::xml_document doc;
    Table_Load loaded = Load_Table_File(doc, file, file_state);
    result.Found = loaded.Xml.status != Xml_Load_Status::Missing;
    if (!loaded.ok()) {
        result.Readable = !result.Found;
        result.Reason = result.Found ? loaded.Xml.reason : std::string();
        result.Message = loaded.Message;
        return result;
    }
    pugi::xml_node root = First_Node(doc);
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write}) {
        result.Reason = Read_Section(root, page, table.Grid(page));
        if (!result.Reason.empty()) {
            result.Readable = false;
            result.Message = Not_Readable_Message(file, result.Reason);
            file_state.Unreadable = true;
            break;
        }
    }
    return result;
}

void Build_ModbusTCPM_SetAccess(const Modbus_Access_Table& table, pugi::xml_document& doc)
{
    pugi::xml_node root = Begin_Table_Document(doc, Modbus_Table_Name);
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write})
        Append_Grid_Rows(root.append_child(Modbus_Section_Name(page)), table.Grid(page), Col_IP_Address);
}

Table_Save Save_ModbusTCPM_SetAccess(const Modbus_Access_Table& table, const std::filesystem::path& file,
                                     Table_File_State& file_state)
{
    pugi::xml_document doc;
    Build_ModbusTCPM_SetAccess(table, doc);
    return Save_Table_File(doc, file, file_state);
}
