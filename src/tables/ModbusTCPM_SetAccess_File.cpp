// Reading and writing ModbusTCPM_SetAccess.xml section by section.
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

// The sections in the order read; the loading is told that their rows are
// left to the reading.
constexpr Modbus_Page Pages[] = {Modbus_Page::Read, Modbus_Page::Write};

// Reads one section into its grid; the reason it stopped, or empty.
std::string Read_Section(Table_Rows_Read& section, const char* name, Grid_Data& grid)
{
    if (!section.Table)
        return std::string("the element ") + name + " is missing";
    section.Read = Read_Grid_Rows(section.Table, grid);
    if (!section.Read.Stopped)
        return {};
    return "row " + std::to_string(section.Read.Stop_Row) + " of " + name + " lacks the attribute "
           + section.Read.Missing_Attribute;
}

// Reads the sections in order until one stops the reading: the reason, or
// empty. A row that names an attribute twice, read or not (in a section
// never reached too), refuses the file as one that is not well-formed:
// `loaded` then says why and the grids are initialised again.
std::string Read_Sections(const pugi::xml_document& doc, Modbus_Access_Table& table, Table_Load& loaded,
                          const std::filesystem::path& file, Table_File_State& file_state)
{
    Table_Rows_Read sections[2];
    std::string reason;
    for (std::size_t i = 0; i < 2; ++i) {
        sections[i].Table = First_Node(doc).child(Modbus_Section_Names[i]);
        if (reason.empty())
            reason = Read_Section(sections[i], Modbus_Section_Names[i], table.Grid(Pages[i]));
    }
    if (!Refuse_Repeated_Attribute(loaded, doc, sections, file, file_state))
        return reason;
    table.Init_Rows();
    return {};
}

}   // namespace

Modbus_Load Load_ModbusTCPM_SetAccess(Modbus_Access_Table& table, const std::filesystem::path& file,
                                      Table_File_State& file_state)
{
    Modbus_Load result;
    pugi::xml_document doc;
    Table_Load loaded = Load_Table_File(doc, file, file_state, Rows_Checked_By_Reader{Modbus_Section_Names});
    result.Found = loaded.Xml.status != Xml_Load_Status::Missing;
    if (loaded.ok())
        result.Reason = Read_Sections(doc, table, loaded, file, file_state);
    if (!loaded.ok()) {
        result.Readable = !result.Found;
        result.Reason = result.Found ? loaded.Xml.reason : std::string();
        result.Message = loaded.Message;
    } else if (!result.Reason.empty()) {
        result.Readable = false;
        result.Message = Not_Readable_Message(file, result.Reason);
        file_state.Unreadable = true;
    }
    return result;
}

void Build_ModbusTCPM_SetAccess(const Modbus_Access_Table& table, pugi::xml_document& doc)
{
    pugi::xml_node root = Begin_Table_Document(doc, ModbusTCPM_SetAccess_Root_Name);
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
