// cs48210 simulate CONF_DIR [--bind ADDRESS] [--map SLAVE_IP=LOCAL_IP ...]
// [--port-offset N] [--values FILE.csv] [--seconds S]
// [--unknown-id-exception] [--format text|json]: plays the slaves of a
// configuration's enabled Modbus rules (see simulator/Modbus_Simulator.h)
// until S seconds have passed, or SIGINT or SIGTERM comes. Prints where
// each slave is served, then every write received as it comes (one line, or
// one JSON object per line), and a summary at the end. Exit 0 after a run,
// 1 when there is nothing to serve or a slave cannot be served (the message
// names it), 2 for a usage error or a file that cannot be read.
#include <csignal>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

#include <arpa/inet.h>

#include "cli/Cli_Args.h"
#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Whole_Number.h"
#include "simulator/Modbus_Simulator.h"
#include "simulator/Simulator_Report.h"
#include "simulator/Simulator_Texts.h"
#include "simulator/Simulator_Values_File.h"
#include "state/Active_Configuration.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

// Ten years of 365 days, 315360000 seconds, is the largest --seconds accepted. It fits an int, and
// it keeps the deadline sum in Wait_For_End far from overflow.
constexpr int Max_Seconds = 10 * 365 * 24 * 3600;

// The parsed command line. An empty seconds means the run lasts until SIGINT or SIGTERM, and an
// empty values path means no CSV file is read.
struct Simulate_Args {
    std::filesystem::path conf_dir;
    Simulator_Options options;
    std::filesystem::path values;
    std::optional<int> seconds;
    bool json = false;
};

// True only when inet_pton takes the text as an IPv4 address, so host names and IPv6 addresses are
// refused.
bool Is_Ipv4(const std::string& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

int Parse_Map(const std::string& value, Simulator_Options& options)
{
    const std::size_t equals = value.find('=');
    const std::string slave_ip = value.substr(0, equals);
    const std::string local_ip = equals == std::string::npos ? "" : value.substr(equals + 1);
    if (!Is_Ipv4(slave_ip) || !Is_Ipv4(local_ip))
        return Usage_Error("--map needs SLAVE_IP=LOCAL_IP, two IPv4 addresses, not '" + value + "'");
    options.Map.emplace_back(slave_ip, local_ip);
    return 0;
}

// Handles args[i] and returns 0 or the exit code of a usage error. Options with a value read it
// through Option_Value, which is given i by reference.
int Parse_One(const std::vector<std::string>& args, std::size_t& i, Simulate_Args& parsed)
{
    const std::string& arg = args[i];
    if (arg == "--bind") {
        std::optional<std::string> value = Option_Value(args, i);
        if (!value || !Is_Ipv4(*value))
            return Usage_Error("--bind needs an IPv4 address of this machine");
        parsed.options.Bind = *value;
    } else if (arg == "--map") {
        std::optional<std::string> value = Option_Value(args, i);
        return value ? Parse_Map(*value, parsed.options) : Usage_Error("--map needs SLAVE_IP=LOCAL_IP");
    } else if (arg == "--port-offset") {
        std::optional<std::string> value = Option_Value(args, i);
        // The fallback -100000 lies outside the accepted range, so a missing value, or one where
        // the fallback is used, fails the check below.
        int offset = value ? Number_Or(*value, -100000) : -100000;
        if (offset < -65535 || offset > 65535)
            return Usage_Error("--port-offset needs a whole number from -65535 to 65535");
        parsed.options.Port_Offset = offset;
    } else if (arg == "--values") {
        std::optional<std::string> value = Option_Value(args, i);
        if (!value)
            return Usage_Error("--values needs a CSV file");
        parsed.values = *value;
    } else if (arg == "--seconds") {
        std::optional<std::string> value = Option_Value(args, i);
        // The fallback -1 is below the minimum of 1, so a missing value is refused by the same
        // range check.
        int seconds = value ? Number_Or_Minus_One(*value) : -1;
        if (seconds < 1 || seconds > Max_Seconds)
            return Usage_Error("--seconds needs whole seconds from 1 to " + std::to_string(Max_Seconds));
        parsed.seconds = seconds;
    } else if (arg == "--unknown-id-exception") {
        parsed.options.Unknown_Unit_Exception = true;
    } else if (arg == "--format") {
        return Parse_Format(args, i, parsed.json);
    } else {
        // Every word not matched above, an unknown option included, goes to Take_Conf_Dir, and its
        // exit code is returned as it stands.
        return Take_Conf_Dir(arg, parsed.conf_dir);
    }
    return 0;
}

// Stops at the first argument that gives a nonzero code. A complete parse still needs CONF_DIR and
// ends with Require_Conf_Folder's result.
int Parse_Simulate_Args(const std::vector<std::string>& args, Simulate_Args& parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i)
        if (int usage = Parse_One(args, i, parsed); usage != 0)
            return usage;
    if (parsed.conf_dir.empty())
        return Usage_Error("simulate needs the CONF_DIR whose slaves to play");
    return Require_Conf_Folder(parsed.conf_dir);
}

