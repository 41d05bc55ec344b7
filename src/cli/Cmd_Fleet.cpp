// cs48210 fleet check|compile|map|tls|inspect DIR... [--jobs N] [--format
// text|json] [--expiry-days N] [--slave-connections N] [--slave-rate R]:
// the single-configuration command over every configuration in the folders
// given, inside one process on N threads (see fleet/Fleet_Run.h); check
// adds the fleet findings. cs48210 fleet inventory DIR [--out FILE]: a
// first inventory of the configurations, for the user to review. Exit code:
// the worst of the configurations' and the findings' (0, 1, 2).
#include <malloc.h>

#include <ctime>
#include <iostream>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "fleet/Fleet_Inventory.h"
#include "fleet/Fleet_Report.h"
#include "fleet/Fleet_Texts.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/File_Read.h"
#include "platform/Whole_Number.h"

namespace {

struct Fleet_Args {
    Fleet_Run_Options run;
    Fleet_Limits limits;
    std::vector<std::filesystem::path> dirs;
};

// A whole number from `minimum` up, or nothing.
std::optional<int> Count_Argument(const std::string& text, int minimum)
{
    std::optional<std::int32_t> number = Parse_Whole_Number(text);
    if (!number || *number < minimum)
        return std::nullopt;
    return *number;
}

// 0, or the usage error's exit code after printing it.
int Parse_Option(const std::vector<std::string>& args, std::size_t& i, Fleet_Args& parsed)
{
    const std::string& name = args[i];
    if (i + 1 >= args.size())
        return Usage_Error(name + " needs a value");
    const std::string& value = args[++i];
    if (name == "--format") {
        if (value != "text" && value != "json")
            return Usage_Error("--format needs text or json");
        parsed.run.format = value == "json" ? Output_Format::Json : Output_Format::Text;
        return 0;
    }
    std::optional<int> number = Count_Argument(value, name == "--jobs" || name == "--slave-connections" ? 1 : 0);
    if (!number)
        return Usage_Error(name + " needs a whole number, not '" + value + "'");
    if (name == "--jobs")
        parsed.run.jobs = *number;
    else if (name == "--expiry-days")
        parsed.limits.expiry_days = *number;
    else if (name == "--slave-connections")
        parsed.limits.slave_connections = *number;
    else
        parsed.limits.slave_requests_per_second = *number;
    return 0;
}

int Parse_Fleet_Args(const std::vector<std::string>& args, Fleet_Args& parsed)
{
    static const char* const Options[] = {"--format", "--jobs", "--expiry-days", "--slave-connections",
                                          "--slave-rate"};
    parsed.run.jobs = Default_Jobs();
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool known = std::find(std::begin(Options), std::end(Options), args[i]) != std::end(Options);
        if (known) {
            if (int usage = Parse_Option(args, i, parsed); usage != 0)
                return usage;
        } else if (!args[i].empty() && args[i][0] != '-') {
            parsed.dirs.emplace_back(args[i]);
        } else {
            return Usage_Error("fleet: unexpected argument '" + args[i] + "'");
        }
    }
    if (parsed.dirs.empty())
        return Usage_Error("fleet " + args[0] + " needs at least one DIR");
    return 0;
}

// The configurations of the folders given, with a message for each folder
// that is not one; empty after printing why when there is none.
std::vector<Fleet_Configuration> Configurations_Of(const std::vector<std::filesystem::path>& dirs,
                                                   const Text_Table& texts, int& exit_code)
{
    Fleet_Configurations found = Find_Configurations(dirs);
    for (const std::string& problem : found.problems)
        std::cerr << "cs48210: " << Visible_Text(problem) << "\n";
    exit_code = found.problems.empty() ? 0 : 2;
    if (found.found.empty()) {
        std::string where;
        for (const auto& dir : dirs)
            where += (where.empty() ? "" : ", ") + dir.string();
        std::cerr << "cs48210: " << Visible_Text(Fill_Text(texts[Fleet_Text::No_Configurations], {where})) << "\n";
        exit_code = 2;
    }
    return std::move(found.found);
}

void Report_Configuration(const Fleet_Configuration& configuration, const Command_Output& output,
                          const Fleet_Run_Options& options, const Text_Table& texts)
{
    if (options.format == Output_Format::Json) {
        std::cout << Configuration_Json_Line(configuration, options.command, output);
        return;
    }
    std::cout << Configuration_Text_Line(configuration, options.command, output, texts);
    for (const std::string& message : output.messages)
        std::cerr << "cs48210: " << Visible_Text(configuration.name + ": " + message) << "\n";
}

