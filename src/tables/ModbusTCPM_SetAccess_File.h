// ModbusTCPM_SetAccess.xml: the table element
// "PROFINET_Master_to_Modbus_TCP_Master" holding the sections "Modbus_Read"
// and "Modbus_Write" (both always written), one "row" per rule down to the
// end of each grid. Reading follows the file's own order: a missing section,
// or a row lacking a required attribute, stops the reading there; what was
// read so far stays in the grids and the user is told the file was not
// readable. Such a file is kept as NAME.bak before the first save over it,
// like a file that is not well-formed, since the save drops what was not read.
// The names the file defines are spelled here once; every reader and writer
// of the file (the dialog's column tables, the compiler, the checks, the
// exchange) takes them from here.
#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "table_kit/Table_File.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

inline constexpr const char* ModbusTCPM_SetAccess_File_Name = "ModbusTCPM_SetAccess.xml";
inline constexpr const char* ModbusTCPM_SetAccess_Root_Name = "PROFINET_Master_to_Modbus_TCP_Master";

// The sections, in the order read and written: the read rules, then the
// write rules.
inline constexpr const char* Modbus_Read_Section_Name = "Modbus_Read";
inline constexpr const char* Modbus_Write_Section_Name = "Modbus_Write";
inline constexpr const char* Modbus_Section_Names[] = {Modbus_Read_Section_Name, Modbus_Write_Section_Name};

inline const char* Modbus_Section_Name(Modbus_Page page)
{
    return page == Modbus_Page::Read ? Modbus_Read_Section_Name : Modbus_Write_Section_Name;
}

// The attributes of a rule row, both kinds together: a read row has all but
// OnChange and OnCMD, a write row all but Index_Topic, each in this order.
namespace Modbus_Rule_Attribute {
enum : std::size_t {
    Enable, IP_Address, Port, Slave_ID, Type, Address, NPoint, PollTime, OnChange, OnCMD, MaxError, Position, Bit,
    Swap, SwapWord, Index_Topic, Mnemonic, Count
};
} // namespace Modbus_Rule_Attribute

inline constexpr std::array<std::string_view, Modbus_Rule_Attribute::Count> Modbus_Rule_Attribute_Names = {
    "Enable", "IP_Address", "Port", "Slave_ID", "Type", "Address", "NPoint", "PollTime", "OnChange",
    "OnCMD", "MaxError", "Position", "Bit", "Swap", "SwapWord", "Index_Topic", "Mnemonic"};

struct Modbus_Load {
    bool Found = false;     // the file exists
    bool Readable = true;   // well-formed, and read to its end
    std::string Reason;     // why not readable
    std::string Message;    // the error box text, empty unless the user must be told
};

// Fills the grids from the file (they are expected freshly initialised).
Modbus_Load Load_ModbusTCPM_SetAccess(Modbus_Access_Table& table, const std::filesystem::path& file,
                                      Table_File_State& file_state);

// The file's document built from both grids.
void Build_ModbusTCPM_SetAccess(const Modbus_Access_Table& table, pugi::xml_document& doc);

Table_Save Save_ModbusTCPM_SetAccess(const Modbus_Access_Table& table, const std::filesystem::path& file,
                                     Table_File_State& file_state);
