// Folders, fixed texts and file paths of the shell's globals.
#include "state/Shell_State.h"

void Set_Fixed_Texts(Shell_State& state)
{
    state.Window_Title = "Zentrop - Configurator CS48210 - IEC61850 Server / Modbus TCP Master ";
    state.SW_Code = "CS48210";
    state.SW_Desc = "IEC61850 Server / Modbus TCP Master - Converter";
}

void Set_Data_Folders(Shell_State& state, const Data_Folders& folders)
{
    state.Program_Dir = folders.Program_Dir;
    state.Updater_Dir = folders.Updater_Dir;
    state.Data_Dir = folders.Data_Dir;
    state.Shipped_Language_Dir = folders.Shipped_Language_Dir;
    // Master, projects and language folders always sit in Data_Dir, whichever Data_Dir was chosen,
    // so moving the data moves all three.
    state.Master_Dir = folders.Data_Dir / "MASTER";
    state.Projects_Dir = folders.Data_Dir / "PROJECTS";
    state.Language_Dir = folders.Data_Dir / "LANGUAGE";
    if (folders.Per_User) {
        // The configurations hold TLS keys and passwords: a per-user folder
        // made here is its user's alone. One that exists keeps its permissions.
        std::error_code ignored;
        // create_directories gives true only when it made the folder, and owner_all replaces the
        // whole permission set, leaving group and others none; the error_code overloads report a
        // failure instead of throwing.
        if (std::filesystem::create_directories(folders.Data_Dir, ignored))
            std::filesystem::permissions(folders.Data_Dir, std::filesystem::perms::owner_all, ignored);
    }
    for (const auto& folder : {state.Master_Dir, state.Projects_Dir, state.Language_Dir}) {
        std::error_code ignored;
        // One level only: each is made only when Data_Dir exists, and a failure leaves the path
        // set all the same.
        std::filesystem::create_directory(folder, ignored);
    }
}

void Set_Program_Folders(Shell_State& state, const std::filesystem::path& program_dir)
{
    Set_Data_Folders(state, Choose_Data_Folders(program_dir, Process_Data_Environment(program_dir)));
}

std::vector<std::filesystem::path> Language_Folders(const Shell_State& state)
{
    std::vector<std::filesystem::path> folders{state.Language_Dir};
    // Empty means the shipped files are in Language_Dir already, so that folder is not listed
    // twice.
    if (!state.Shipped_Language_Dir.empty())
        folders.push_back(state.Shipped_Language_Dir);
    return folders;
}
