/*
 * Small argument-reading helpers that a command's loop calls in turn, sharing its index:
 * Option_Value steps the index onto an option's value, the others check one word or the folder,
 * and each failure goes through Usage_Error, whose 2 the caller returns as its exit code.
 */
#include "cli/Cli_Args.h"

#include <iostream>

#include "cli/Cli_Commands.h"
#include "platform/Visible_Text.h"
#include "state/Active_Configuration.h"
#include "table_kit/Table_File.h"

// With args {"--format"} and i at 0 it returns nothing and leaves i at 0.
std::optional<std::string> Option_Value(const std::vector<std::string>& args, std::size_t& i)
{
    if (i + 1 >= args.size())
        return std::nullopt;
    return args[++i];
}

int Parse_Format(const std::vector<std::string>& args, std::size_t& i, bool& json)
{
    std::optional<std::string> value = Option_Value(args, i);
    if (!value || (*value != "text" && *value != "json"))
        return Usage_Error("--format is text or json");
    json = *value == "json";
    return 0;
}

int Take_Conf_Dir(const std::string& arg, std::filesystem::path& conf_dir)
{
    if (!conf_dir.empty() || arg.empty() || arg[0] == '-')
        return Usage_Error("unexpected argument '" + arg + "'");
    conf_dir = arg;
    return 0;
}

int Require_Conf_Folder(const std::filesystem::path& conf_dir)
{
    std::error_code error;
    if (!std::filesystem::is_directory(conf_dir, error))
        return Usage_Error("'" + conf_dir.string() + "' is not a configuration folder");
    return 0;
}

// Init_Rows runs first, so a missing file leaves the initial rows and returns 0.
int Read_Modbus_Rules(const std::filesystem::path& conf_dir, Modbus_Access_Table& table)
{
    const std::filesystem::path file = Configuration_Files_In(conf_dir).ModbusTCPM_SetAccess;
    table.Init_Rows();
    Table_File_State file_state;
    Modbus_Load loaded = Load_ModbusTCPM_SetAccess(table, file, file_state);
    if (loaded.Found && !loaded.Readable) {
        std::cerr << "cs48210: " << Visible_Text(Not_Readable_Message(file, loaded.Reason)) << "\n";
        return 2;
    }
    return 0;
}
