// cs48210 probe CONF_DIR [--read N | --write N | --all] [--timeout MS]
// [--format text|json]: asks the slaves of a configuration's Modbus rules
// once each, as the Modbus dialog's Test buttons do, and prints one line
// per rule (or JSON) and the summary. Only reads are sent: a write rule is
// asked by reading its own target. Without --read or --write every enabled
// rule of both pages is asked. Exit 0 when every rule asked answered with
// values, 1 when one did not (or could not be asked), 2 for a usage error or
// a rules file that cannot be read.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "cli/Cli_Args.h"
#include "cli/Cli_Commands.h"
#include "compiler/Bank_Images.h"
#include "localisation/Lang_Text.h"
#include "platform/Whole_Number.h"
#include "probe/Probe_Report.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

struct Probe_Args {
    std::filesystem::path conf_dir;
    std::optional<Modbus_Page> page;   // one rule only
    int row = 0;
    bool all = false;
    std::optional<int> timeout_ms;
    bool json = false;
};

// The option that already chose the rules asked ("--read", "--write",
// "--all"), or nothing.
std::string Rule_Choice(const Probe_Args& parsed)
{
    if (parsed.page)
        return *parsed.page == Modbus_Page::Read ? "--read" : "--write";
    return parsed.all ? "--all" : "";
}

int Parse_One(const std::vector<std::string>& args, std::size_t& i, Probe_Args& parsed)
{
    const std::string& arg = args[i];
    if (arg == "--read" || arg == "--write") {
        if (std::string other = Rule_Choice(parsed); other == arg)
            return Usage_Error(arg + " is given twice: the probe asks one rule or all of them");
        else if (!other.empty())
            return Usage_Error(other + " and " + arg + " exclude each other: give one of --read, --write and --all");
        std::optional<std::string> value = Option_Value(args, i);
        int row = value ? Number_Or_Minus_One(*value) : -1;
        if (row < 1 || row > Modbus_Rows)
            return Usage_Error(arg + " needs one rule number from 1 to " + std::to_string(Modbus_Rows));
        parsed.page = arg == "--read" ? Modbus_Page::Read : Modbus_Page::Write;
        parsed.row = row;
    } else if (arg == "--all") {
        if (std::string other = Rule_Choice(parsed); !other.empty())
            return Usage_Error(other + " and --all exclude each other: give one of --read, --write and --all");
        parsed.all = true;
    } else if (arg == "--timeout") {
        std::optional<std::string> value = Option_Value(args, i);
        int ms = value ? Number_Or_Minus_One(*value) : -1;
        if (ms < 1 || ms > 100000)
            return Usage_Error("--timeout needs milliseconds from 1 to 100000");
        parsed.timeout_ms = ms;
    } else if (arg == "--format") {
        return Parse_Format(args, i, parsed.json);
    } else {
        return Take_Conf_Dir(arg, parsed.conf_dir);
    }
    return 0;
}

int Parse_Probe_Args(const std::vector<std::string>& args, Probe_Args& parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i)
        if (int usage = Parse_One(args, i, parsed); usage != 0)
            return usage;
    if (parsed.conf_dir.empty())
        return Usage_Error("probe needs the CONF_DIR whose rules to ask");
    return Require_Conf_Folder(parsed.conf_dir);
}

// The rules asked: one row, or every enabled rule of both pages.
std::vector<Probe_Rule> Rules_Asked(const Probe_Args& parsed, const Modbus_Access_Table& table,
                                    const Text_Table& texts)
{
    if (parsed.page)
        return {Probe_Rule_From_Row(*parsed.page, table.Grid(*parsed.page), parsed.row, texts)};
    std::vector<Probe_Rule> rules = Enabled_Probe_Rules(Modbus_Page::Read, table.Read, texts);
    for (Probe_Rule& rule : Enabled_Probe_Rules(Modbus_Page::Write, table.Write, texts))
        rules.push_back(std::move(rule));
    return rules;
}

} // namespace

int Run_Probe_Command(const std::vector<std::string>& args)
{
    Probe_Args parsed;
    if (int usage = Parse_Probe_Args(args, parsed); usage != 0)
        return usage;
    const Configuration_Files files = Configuration_Files_In(parsed.conf_dir);
    Text_Table texts;
    Load_Default_Texts(texts);
    Modbus_Access_Table table;
    if (int unreadable = Read_Modbus_Rules(parsed.conf_dir, table); unreadable != 0)
        return unreadable;
    if (parsed.page && Is_Blank(table.Grid(*parsed.page).Cell(Col_IP_Address, parsed.row))) {
        std::cerr << "cs48210: " << (*parsed.page == Modbus_Page::Read ? "read" : "write") << " rule "
                  << parsed.row << " is empty\n";
        return 2;
    }
    Probe_Context context = Read_Probe_Context(files.ParGen, files.IEC61850_Variables);
    if (!context.Problem.empty())
        std::cerr << "cs48210: warning: " << context.Problem << "\n";
    if (parsed.timeout_ms)
        context.Timeout_Ms = *parsed.timeout_ms;

    const std::vector<Probe_Rule> rules = Rules_Asked(parsed, table, texts);
    Probe_Options options;
    options.Timeout_Ms = context.Timeout_Ms;
    Probe_Stop stop;
    const std::vector<Probe_Result> results = Run_Probe(rules, options, stop);
    if (parsed.json) {
        std::cout << Probe_Json(rules, results, context, texts);
    } else {
        for (std::size_t i = 0; i < rules.size(); ++i)
            std::cout << Probe_Line(rules[i], results[i], context, texts) << "\n";
        std::cout << Summary_Text(Summarise(results), texts) << "\n";
    }
    Probe_Summary summary = Summarise(results);
    return summary.Ok == summary.Rules ? 0 : 1;
}
