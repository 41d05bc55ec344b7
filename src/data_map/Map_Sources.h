// The rows the map is drawn from, read from a configuration's files by the
// dialogs' own readers: IEC61850_Variables.xml into the variables grid and
// ModbusTCPM_SetAccess.xml into the read and write grids, exactly as a
// showing of each dialog fills them. A missing file gives no rows.
#pragma once
#include <string>
#include <vector>

#include "data_map/Data_Array_Map.h"
#include "state/Active_Configuration.h"
#include "table_kit/Grid_Data.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

struct Map_Sources {
    Map_Sources();
    Grid_Data Variables;
    Modbus_Access_Table Rules;
};

// Fills the sources from the two files. Returns, for each file that exists
// but cannot be read (not well-formed, or its reading stopped), the message
// its dialog would show ("FILE: not readable: REASON"); the rows read before
// the stop stay, as in the dialog.
// Of `files`, only IEC61850_Variables and ModbusTCPM_SetAccess are read.
std::vector<std::string> Load_Map_Sources(const Configuration_Files& files, Map_Sources& sources);

// The map of the sources' enabled rows.
Data_Array_Map Map_Of(const Map_Sources& sources);