// Each configuration's check builds the dialogs' grids (a few hundred
// kilobytes) and frees them; by default the allocator hands that memory back
// to the system after every configuration and takes it again, page fault by
// page fault, for the next. Keeping it: system time over 1000 configurations
// from 0.2 s to 0.05 s, a third of the run's processor time
// (bench/fleet/fleet_check.sh), for about 1 MB more at the peak.
void Keep_Freed_Memory_For_The_Next_Configuration()
{
    constexpr int Kept_Bytes = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, Kept_Bytes);
    mallopt(M_MMAP_THRESHOLD, Kept_Bytes / 2);
}

int Run_Batch(Fleet_Command command, const std::vector<std::string>& args)
{
    Fleet_Args parsed;
    if (int usage = Parse_Fleet_Args(args, parsed); usage != 0)
        return usage;
    Text_Table texts;
    Load_Default_Texts(texts);
    int folder_exit = 0;
    const std::vector<Fleet_Configuration> configurations = Configurations_Of(parsed.dirs, texts, folder_exit);
    if (configurations.empty())
        return folder_exit;
    parsed.run.command = command;
    parsed.run.gather_facts = command == Fleet_Command::Check;
    parsed.run.now = std::time(nullptr);
    Keep_Freed_Memory_For_The_Next_Configuration();
    const Fleet_Run_Totals totals =
        Run_Fleet(configurations, parsed.run, texts, [&](const Fleet_Configuration& configuration, const Command_Output& output) {
            Report_Configuration(configuration, output, parsed.run, texts);
        });
    const std::vector<Fleet_Finding> findings = Find_Fleet_Findings(totals.facts, parsed.limits, texts);
    const bool json = parsed.run.format == Output_Format::Json;
    for (const Fleet_Finding& finding : findings)
        std::cout << (json ? Finding_Json_Line(finding) : Finding_Text_Line(finding, texts));
    std::cout << (json ? Summary_Json_Line(totals, findings) : Summary_Text_Line(totals, findings, texts));
    return std::max(folder_exit, Fleet_Exit_Code(totals, findings));
}

int Run_Inventory(const std::vector<std::string>& args)
{
    std::filesystem::path dir, out;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size() && !args[i + 1].empty())
            out = args[++i];
        else if (dir.empty() && !args[i].empty() && args[i][0] != '-')
            dir = args[i];
        else
            return Usage_Error("fleet inventory: unexpected argument '" + args[i] + "'");
    }
    if (dir.empty())
        return Usage_Error("fleet inventory needs the DIR of the configurations");
    Text_Table texts;
    Load_Default_Texts(texts);
    int exit_code = 0;
    const std::vector<Fleet_Configuration> configurations = Configurations_Of({dir}, texts, exit_code);
    if (configurations.empty())
        return exit_code;
    const std::vector<Inventory_Row> rows = Inventory_From(configurations, texts);
    if (out.empty()) {
        std::cout << Inventory_Text(rows);
        return exit_code;
    }
    if (!Examine_Path(out).missing()) {
        std::cerr << "cs48210: " << Visible_Text(out.string()) << " exists: a reviewed inventory is never replaced; "
                  << "remove it or name another file\n";
        return 2;
    }
    if (Write_Result written = Write_Inventory_File(out, rows); !written) {
        std::cerr << "cs48210: " << Visible_Text(out.string() + ": " + written.reason) << "\n";
        return 2;
    }
    std::cerr << "cs48210: "
              << Visible_Text(Fill_Text(texts[Fleet_Text::Inventory_Written], {std::to_string(rows.size()), out.string()}))
              << "\n";
    return exit_code;
}

} // namespace

int Run_Fleet_Command(const std::vector<std::string>& args)
{
    if (args.empty())
        return Usage_Error("fleet needs check, compile, map, tls, inspect or inventory");
    if (args[0] == "inventory")
        return Run_Inventory(args);
    for (const Fleet_Command_Name& known : Fleet_Commands)
        if (args[0] == known.name)
            return Run_Batch(known.command, args);
    return Usage_Error("fleet: unknown subcommand '" + args[0] + "'");
}
