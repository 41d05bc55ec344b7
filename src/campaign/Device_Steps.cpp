// One device's steps. The images' digests are taken from the files the job
// names, just before the updater is started, so that they are the bytes it
// was handed; the configuration's lock keeps another device from compiling
// over them meanwhile.
#include "campaign/Device_Steps.h"

#include <pugixml.hpp>

#include "compiler/Bank_Images.h"
#include "images/Last_Update.h"
#include "platform/File_Read.h"
#include "tls_check/Crypto.h"
#include "update/Device_Update.h"
#include "update/Update_Messages.h"

namespace {

// Joined to a 1-based slot number by Slot_Folder, so slot 0 runs in "slot-1".
constexpr const char* Slot_Folder_Prefix = "slot-";

// Built anew from the settings and the device wherever it is needed, so Run_Steps and Run_Updater
// see the same folder, address, option and read-back setting.
Device_Update Update_Of(const Campaign_Settings& settings, const Campaign_Device& device)
{
    Device_Update update;
    update.Conf_Dir = settings.Projects_Dir / device.Configuration;
    update.Address = device.Address;
    Update_Option_From_Index(device.Option, update.Option);
    update.Read_Back = settings.Read_Back;
    return update;
}

// The files the job hands the updater, by name.
std::map<std::string, std::string> Image_Digests(const Update_Job& job)
{
    std::map<std::string, std::string> digests;
    std::vector<std::filesystem::path> files;
    // A Configuration update skips the firmware image and a Firmware update skips both banks; any
    // other option digests all three files. Keys are bare file names such as "bank1.bin", and an
    // unreadable file maps to an empty digest.
    if (job.Option != Update_Option::Configuration)
        files.push_back(job.Master_Dir / "Dod48210.sim");
    if (job.Option != Update_Option::Firmware) {
        files.push_back(job.Active_Conf_Dir / "bin" / "bank1.bin");
        files.push_back(job.Active_Conf_Dir / "bin" / "bank2.bin");
    }
    for (const std::filesystem::path& file : files)
        digests[file.filename().string()] = File_Sha256(file);
    return digests;
}

std::string Echo_Failure(const Ping_Test_Result& test)
{
    if (test.ping_res == 2)
        return "Device Not Found!";
    return "Error!!! Check the Ip Address" + (test.reason.empty() ? "" : " (" + test.reason + ")");
}

} // namespace

std::filesystem::path Slot_Folder(const Campaign_Settings& settings, int slot)
{
    // Without a staging folder every slot shares the program folder; otherwise slot 2, for
    // instance, runs from Staging_Dir/slot-3.
    if (settings.Staging_Dir.empty())
        return settings.Program_Dir;
    return settings.Staging_Dir / (Slot_Folder_Prefix + std::to_string(slot + 1));
}

Outcome<void> Stage_Slots(const Campaign_Settings& settings, int slots)
{
    if (settings.Staging_Dir.empty())
        return {};
    // Stops at the first slot that cannot be staged and returns its reason; folders staged before
    // it are left in place.
    for (int slot = 0; slot < slots; ++slot)
        if (Write_Result staged = Stage_Updater(Slot_Folder(settings, slot), settings.Program_Dir); !staged)
            return Error{staged.reason};
    return {};
}

std::string File_Sha256(const std::filesystem::path& file)
{
    std::string bytes;
    if (!Read_Regular_File(file, bytes))
        return {};
    return Sha256_Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

Device_Steps::Device_Steps(Campaign_Settings settings, Device_Step_Hooks hooks)
    : settings_(std::move(settings)), hooks_(std::move(hooks))
{
}

// Entries are created on first use and never erased, and each mutex lives on the heap, so the
// reference stays valid after locks_lock_ is released, for as long as this object lives.
std::mutex& Device_Steps::Configuration_Lock(const std::string& configuration)
{
    std::lock_guard<std::mutex> hold(locks_lock_);
    std::unique_ptr<std::mutex>& lock = configuration_locks_[configuration];
    if (!lock)
        lock = std::make_unique<std::mutex>();
    return *lock;
}

Device_Record Device_Steps::Run(const Campaign_Device& device, int wave, int slot)
{
    Device_Record record;
    record.Configuration = device.Configuration;
    record.Address = device.Address;
    record.Wave = wave;
    // The lock is taken before Started is stamped, so waiting for another device of the same
    // configuration is not counted; it stays held through the compile, the job and the updater.
    std::lock_guard<std::mutex> hold(Configuration_Lock(device.Configuration));
    record.Started = Log_Time_Now();
    record = Run_Steps(device, std::move(record), slot);
    record.Ended = Log_Time_Now();
    return record;
}

Device_Record Device_Steps::Run_Steps(const Campaign_Device& device, Device_Record record, int slot)
{
    const Device_Update update = Update_Of(settings_, device);
    // The check always runs; Force only lets a device with findings go on.
    if (Check_Verdict verdict = hooks_.check(update.Conf_Dir); !verdict.passed && !settings_.Force) {
        record.Outcome = Device_Outcome::Refused_By_Check;
        record.Detail = verdict.detail;
        return record;
    }
    if (Update_Step compiled = Compile_For_Update(update); !compiled.ok) {
        record.Outcome = Device_Outcome::Not_Compiled;
        record.Detail = compiled.message;
        return record;
    }
    if (Ping_Test_Result echo = hooks_.echo(device.Address); !echo.answered) {
        record.Outcome = Device_Outcome::No_Echo;
        record.Detail = Echo_Failure(echo);
        return record;
    }
    Run_Updater(device, record, slot);
    return record;
}

void Device_Steps::Run_Updater(const Campaign_Device& device, Device_Record& record, int slot)
{
    const Device_Update update = Update_Of(settings_, device);
    const Update_Job job = Job_For_Device(update, settings_.Data_Dir);
    const std::filesystem::path run_dir = Slot_Folder(settings_, slot);
    pugi::xml_document doc;
    // The job is written into the slot's folder, the one the updater is then started from; a
    // failed write names the job file in the detail.
    if (Write_Result written = Write_Update_Job(doc, job, run_dir); !written) {
        record.Outcome = Device_Outcome::Updater_Failed;
        record.Detail = Update_Job_File(run_dir).string() + ": " + written.reason;
        return;
    }
    // Digests are recorded before the dry-run test, so a dry run still logs the images the updater
    // would have been handed.
    record.Images = Image_Digests(job);
    if (settings_.Dry_Run) {
        record.Outcome = Device_Outcome::Dry_Run;
        return;
    }
    // Taken before the updater runs, and given afterwards to Keep_Update_After_Run along with the
    // exit code.
    const Bank_Images handed = Images_Handed_To_Updater(update.Conf_Dir);
    const Launch_Result run = hooks_.run_updater(run_dir);
    if (run.status != Launch_Status::Ended) {
        record.Outcome = Device_Outcome::Updater_Failed;
        record.Detail = run.status == Launch_Status::Timed_Out ? "the updater still runs after 150 s" : run.reason;
        return;
    }
    // The exit code is recorded only when the updater ended; only 0 counts as Done.
    record.Updater_Exit = run.exit_code;
    record.Outcome = run.exit_code == 0 ? Device_Outcome::Done : Device_Outcome::Updater_Failed;
    const Kept_Update kept = Keep_Update_After_Run(update.Conf_Dir, handed, Writes_Configuration(update.Option),
                                                   run.exit_code, {device.Address, Update_Time_Now()});
    // A failed copy adds a detail but leaves the outcome as the exit code set it.
    if (!kept.written)
        record.Detail = "the update succeeded, but its images could not be kept: " + kept.written.reason;
}