// The plan of the folder's rules, or the exit code after saying why not.
std::optional<Simulator_Plan> Read_Plan(const std::filesystem::path& conf_dir, const Text_Table& texts, int& exit_code)
{
    Modbus_Access_Table table;
    // An unreadable rules file leaves no plan, and Read_Modbus_Rules' own exit code is passed on
    // to the caller.
    if (int unreadable = Read_Modbus_Rules(conf_dir, table); unreadable != 0) {
        exit_code = unreadable;
        return std::nullopt;
    }
    Simulator_Plan plan = Plan_Slaves(table.Read, table.Write, texts);
    // Rules the plan leaves out are only warned about. The plan is returned even when it holds no
    // slave.
    for (const std::string& skipped : plan.Skipped_Rules)
        std::cerr << "cs48210: warning: "
                  << Visible_Text(Fill_Text(texts[Simulator_Text::Rule_Left_Out], {skipped})) << "\n";
    return plan;
}

void Print_Served(const Simulator& simulator, const Simulator_Plan& plan, bool json, const Text_Table& texts)
{
    // Output is ordered by endpoint, then by that endpoint's slave keys. A key with no planned
    // slave prints nothing. JSON text gets no newline here, while each text line does.
    for (const Served_Endpoint& endpoint : simulator.Endpoints())
        for (const Slave_Key& key : endpoint.Slaves)
            for (const Slave_Plan& slave : plan.Slaves)
                if (slave.Key == key)
                    std::cout << (json ? Served_Json(slave, endpoint) : Served_Line(slave, endpoint, texts) + "\n");
    std::cout << std::flush;
}

// Waits for the end of the time given, or for SIGINT or SIGTERM (blocked
// in every thread, so that only this wait takes them).
void Wait_For_End(const sigset_t& ending, std::optional<int> seconds)
{
    timespec deadline{};
    // The monotonic clock is used, so setting the wall clock neither shortens nor lengthens the
    // run.
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += seconds.value_or(0);
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Waits in steps of at most one second. Without --seconds the loop only ends when a signal
        // comes.
        timespec wait{1, 0};
        if (seconds) {
            if (now.tv_sec > deadline.tv_sec || (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec))
                return;
            // For example, with 2.3 s left the waits are 1 s, 1 s, then 300000000 ns, and the next
            // pass returns at the deadline.
            long left_ns = (deadline.tv_sec - now.tv_sec) * 1000000000L + (deadline.tv_nsec - now.tv_nsec);
            if (left_ns < 1000000000L)
                wait = {0, left_ns};
        }
        // sigtimedwait returns the signal's number when SIGINT or SIGTERM is taken. On a timeout
        // it returns -1 and the loop checks the deadline again.
        if (sigtimedwait(&ending, nullptr, &wait) > 0)
            return;
    }
}

}   // namespace

int Run_Simulate(const std::vector<std::string>& args)
{
    Simulate_Args parsed;
    if (int usage = Parse_Simulate_Args(args, parsed); usage != 0)
        return usage;
    Text_Table texts;
    Load_Default_Texts(texts);
    int exit_code = 0;
    std::optional<Simulator_Plan> plan = Read_Plan(parsed.conf_dir, texts, exit_code);
    if (!plan)
        return exit_code;
    std::vector<Point_Setting> settings;
    if (!parsed.values.empty()) {
        // The values file is read against the plan, so its lines must name planned slaves. A file
        // that cannot be used ends the command with exit code 2.
        auto read = Read_Point_Settings_File(parsed.values, *plan, texts);
        if (!read) {
            std::cerr << "cs48210: " << Visible_Text(read.error().message) << "\n";
            return 2;
        }
        settings = std::move(*read);
    }

    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    // The signals are blocked before the simulator exists, so threads it starts inherit the mask.
    // SIGINT and SIGTERM then stay pending for sigtimedwait instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    Simulator simulator(*plan, parsed.options);
    // Values are set before Start, so the first request served already sees them.
    for (const Point_Setting& setting : settings)
        simulator.Set_Value(setting.Slave, setting.Table, setting.Address, setting.Pattern);
    const bool json = parsed.json;
    // json is captured by value. texts is captured by reference and is declared before simulator,
    // so it outlives the callback. Each record is flushed, so a pipe sees writes as they come.
    simulator.On_Write([json, &texts](const Write_Record& record) {
        std::cout << (json ? Write_Json(record) : Write_Line(record, texts) + "\n") << std::flush;
    });
    Simulator_Start start = simulator.Start();
    if (!start.Ok()) {
        std::cerr << "cs48210: " << Start_Fault_Message(start, texts) << "\n";
        return 1;
    }
    Print_Served(simulator, *plan, json, texts);
    Wait_For_End(ending, parsed.seconds);
    // Stop comes before Counts, so the summary counts nothing received after the wait.
    simulator.Stop();
    const Simulator_Counts counts = simulator.Counts();
    const std::size_t endpoints = simulator.Endpoints().size();
    std::cout << (json ? Summary_Json(counts, plan->Slaves.size(), endpoints)
                       : Summary_Line(counts, plan->Slaves.size(), endpoints, texts) + "\n");
    return 0;
}
