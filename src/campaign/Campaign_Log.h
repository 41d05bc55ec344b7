// The record of a campaign: one line of JSON (JSON Lines) and one CSV record
// per device that ended, appended as it ends and flushed to disk before the
// next one starts, so that a crash or an interrupt loses nothing already
// recorded. A torn last line (the machine stopped while writing it) is
// ignored when the log is read back and ended before the next record.
//
// JSON members: "configuration", "address", "wave", "started", "ended" (UTC,
// ISO 8601), "outcome", "updater_exit" (null when the updater did not end or
// was never started), "images" (file name to SHA-256 of each image handed to
// the updater), "detail" (why it failed, in words).
#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Atomic_File.h"
#include "platform/Outcome.h"

// What became of a device. The first four are failures; Dry_Run ends a
// device that a dry run took as far as starting the updater.
enum class Device_Outcome { Refused_By_Check, Not_Compiled, No_Echo, Updater_Failed, Done, Dry_Run };

// The outcome as the log spells it: "refused by check", "not compiled",
// "no echo", "updater failed", "done", "dry run".
const char* Outcome_Name(Device_Outcome outcome);

inline bool Is_Failure(Device_Outcome outcome)
{
    return outcome != Device_Outcome::Done && outcome != Device_Outcome::Dry_Run;
}

struct Device_Record {
    std::string Configuration;
    std::string Address;
    int Wave = 0;   // 1 for the first wave of the run
    std::string Started;
    std::string Ended;
    Device_Outcome Outcome = Device_Outcome::Done;
    std::optional<int> Updater_Exit;
    std::map<std::string, std::string> Images;   // file name -> SHA-256 (hex)
    std::string Detail;
};

// The time now as the log writes it: "2026-12-13T14:58:03.123Z".
std::string Log_Time_Now();

std::string Record_Json_Line(const Device_Record& record);
std::string Record_Csv_Line(const Device_Record& record);
std::string Campaign_Csv_Header();

// The devices (configuration, address) a log records as done.
using Device_Key = std::pair<std::string, std::string>;
std::set<Device_Key> Devices_Done(std::string_view log_bytes);

// The CSV summary beside a JSON Lines log: the same name ending in ".csv".
std::filesystem::path Summary_File_For(const std::filesystem::path& log_file);

struct Log_Opened {
    bool ok = true;
    bool in_use = false;   // another campaign has the log open: the two would share its slots
    std::string reason;    // the file and the system's reason when !ok
};

// The two files, open for appending; records may come from several threads.
// The log is locked while it is open, for as long as the campaign runs.
class Campaign_Log {
public:
    Campaign_Log() = default;
    Campaign_Log(const Campaign_Log&) = delete;
    Campaign_Log& operator=(const Campaign_Log&) = delete;
    ~Campaign_Log();

    // Opens (creating when missing) the log and its summary; a new summary
    // gets its header, a file whose last line is torn gets its line ended.
    Log_Opened Open(const std::filesystem::path& log_file);

    // Appends the record to both files and flushes them to disk.
    Write_Result Append(const Device_Record& record);

private:
    std::mutex lock_;
    int json_fd_ = -1;
    int csv_fd_ = -1;
};
