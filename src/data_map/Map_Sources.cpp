// Reading a configuration's rows for the map.
#include "data_map/Map_Sources.h"

#include "data_map/Map_Footprints.h"
#include "tables/IEC61850_Variables_Table.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

// Starts from the grid that Make_IEC61850_Variables_Grid builds, which is the one Load_Map_Sources
// hands to the variables reader.
Map_Sources::Map_Sources() : Variables(Make_IEC61850_Variables_Grid())
{
}

std::vector<std::string> Load_Map_Sources(const Configuration_Files& files, Map_Sources& sources)
{
    const std::filesystem::path& variables_file = files.IEC61850_Variables;
    const std::filesystem::path& rules_file = files.ModbusTCPM_SetAccess;
    std::vector<std::string> problems;
    Table_File_State variables_state;
    Table_Load variables = Load_IEC61850_Variables_File(variables_file, sources.Variables, variables_state);
    // The variables reader reports a problem as a non-empty Message, which is passed on as it
    // stands.
    if (!variables.Message.empty())
        problems.push_back(variables.Message);
    // Init_Rows runs on the rule table before its reader fills it.
    sources.Rules.Init_Rows();
    Table_File_State rules_state;
    Modbus_Load rules = Load_ModbusTCPM_SetAccess(sources.Rules, rules_file, rules_state);
    // A missing rules file (Found false) is not a problem. Only a found file that cannot be read
    // adds its message. Both file states are local and thrown away.
    if (rules.Found && !rules.Readable)
        problems.push_back(Not_Readable_Message(rules_file, rules.Reason));
    return problems;
}

Data_Array_Map Map_Of(const Map_Sources& sources)
{
    // The map always comes from the loaded grids, with nothing from an open dialog.
    return Build_Data_Array_Map(Map_Footprints(sources.Variables, sources.Rules.Read, sources.Rules.Write));
}
