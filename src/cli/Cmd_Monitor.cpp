// cs48210 monitor CONF_DIR --seconds S [--csv FILE] [--format text|json]:
// polls every enabled read rule of a configuration at its Poll Time for S
// seconds, reads only, as the Modbus dialog's monitor does; with --csv
// records one line per poll (see Monitor_Report.h). Then prints per rule
// its counts and last result (JSON Lines with --format json) and the
// summary. Exit 0 when every poll was answered with values, 1 when one was
// not (or no rule was polled), 2 for a usage error or a rules file that
// cannot be read.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "cli/Cli_Args.h"
#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "compiler/Bank_Images.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "monitor/Monitor_Report.h"
#include "monitor/Monitor_Texts.h"
#include "platform/Json_Output.h"
#include "platform/Whole_Number.h"
#include "probe/Probe_Report.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

// The upper bound for --seconds: 7 × 24 × 3600 = 604800 seconds, one week.
constexpr int Max_Seconds = 7 * 24 * 3600;

// Filled by Parse_One; seconds stays 0 until --seconds is given, because every value that is given
// but out of range is rejected there.
struct Monitor_Args {
    std::filesystem::path conf_dir;
    int seconds = 0;
    std::optional<std::filesystem::path> csv;
    bool json = false;
};

// Handles args[i] and returns 0 or the usage error's exit code; an argument that is none of the
// three options is passed to Take_Conf_Dir as the configuration folder.
int Parse_One(const std::vector<std::string>& args, std::size_t& i, Monitor_Args& parsed)
{
    const std::string& arg = args[i];
    if (arg == "--seconds") {
        std::optional<std::string> value = Option_Value(args, i);
        // A missing value becomes -1, so it fails the range check below with the same message as
        // "--seconds 0" or a value above Max_Seconds.
        parsed.seconds = value ? Number_Or_Minus_One(*value) : -1;
        if (parsed.seconds < 1 || parsed.seconds > Max_Seconds)
            return Usage_Error("--seconds needs a whole number from 1 to " + std::to_string(Max_Seconds));
    } else if (arg == "--csv") {
        std::optional<std::string> value = Option_Value(args, i);
        if (!value || value->empty())
            return Usage_Error("--csv needs the FILE to record to");
        parsed.csv = *value;
    } else if (arg == "--format") {
        return Parse_Format(args, i, parsed.json);
    } else {
        return Take_Conf_Dir(arg, parsed.conf_dir);
    }
    return 0;
}

int Parse_Monitor_Args(const std::vector<std::string>& args, Monitor_Args& parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i)
        if (int usage = Parse_One(args, i, parsed); usage != 0)
            return usage;
    if (parsed.conf_dir.empty())
        return Usage_Error("monitor needs the CONF_DIR whose read rules to poll");
    // Only reached with 0 when --seconds never appeared, since Parse_One already refused any value
    // outside 1 to Max_Seconds.
    if (parsed.seconds == 0)
        return Usage_Error("monitor needs --seconds S: how long to poll");
    return Require_Conf_Folder(parsed.conf_dir);
}

// Ctrl+C and a termination end the run early, as its time does.
volatile std::sig_atomic_t interrupted = 0;
// The handler only sets a std::sig_atomic_t flag, which is all a signal handler may portably
// touch; the waiting loop reads it.
extern "C" void Note_Interrupt(int)
{
    interrupted = 1;
}

// Installs the handlers only for the run, then checks every 20 ms for an interrupt, the deadline
// or a monitor that has stopped on its own. It stops the monitor before restoring the default
// handlers, so a Ctrl+C after this point ends the process as usual.
void Run_Until_End_Or_Interrupt(Live_Monitor& monitor, int seconds)
{
    std::signal(SIGINT, Note_Interrupt);
    std::signal(SIGTERM, Note_Interrupt);
    // Computed later than options.End in Run_Monitor from the same seconds, so the monitor's own
    // end usually comes first.
    const Probe_Clock::time_point end = Probe_Clock::now() + std::chrono::seconds(seconds);
    while (!interrupted && Probe_Clock::now() < end && monitor.Running())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    monitor.Stop();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

// Sums each rule's counters into 64-bit totals; "rules" is the number of rule states, including
// rules never polled.
Json Summary_Json(const std::vector<Rule_Status>& states)
{
    std::uint64_t polls = 0, answers = 0, exceptions = 0, timeouts = 0, failures = 0;
    for (const Rule_Status& status : states) {
        polls += status.Polls;
        answers += status.Answers;
        exceptions += status.Exceptions;
        timeouts += status.Timeouts;
        failures += status.Failures;
    }
    return {{"rules", states.size()}, {"polls", polls},         {"answers", answers},
            {"exceptions", exceptions}, {"timeouts", timeouts}, {"failures", failures}};
}

void Print_Rules(const Live_Monitor& monitor, const Probe_Context& context, const Text_Table& texts, bool json)
{
    // The states are taken once, and states[i] belongs to monitor.Rules()[i] by position.
    const std::vector<Rule_Status> states = monitor.Rule_States();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Monitor_Rule& rule = monitor.Rules()[i];
        const Rule_Status& status = states[i];
        if (!json) {
            std::cout << Visible_Text(Monitor_Rule_Line(rule, status, texts, context.Timeout_Ms)) << "\n";
            continue;
        }
        Json line = {{"rule", Rule_Name(rule.Rule)},
                                  {"slave", Slave_Text(rule.Rule)},
                                  {"poll_ms", rule.Poll_Ms},
                                  {"polls", status.Polls},
                                  {"answers", status.Answers},
                                  {"exceptions", status.Exceptions},
                                  {"timeouts", status.Timeouts},
                                  {"failures", status.Failures},
                                  {"last", status.Polled ? Result_Text(rule.Rule, status.Last, texts, context.Timeout_Ms)
                                                         : ""}};
        // round_trip_ms is added only after at least one poll whose last outcome was Ok or
        // Exception.
        const Probe_Outcome last = status.Last.Outcome;
        if (status.Polled && (last == Probe_Outcome::Ok || last == Probe_Outcome::Exception))
            line["round_trip_ms"] = status.Last.Round_Trip_Ms;
        std::cout << Json_Report(line, Json_Layout{.spaced = false, .decimals = 3});
    }
    if (json)
        std::cout << Json_Report({{"summary", Summary_Json(states)}}, Json_Layout{.spaced = false});
    else
        std::cout << Counts_Text(states, texts) << "\n";
}

