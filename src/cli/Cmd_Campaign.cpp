// cs48210 campaign INVENTORY [--parallel N] [--waves 1,10%,rest]
//   [--max-failures N|P%] [--dry-run] [--resume] [--log FILE] [--force]
//   [--projects DIR] [--no-read-back]:
// updates the devices of an inventory in waves, each device as
// `cs48210 update` does it (after `cs48210 check` of its configuration),
// recording each as it ends. The configurations are looked up in the
// inventory's folder unless --projects names another. The log defaults to
// INVENTORY with ".campaign.jsonl" for its extension, its summary beside it
// ending in ".csv"; with --parallel above 1 the slots' staging folders lie
// beside the log, in a folder named after it ending in ".slots". Exit 0
// when every device is done (or ready, in a dry run), 1 when any failed or
// was not started, 2 for a usage error or an inventory or log that cannot
// be read or written.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "campaign/Campaign_Run.h"
#include "campaign/Campaign_Texts.h"
#include "campaign/Device_Steps.h"
#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "fleet/Inventory_File.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/File_Read.h"
#include "platform/Whole_Number.h"
#include "state/Data_Folders.h"
#include "update/Device_Update.h"

namespace {

constexpr int Exit_Failures = 1;
constexpr int Exit_Unusable = 2;

struct Campaign_Args {
    std::filesystem::path inventory;
    std::filesystem::path log;
    std::filesystem::path projects;
    int parallel = 1;
    std::vector<Wave_Size> waves{{Wave_Size::Kind::Rest, 0}};
    Failure_Limit limit;
    bool dry_run = false;
    bool resume = false;
    bool force = false;
    bool read_back = true;
};

// Takes the value of option args[i] into `parsed`; a usage error text when it is none.
std::string Take_Value(const std::string& option, const std::string& value, Campaign_Args& parsed)
{
    if (option == "--parallel") {
        std::optional<int> count = Parse_Whole_Number(value);
        if (!count || *count < 1)
            return "--parallel takes a number of slots from 1 up";
        parsed.parallel = *count;
    } else if (option == "--waves") {
        Outcome<std::vector<Wave_Size>> waves = Parse_Waves(value);
        if (!waves)
            return waves.error().message;
        parsed.waves = *waves;
    } else if (option == "--max-failures") {
        Outcome<Failure_Limit> limit = Parse_Failure_Limit(value);
        if (!limit)
            return limit.error().message;
        parsed.limit = *limit;
    } else if (option == "--log") {
        parsed.log = value;
    } else if (option == "--projects") {
        parsed.projects = value;
    }
    return {};
}

int Parse_Campaign_Args(const std::vector<std::string>& args, Campaign_Args& parsed)
{
    static const std::vector<std::string> valued = {"--parallel", "--waves", "--max-failures", "--log", "--projects"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (std::find(valued.begin(), valued.end(), arg) != valued.end() && i + 1 < args.size()) {
            if (std::string fault = Take_Value(arg, args[++i], parsed); !fault.empty())
                return Usage_Error(fault);
        } else if (arg == "--dry-run") {
            parsed.dry_run = true;
        } else if (arg == "--resume") {
            parsed.resume = true;
        } else if (arg == "--force") {
            parsed.force = true;
        } else if (arg == "--no-read-back") {
            parsed.read_back = false;
        } else if (parsed.inventory.empty() && !arg.empty() && arg[0] != '-') {
            parsed.inventory = arg;
        } else {
            return Usage_Error("unexpected argument '" + arg + "'");
        }
    }
    if (parsed.inventory.empty())
        return Usage_Error("campaign needs the INVENTORY file");
    if (parsed.log.empty())
        parsed.log = std::filesystem::path(parsed.inventory).replace_extension(".campaign.jsonl");
    if (Summary_File_For(parsed.log) == parsed.log)
        return Usage_Error("--log names the JSON Lines log; its CSV summary is written beside it ending in .csv");
    if (parsed.projects.empty())
        parsed.projects = parsed.inventory.parent_path().empty() ? "." : parsed.inventory.parent_path();
    return 0;
}

int Fail(const std::string& message, int code = Exit_Unusable)
{
    std::cerr << "cs48210: " << message << "\n";
    return code;
}

// `cs48210 check` of the configuration, run as its own program so that a
// campaign refuses exactly what the check refuses: any finding refuses.
Check_Verdict Check_By_Command(const std::filesystem::path& conf_dir, const Text_Table& texts)
{
    Spawn_Options quiet;
    quiet.quiet = true;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    Wait_Options wait;
    wait.kill_on_timeout = true;   // a check never waits for anyone: one that hangs is stopped and refuses
    Launch_Result run = Await_Program(Spawn_Program({self.string(), "check", conf_dir.string()}, quiet), wait);
    if (run.status == Launch_Status::Ended && run.exit_code == 0)
        return {};
    const std::string ended = run.status == Launch_Status::Ended ? std::to_string(run.exit_code) : run.reason;
    return {false, Fill_Text(texts[Campaign_Text::Check_Findings], {conf_dir.string(), ended})};
}

Ping_Test_Result Echo_Test(const std::string& address)
{
    return Send_Ping(address, Default_Ping_Hooks({}));
}

std::string Outcome_Text(const Device_Record& record, const Text_Table& texts)
{
    switch (record.Outcome) {
    case Device_Outcome::Done: return texts[Campaign_Text::Done];
    case Device_Outcome::Dry_Run: return texts[Campaign_Text::Dry_Run];
    case Device_Outcome::Refused_By_Check: return Fill_Text(texts[Campaign_Text::Refused_By_Check], {record.Detail});
    case Device_Outcome::Not_Compiled: return Fill_Text(texts[Campaign_Text::Not_Compiled], {record.Detail});
    case Device_Outcome::No_Echo: return Fill_Text(texts[Campaign_Text::No_Echo], {record.Detail});
    case Device_Outcome::Updater_Failed:
        return record.Updater_Exit
                   ? Fill_Text(texts[Campaign_Text::Updater_Exit], {std::to_string(*record.Updater_Exit)})
                   : Fill_Text(texts[Campaign_Text::Updater_Failed], {record.Detail});
    }
    return {};
}

// The inventory's rows as devices, less those the log records as done.
std::vector<Campaign_Device> Devices_To_Update(const std::vector<Inventory_Row>& rows,
                                              const std::set<Device_Key>& done)
{
    std::vector<Campaign_Device> devices;
    for (const Inventory_Row& row : rows)
        if (!done.count({row.Configuration, row.Address}))
            devices.push_back({row.Configuration, row.Address, row.Option, row.Wave});
    return devices;
}

// The devices the log names as done; an unreadable log ends the campaign.
Outcome<std::set<Device_Key>> Done_Before(const Campaign_Args& args, const Text_Table& texts)
{
    File_Read_Result seen = Examine_Path(args.log);
    if (seen.missing())
        return std::set<Device_Key>{};
    if (!args.resume)
        return Error{Fill_Text(texts[Campaign_Text::Log_Exists], {args.log.string()})};
    std::string bytes;
    if (File_Read_Result read = Read_Regular_File(args.log, bytes, std::size_t{1} << 30); !read)
        return Error{args.log.string() + ": " + read.reason};
    return Devices_Done(bytes);
}

Campaign_Settings Settings_Of(const Campaign_Args& args)
{
    Campaign_Settings settings;
    settings.Projects_Dir = args.projects;
    const Data_Folders folders = Running_Data_Folders();
    settings.Program_Dir = folders.Updater_Dir;
    settings.Data_Dir = folders.Data_Dir;
    // An installed updater's folder cannot hold a job file: even one slot
    // then runs the updater through a link of its own.
    if (args.parallel > 1 || !Same_Folder(folders.Data_Dir, folders.Updater_Dir))
        settings.Staging_Dir = std::filesystem::absolute(args.log).replace_extension(".slots");
    settings.Force = args.force;
    settings.Dry_Run = args.dry_run;
    settings.Read_Back = args.read_back;
    return settings;
}

struct Campaign_Plan_Ready {
    std::vector<std::vector<Campaign_Device>> waves;
    int device_count = 0;
    int done_before = 0;
};

int Run_Planned(const Campaign_Args& args, const Campaign_Plan_Ready& plan, const Text_Table& texts)
{
    Campaign_Log log;
    if (Log_Opened opened = log.Open(args.log); !opened.ok)
        return Fail(opened.in_use ? Fill_Text(texts[Campaign_Text::Log_In_Use], {args.log.string()}) : opened.reason);
    const Campaign_Settings settings = Settings_Of(args);
    if (Outcome<void> staged = Stage_Slots(settings, args.parallel); !staged)
        return Fail(staged.error().message);
    Device_Steps steps(settings, {[&texts](const std::filesystem::path& conf_dir) {
                                      return Check_By_Command(conf_dir, texts);
                                  },
                                  Echo_Test, Run_Updater_In});
    bool log_failed = false;
    Campaign_Hooks hooks;
    hooks.run_device = [&steps](const Campaign_Device& device, int wave, int slot) {
        return steps.Run(device, wave, slot);
    };
    hooks.ended = [&](const Device_Record& record) {
        std::cout << Visible_Text(Fill_Text(texts[Campaign_Text::Device_Line],
                                            {std::to_string(record.Wave), record.Configuration, record.Address,
                                             Outcome_Text(record, texts)}))
                  << std::endl;
        if (Write_Result written = log.Append(record); !written && !log_failed) {
            log_failed = true;
            std::cerr << "cs48210: " << Fill_Text(texts[Campaign_Text::Log_Not_Written], {written.reason}) << "\n";
        }
    };
    hooks.stop = [&log_failed] { return log_failed; };
    const int allowed = Allowed_Failures(args.limit, plan.device_count);
    const Campaign_Totals totals = Run_Campaign(plan.waves, args.parallel, allowed, hooks);
    if (totals.stopped)
        std::cerr << "cs48210: " << Fill_Text(texts[Campaign_Text::Limit_Passed], {std::to_string(allowed)}) << "\n";
    std::cout << Visible_Text(Fill_Text(texts[Campaign_Text::Log_Written],
                                        {args.log.string(), Summary_File_For(args.log).string()}))
              << "\n"
              << Fill_Text(texts[Campaign_Text::Summary],
                           {std::to_string(plan.device_count), std::to_string(totals.done),
                            std::to_string(totals.failed), std::to_string(totals.not_started),
                            std::to_string(plan.done_before)})
              << "\n";
    if (log_failed)
        return Exit_Unusable;
    return totals.failed > 0 || totals.not_started > 0 ? Exit_Failures : 0;
}

} // namespace

int Run_Campaign_Command(const std::vector<std::string>& args)
{
    Campaign_Args parsed;
    if (int usage = Parse_Campaign_Args(args, parsed); usage != 0)
        return usage;
    Text_Table texts;
    Load_Default_Texts(texts);
    Outcome<Inventory_Read> inventory = Read_Inventory_File(parsed.inventory);
    if (!inventory)
        return Fail(parsed.inventory.string() + ": " + inventory.error().message);
    if (inventory->Fault)
        return Fail(parsed.inventory.string() + ": " + Inventory_Fault_Message(inventory->Fault, texts));
    Outcome<std::set<Device_Key>> done = Done_Before(parsed, texts);
    if (!done)
        return Fail(done.error().message);
    const std::vector<Campaign_Device> devices = Devices_To_Update(inventory->Rows, *done);
    Campaign_Plan_Ready plan;
    plan.waves = Plan_Waves(devices, parsed.waves);
    plan.device_count = static_cast<int>(inventory->Rows.size());
    plan.done_before = plan.device_count - static_cast<int>(devices.size());
    return Run_Planned(parsed, plan, texts);
}
