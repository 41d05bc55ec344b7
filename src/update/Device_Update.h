// The pieces of a device update that the command line runs one after the
// other, shared by `cs48210 update` (one device) and `cs48210 campaign`
// (many): compiling the images for the update, the job for a device, and
// running the updater from a folder that holds it beside its job file.
// Step 6 runs the updater from the program folder; a campaign with several
// slots runs each from a staging folder of its own, where a link stands for
// the updater beside that slot's job file.
#pragma once
#include <filesystem>
#include <string>

#include "platform/Atomic_File.h"
#include "platform/Process_Launch.h"
#include "update/Ethernet_Update_Job.h"

struct Device_Update {
    std::filesystem::path Conf_Dir;
    std::string Address;   // the device address, as typed
    Update_Option Option = Update_Option::Firmware_And_Configuration;
    bool Read_Back = true;
};

// Compiles the configuration and writes its images into its "bin". Without
// ParGen.xml an option that writes the configuration is refused: the device
// would not be reachable afterwards; a firmware-only update goes ahead.
// The message says why it failed.
struct Update_Step {
    bool ok = true;
    std::string message;
};
Update_Step Compile_For_Update(const Device_Update& update);

// The job for the device; the firmware comes from the data folder's MASTER.
Update_Job Job_For_Device(const Device_Update& update, const std::filesystem::path& data_dir);

// Makes `staging_dir` (when missing) and puts a link to the program folder's
// updater in it, so that the updater started there finds the job file beside
// the name it was started by.
Write_Result Stage_Updater(const std::filesystem::path& staging_dir, const std::filesystem::path& program_dir);

// Step 6 writes the job into the data folder. When that is not the
// updater's own folder (an installed program, whose folders cannot be
// written), a link to the updater is put beside the job; otherwise nothing
// is done and the updater runs in place, as it always has. Either way the
// updater is then started as Updater_Program(data_dir).
Write_Result Stage_Updater_Beside_Job(const std::filesystem::path& data_dir,
                                      const std::filesystem::path& updater_dir);

// Whether the two paths name one folder (false when either is missing).
bool Same_Folder(const std::filesystem::path& a, const std::filesystem::path& b);

// Runs the updater of `run_dir` (which holds the job file) and waits for
// it, as Step 6 does: no arguments, its outputs shown, up to 150 s.
Launch_Result Run_Updater_In(const std::filesystem::path& run_dir);

