// The choice between the program folder and the per-user data folder.
#include "state/Data_Folders.h"

#include <algorithm>

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Decides where data, the external updater and the shipped language files live.
// Choose_Data_Folders works only from the program folder and a Data_Environment it is given, so
// any environment can be passed to it. Process_Data_Environment and Running_Program_Dir read the
// real process state, and Running_Data_Folders joins them. Module_Folders orders the updater's and
// the program's folders without duplicates.
constexpr const char* Data_Folder_Name = "cs48210";

// $XDG_DATA_HOME is used only when absolute, as the XDG base directory rules
// ask; otherwise ~/.local/share.
fs::path Per_User_Data_Dir(const Data_Environment& environment)
{
    fs::path xdg = environment.Xdg_Data_Home;
    if (!xdg.empty() && xdg.is_absolute())
        return xdg / Data_Folder_Name;
    // With HOME unset the per-user folder falls under /.local/share.
    fs::path home = environment.Home.empty() ? fs::path("/") : fs::path(environment.Home);
    return home / ".local" / "share" / Data_Folder_Name;
}

// PREFIX/bin/cs48210 ships its files in PREFIX/share/cs48210.
fs::path Installed_Share_Dir(const fs::path& program_dir)
{
    return program_dir.parent_path() / "share" / Data_Folder_Name;
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

Data_Folders Choose_Data_Folders(const fs::path& program_dir, const Data_Environment& environment)
{
    Data_Folders folders;
    folders.Program_Dir = program_dir;
    folders.Updater_Dir = program_dir;
    if (environment.Program_Dir_Writable && !environment.Installed) {
        // Shipped_Language_Dir stays empty here, since the language files are read from the data
        // folder itself.
        folders.Data_Dir = program_dir;
        return folders;
    }
    folders.Data_Dir = Per_User_Data_Dir(environment);
    folders.Per_User = true;
    if (environment.Installed) {
        // For a program in /usr/bin this gives the folder name under /usr/lib.
        folders.Updater_Dir = program_dir.parent_path() / "lib" / Data_Folder_Name;
        folders.Shipped_Language_Dir = Installed_Share_Dir(program_dir) / "LANGUAGE";
    } else {
        folders.Shipped_Language_Dir = program_dir / "LANGUAGE";
    }
    return folders;
}

Data_Environment Process_Data_Environment(const fs::path& program_dir)
{
    Data_Environment environment;
    environment.Xdg_Data_Home = Variable("XDG_DATA_HOME");
    environment.Home = Variable("HOME");
    // access() checks the process's real user and group IDs, not the effective ones.
    environment.Program_Dir_Writable = ::access(program_dir.c_str(), W_OK) == 0;
    std::error_code error;
    // The error_code overload makes a missing or unreadable share folder count as not installed
    // instead of throwing.
    environment.Installed = program_dir.filename() == "bin" && fs::is_directory(Installed_Share_Dir(program_dir), error);
    return environment;
}

fs::path Running_Program_Dir()
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // The same error variable is reused for the fallback. If current_path fails too, the error
    // overload returns an empty path.
    return error ? fs::current_path(error) : self.parent_path();
}

Data_Folders Running_Data_Folders()
{
    const fs::path program_dir = Running_Program_Dir();
    return Choose_Data_Folders(program_dir, Process_Data_Environment(program_dir));
}

std::vector<fs::path> Module_Folders(const fs::path& updater_dir, const fs::path& program_dir)
{
    std::vector<fs::path> folders;
    // When both folders are the same, as for a program that is not installed, the list holds it
    // once.
    for (const fs::path& folder : {updater_dir, program_dir})
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    if (folders.empty())
        folders.push_back(Running_Program_Dir());
    return folders;
}