// True only when there is at least one rule and every rule was polled and answered every poll. For
// example, rules at 10 of 10 and 0 of 0 give false, and so does an empty list.
bool All_Answered(const std::vector<Rule_Status>& states)
{
    bool any = false;
    for (const Rule_Status& status : states) {
        if (status.Answers != status.Polls || status.Polls == 0)
            return false;
        any = true;
    }
    return any;
}

}   // namespace

int Run_Monitor(const std::vector<std::string>& args)
{
    Monitor_Args parsed;
    if (int usage = Parse_Monitor_Args(args, parsed); usage != 0)
        return usage;
    const Configuration_Files files = Configuration_Files_In(parsed.conf_dir);
    Text_Table texts;
    Load_Default_Texts(texts);
    Modbus_Access_Table table;
    // A rules file that cannot be read returns its exit code unchanged, before any network access.
    if (int unreadable = Read_Modbus_Rules(parsed.conf_dir, table); unreadable != 0)
        return unreadable;
    Probe_Context context = Read_Probe_Context(files.ParGen, files.IEC61850_Variables);
    // A problem with the context is only a warning; the run goes on with whatever context was
    // read.
    if (!context.Problem.empty())
        std::cerr << "cs48210: warning: " << context.Problem << "\n";
    std::vector<Monitor_Rule> rules = Monitor_Rules_Of(table.Read, context.Variables, texts);
    if (rules.empty()) {
        std::cerr << "cs48210: " << texts[Monitor_Text::No_Rules] << "\n";
        return 1;
    }
    Csv_Recording recording;
    if (parsed.csv) {
        // The CSV is opened before the monitor starts, so a file that cannot be created ends the
        // run with 2 before any poll is sent.
        if (Write_Result opened = recording.Open(*parsed.csv, Monitor_Csv_Header(context.Variables)); !opened) {
            std::cerr << "cs48210: " << Fill_Text(texts[Monitor_Text::Record_Failed], {parsed.csv->string(), opened.reason})
                      << "\n";
            return 2;
        }
    }
    Monitor_Options options;
    options.Timeout_Ms = context.Timeout_Ms;
    options.End = Probe_Clock::now() + std::chrono::seconds(parsed.seconds);
    const std::size_t variable_count = context.Variables.size();
    // The rules are moved into the monitor, so the callback indexes the monitor's own list through
    // this pointer. The pointer is set right after construction and before Start, so no poll can
    // see it null.
    const std::vector<Monitor_Rule>* polled = nullptr;
    Live_Monitor monitor(std::move(rules), context.Variables, options, [&](const Monitor_Poll& poll) {
        if (recording.Is_Open())
            recording.Append(Monitor_Csv_Record((*polled)[poll.Rule], poll, variable_count, texts, context.Timeout_Ms));
    });
    polled = &monitor.Rules();
    monitor.Start();
    Run_Until_End_Or_Interrupt(monitor, parsed.seconds);
    if (recording.Is_Open()) {
        // A failed finish returns 2 without printing the rule lines or the summary.
        if (Write_Result finished = recording.Finish(); !finished) {
            std::cerr << "cs48210: "
                      << Fill_Text(texts[Monitor_Text::Record_Failed], {parsed.csv->string(), finished.reason}) << "\n";
            return 2;
        }
    }
    Print_Rules(monitor, context, texts, parsed.json);
    // The states are read again after the monitor has stopped, so the exit code matches the counts
    // just printed.
    return All_Answered(monitor.Rule_States()) ? 0 : 1;
}
