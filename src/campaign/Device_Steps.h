// What one device of a campaign goes through, in the order Step 6 takes it:
// the check of its configuration (findings refuse it unless forced), the
// compile into its "bin", the echo test, the update job and the updater, and
// after an update that ended well the copy in "last_update". The check, the
// echo test and the updater come in as hooks, so that a test can stand in
// for them; the compile, the job and the kept copy are the update's own.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "campaign/Campaign_Log.h"
#include "campaign/Campaign_Plan.h"
#include "platform/Process_Launch.h"
#include "update/Device_Echo_Test.h"

struct Check_Verdict {
    bool passed = true;
    std::string detail;   // the first finding, when not passed
};

struct Device_Step_Hooks {
    std::function<Check_Verdict(const std::filesystem::path& conf_dir)> check;
    std::function<Ping_Test_Result(const std::string& address)> echo;
    std::function<Launch_Result(const std::filesystem::path& run_dir)> run_updater;
};

struct Campaign_Settings {
    std::filesystem::path Projects_Dir;   // the configurations' folders lie here
    std::filesystem::path Program_Dir;    // the updater's folder
    std::filesystem::path Data_Dir;       // MASTER
    std::filesystem::path Staging_Dir;    // the slots' folders; empty: one slot, the program folder
    bool Force = false;                   // update devices whose check has findings
    bool Dry_Run = false;                 // everything but starting the updater
    bool Read_Back = true;
};

// The folder slot `slot` runs the updater from.
std::filesystem::path Slot_Folder(const Campaign_Settings& settings, int slot);

// Prepares the slots' folders, each with a link to the updater.
Outcome<void> Stage_Slots(const Campaign_Settings& settings, int slots);

// The SHA-256 of a file's bytes in lower-case hex, or empty when it cannot be read.
std::string File_Sha256(const std::filesystem::path& file);

class Device_Steps {
public:
    Device_Steps(Campaign_Settings settings, Device_Step_Hooks hooks);

    // Takes the device through its steps; two devices of one configuration
    // never run at once (they share its "bin").
    Device_Record Run(const Campaign_Device& device, int wave, int slot);

private:
    Device_Record Run_Steps(const Campaign_Device& device, Device_Record record, int slot);
    void Run_Updater(const Campaign_Device& device, Device_Record& record, int slot);
    std::mutex& Configuration_Lock(const std::string& configuration);

    Campaign_Settings settings_;
    Device_Step_Hooks hooks_;
    std::mutex locks_lock_;
    std::map<std::string, std::unique_ptr<std::mutex>> configuration_locks_;
};
