// cs48210 update CONF_DIR --ip ADDRESS [--option 0|1|2] [--no-read-back]:
// Step 6 without a window, for scripted commissioning. Compiles the
// configuration and writes its images, tests with echo requests that the
// device answers, writes the update job into the data folder (the folder of
// this executable when it can be written, see state/Data_Folders.h) and runs
// the updater (beside this executable, or in PREFIX/lib/cs48210), waiting for it as the
// Configurator does. After an update that wrote the configuration and ended
// well, the images handed to the updater are kept beside "bin" as the last
// update, as the update dialog keeps them. Exits with the updater's status;
// 3 when the device does not answer, 4 when the address is not one, 1 for
// any other failure.
#include <filesystem>
#include <iostream>

#include "cli/Cli_Commands.h"
#include "compiler/Bank_Images.h"
#include "images/Last_Update.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Process_Launch.h"
#include "state/Data_Folders.h"
#include "update/Device_Echo_Test.h"
#include "update/Device_Update.h"
#include "update/Ethernet_Update_Job.h"
#include "update/Update_Messages.h"
#include "update/Update_Texts.h"

namespace {

constexpr int Exit_Failure = 1;
constexpr int Exit_Device_Not_Found = 3;
constexpr int Exit_Address_Error = 4;

struct Update_Args {
    std::filesystem::path conf_dir;
    std::string ip;
    int option = 0;
    bool read_back = true;
};

int Parse_Update_Args(const std::vector<std::string>& args, Update_Args& parsed)
{
    bool have_ip = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool has_value = i + 1 < args.size();
        if (args[i] == "--ip" && has_value) {
            parsed.ip = args[++i];
            have_ip = true;
        } else if (args[i] == "--option" && has_value) {
            const std::string& value = args[++i];
            if (value != "0" && value != "1" && value != "2")
                return Usage_Error("--option is 0 (firmware + configuration), 1 (firmware) or 2 (configuration)");
            parsed.option = value[0] - '0';
        } else if (args[i] == "--no-read-back") {
            parsed.read_back = false;
        } else if (parsed.conf_dir.empty() && !args[i].empty() && args[i][0] != '-') {
            parsed.conf_dir = args[i];
        } else {
            return Usage_Error("unexpected argument '" + args[i] + "'");
        }
    }
    if (parsed.conf_dir.empty() || !have_ip)
        return Usage_Error("update needs the CONF_DIR and --ip ADDRESS");
    std::error_code error;
    if (!std::filesystem::is_directory(parsed.conf_dir, error))
        return Usage_Error("'" + parsed.conf_dir.string() + "' is not a configuration folder");
    return 0;
}

int Fail(const std::string& message, int code = Exit_Failure)
{
    std::cerr << "cs48210: " << message << "\n";
    return code;
}

Device_Update Update_Of(const Update_Args& args)
{
    Device_Update update;
    update.Conf_Dir = args.conf_dir;
    update.Address = args.ip;
    Update_Option_From_Index(args.option, update.Option);
    update.Read_Back = args.read_back;
    return update;
}

// Without ParGen.xml the images hold no communication parameters, and a
// device given them would not be reachable afterwards; a firmware-only
// update writes no images into the device, so it goes ahead, as in Step 6.
int Compile_Images(const Update_Args& args)
{
    if (Update_Step compiled = Compile_For_Update(Update_Of(args)); !compiled.ok)
        return Fail(compiled.message);
    std::cout << "images written to " << Bank_Folder(args.conf_dir).string() << "\n";
    return 0;
}

int Test_Device(const std::string& ip)
{
    Ping_Test_Hooks hooks = Default_Ping_Hooks({});
    hooks.reply = [&ip](const Echo_Result& outcome) {
        std::cout << "echo request to " << ip << ": "
                  << (Ping_Res(outcome) == 1   ? "reply, " + std::to_string(outcome.bytes_received) + " bytes"
                      : Ping_Res(outcome) == 2 ? std::string("no reply")
                                               : "error: " + outcome.reason)
                  << std::endl;
    };
    Ping_Test_Result test = Send_Ping(ip, hooks);
    if (test.answered)
        return 0;
    if (test.ping_res == 2)
        return Fail("Device Not Found!", Exit_Device_Not_Found);
    return Fail("Error!!! Check the Ip Address" + (test.reason.empty() ? "" : " (" + test.reason + ")"),
                Exit_Address_Error);
}

// The update stands whether or not its images could be kept: a copy that
// could not be written is only warned about, as the update dialog does.
void Keep_Handed_Images(const Update_Args& args, const Bank_Images& handed, int exit_code)
{
    Update_Option option{};
    Update_Option_From_Index(args.option, option);
    const Kept_Update kept = Keep_Update_After_Run(args.conf_dir, handed, Writes_Configuration(option), exit_code,
                                                   {args.ip, Update_Time_Now()});
    if (!kept.written) {
        Text_Table texts;
        Load_Default_Texts(texts);
        std::cerr << "cs48210: " << Fill_Text(texts[Update_Text::Last_Not_Kept], {kept.written.reason}) << "\n";
    }
}

int Run_Updater(const Update_Args& args, const Data_Folders& folders)
{
    const std::filesystem::path& data_dir = folders.Data_Dir;
    const Update_Job job = Job_For_Device(Update_Of(args), data_dir);
    pugi::xml_document doc;
    if (Write_Result written = Write_Update_Job(doc, job, data_dir); !written)
        return Fail(Update_Job_File(data_dir).string() + ": " + written.reason);
    std::filesystem::path updater = Updater_Program(folders.Updater_Dir);
    const Bank_Images handed = Images_Handed_To_Updater(args.conf_dir);
    std::cout << "running " << updater.string() << std::endl;
    if (Write_Result staged = Stage_Updater_Beside_Job(data_dir, folders.Updater_Dir); !staged)
        return Fail(staged.reason);
    Launch_Result run = Run_Updater_In(data_dir);
    if (run.status == Launch_Status::Not_Started)
        return Fail(updater.string() + ": " + run.reason);
    if (run.status == Launch_Status::Timed_Out)
        return Fail(updater.string() + " still runs after 150 s; no longer waiting for it");
    std::cout << "updater ended with status " << run.exit_code << "\n";
    Keep_Handed_Images(args, handed, run.exit_code);
    return run.exit_code;
}

} // namespace

int Run_Update(const std::vector<std::string>& args)
{
    Update_Args parsed;
    if (int usage = Parse_Update_Args(args, parsed); usage != 0)
        return usage;
    if (int compiled = Compile_Images(parsed); compiled != 0)
        return compiled;
    if (int tested = Test_Device(parsed.ip); tested != 0)
        return tested;
    return Run_Updater(parsed, Running_Data_Folders());
}
