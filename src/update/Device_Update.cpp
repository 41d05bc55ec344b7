// The device update's steps outside any window. The job's configuration
// folder is written as an absolute path without links where it can be, so
// that the updater, started anywhere, finds the images.
#include "update/Device_Update.h"

#include "compiler/Bank_Images.h"
#include "platform/File_Read.h"
#include "update/Update_Messages.h"

Update_Step Compile_For_Update(const Device_Update& update)
{
    Configuration_Files files = Configuration_Files_In(update.Conf_Dir);
    // The check is made only for an option that writes the configuration. A firmware-only update
    // goes on without ParGen.
    if (Writes_Configuration(update.Option) && Examine_Path(files.ParGen).missing())
        return {false, files.ParGen.string()
                           + " is missing: set and save the communication parameters (Step 2) before updating the"
                             " device, or update the firmware only (--option 1)"};
    Bank_Images images;
    // The images are built first and then written into the bank folder. A failure at either step
    // returns that step's message with ok false, and a failed build writes nothing.
    if (Bank_Result built = Build_Bank_Images(files, images); !built)
        return {false, built.message};
    if (Bank_Result written = Write_Bank_Files(images, Bank_Folder(update.Conf_Dir)); !written)
        return {false, written.message};
    // An empty Update_Step means ok is true and the message is empty.
    return {};
}

Update_Job Job_For_Device(const Device_Update& update, const std::filesystem::path& data_dir)
{
    Update_Job job;
    job.IP_Address_Dev = update.Address;
    job.Option = update.Option;
    job.Read_Back = update.Read_Back;
    job.Master_Dir = data_dir / "MASTER";
    std::error_code error;
    // canonical needs the folder to exist and resolves links. When it fails, absolute is used
    // instead, which keeps any links and dots as written.
    job.Active_Conf_Dir = std::filesystem::canonical(update.Conf_Dir, error);
    if (error)
        job.Active_Conf_Dir = std::filesystem::absolute(update.Conf_Dir);
    return job;
}

Write_Result Stage_Updater(const std::filesystem::path& staging_dir, const std::filesystem::path& program_dir)
{
    std::error_code error;
    std::filesystem::create_directories(staging_dir, error);
    if (error)
        return {false, staging_dir.string() + ": " + error.message()};
    // The link takes the place of whatever lies there: never of the updater itself.
    if (Same_Folder(staging_dir, program_dir))
        return {false, staging_dir.string() + ": the staging folder is the program folder"};
    const std::filesystem::path link = Updater_Program(staging_dir);
    // The old entry is removed first because create_symlink does not replace a name that already
    // exists.
    std::filesystem::remove(link, error);
    // The link points to an absolute target, so it resolves whatever the current folder is.
    std::filesystem::path target = std::filesystem::absolute(Updater_Program(program_dir), error);
    std::filesystem::create_symlink(target, link, error);
    if (error)
        return {false, link.string() + ": " + error.message()};
    return {};
}

bool Same_Folder(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // The error_code overload returns false instead of throwing when a path is missing.
    return std::filesystem::equivalent(a, b, error);
}

Write_Result Stage_Updater_Beside_Job(const std::filesystem::path& data_dir, const std::filesystem::path& updater_dir)
{
    // When the job already lies beside the updater, no link is needed and success is returned at
    // once.
    if (Same_Folder(data_dir, updater_dir))
        return {};
    return Stage_Updater(data_dir, updater_dir);
}

Launch_Result Run_Updater_In(const std::filesystem::path& run_dir)
{
    // The updater is started by its path inside run_dir, so it looks for the job file in that
    // folder.
    return Start_Program(Updater_Program(run_dir), "", false);
}
