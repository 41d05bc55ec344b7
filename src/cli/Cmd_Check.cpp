// cs48210 check CONF_DIR: reads each file of a configuration exactly as its
// dialog would and runs the dialog's checks, printing one line per file:
// "NAME: OK", "NAME: " followed by the message the dialog would show for the
// first fault, or "NAME: not readable: REASON". The exit code is the worst
// of the files: 0 all pass, 1 a fault was found, 2 a file is not readable.
// Each file has one checker in the list below.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "cli/Cli_Commands.h"
#include "localisation/Lang_Text.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "table_kit/Number_Helpers.h"
#include "tables/IEC61850_Variables_Table.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

constexpr int Check_Passed = 0;
constexpr int Check_Fault = 1;
constexpr int Check_Not_Readable = 2;

struct Check_Line {
    int exit_code = Check_Passed;
    std::string line;
};

using File_Checker = Check_Line (*)(const std::filesystem::path& conf_dir, const Text_Table& texts);

Check_Line Check_ParGen(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    const std::string name(ParGen_File_Name);
    ParGen_Read_Result read = Read_ParGen_File(conf_dir / ParGen_File_Name);
    if (read.Unreadable())
        return {Check_Not_Readable, ParGen_Not_Readable_Message(name, read.load.reason)};
    if (std::optional<int> fault = Controllo_Dati(read.values))
        return {Check_Fault, name + ": " + texts[*fault]};
    return {Check_Passed, name + ": OK"};
}

Check_Line Not_Readable(const std::string& name, const std::string& reason)
{
    return {Check_Not_Readable, name + ": not readable: " + reason};
}

Check_Line Fault_Or_Ok(const std::string& name, const std::optional<std::string>& fault)
{
    if (fault)
        return {Check_Fault, name + ": " + *fault};
    return {Check_Passed, name + ": OK"};
}

Check_Line Check_IEC61850_Variables(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    const std::string name = "IEC61850_Variables.xml";
    Grid_Data grid = Make_IEC61850_Variables_Grid();
    grid.Init_Rows();
    Table_File_State file_state;
    Table_Load loaded = Load_IEC61850_Variables_File(conf_dir / name, grid, file_state);
    if (file_state.Unreadable)
        return Not_Readable(name, loaded.Xml.reason);
    return Fault_Or_Ok(name, IEC61850_Variables_Fault(grid, texts, Get_Decimal_Separator()));
}

Check_Line Check_ModbusTCPM_SetAccess(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    const std::string name = "ModbusTCPM_SetAccess.xml";
    Modbus_Access_Table table;
    table.Init_Rows();
    Table_File_State file_state;
    Modbus_Load loaded = Load_ModbusTCPM_SetAccess(table, conf_dir / name, file_state);
    if (loaded.Found && !loaded.Readable)
        return Not_Readable(name, loaded.Reason);
    return Fault_Or_Ok(name, table.Controllo_dati(texts));
}

// One checker per file of a configuration, in the order the steps edit them.
const std::vector<File_Checker>& File_Checkers()
{
    static const std::vector<File_Checker> checkers = {
        Check_ParGen,
        Check_IEC61850_Variables,
        Check_ModbusTCPM_SetAccess,
    };
    return checkers;
}

} // namespace

int Run_Check(const std::vector<std::string>& args)
{
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return Usage_Error("check needs exactly one CONF_DIR");
    std::filesystem::path conf_dir = args[0];
    std::error_code error;
    if (!std::filesystem::is_directory(conf_dir, error))
        return Usage_Error("'" + args[0] + "' is not a configuration folder");
    Text_Table texts;
    Load_Default_Texts(texts);
    int worst = Check_Passed;
    for (File_Checker checker : File_Checkers()) {
        Check_Line result = checker(conf_dir, texts);
        std::cout << result.line << "\n";
        worst = std::max(worst, result.exit_code);
    }
    return worst;
}
