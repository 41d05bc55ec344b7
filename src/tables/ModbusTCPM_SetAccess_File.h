// ModbusTCPM_SetAccess.xml: the table element
// "PROFINET_Master_to_Modbus_TCP_Master" holding the sections "Modbus_Read"
// and "Modbus_Write" (both always written), one "row" per rule down to the
// end of each grid. Reading follows the file's own order: a missing section,
// or a row lacking a required attribute, stops the reading there; what was
// read so far stays in the grids and the user is told the file was not
// readable. Such a file is kept as NAME.bak before the first save over it,
// like a file that is not well-formed, since the save drops what was not read.
#pragma once
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "table_kit/Table_File.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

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
