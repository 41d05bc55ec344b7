// Where the program keeps its files. A program folder that can be written
// (as tools/assemble_program.sh lays it out) holds PROJECTS, MASTER,
// LANGUAGE and the settings file beside the executables, as it always has.
// Otherwise they go to a per-user folder, $XDG_DATA_HOME/cs48210
// (~/.local/share/cs48210 without it), and the shipped language files are
// read after the user's own from where they were shipped: the program
// folder's LANGUAGE, or for an installed program PREFIX/share/cs48210/LANGUAGE,
// its external updater being in PREFIX/lib/cs48210. An installed program
// (PREFIX/bin beside PREFIX/share/cs48210) uses the per-user folder even
// when it could write its folder, as root can: a package's folders are no
// place for a user's files.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// What decides the folders besides the program's own folder.
struct Data_Environment {
    std::string Xdg_Data_Home;   // $XDG_DATA_HOME, empty when unset
    std::string Home;            // $HOME, empty when unset
    bool Program_Dir_Writable = false;
    bool Installed = false;      // PREFIX/share/cs48210 lies beside the program's PREFIX/bin
};

struct Data_Folders {
    std::filesystem::path Program_Dir;            // the executables' folder
    std::filesystem::path Updater_Dir;            // the external updater's: Program_Dir, or PREFIX/lib/cs48210
    std::filesystem::path Data_Dir;               // PROJECTS, MASTER, LANGUAGE, the settings file
    std::filesystem::path Shipped_Language_Dir;   // the shipped language files; empty when in Data_Dir/LANGUAGE
    bool Per_User = false;                        // Data_Dir is the per-user folder
};

// The folders for a program in `program_dir` under `environment`.
Data_Folders Choose_Data_Folders(const std::filesystem::path& program_dir, const Data_Environment& environment);

// The environment of this process: its variables, whether the current user
// may write into `program_dir` and whether the program is installed there.
Data_Environment Process_Data_Environment(const std::filesystem::path& program_dir);

// The folder of the running executable (from /proc/self/exe), the current
// folder when that cannot be read.
std::filesystem::path Running_Program_Dir();

// Choose_Data_Folders for this process and its executable's folder.
Data_Folders Running_Data_Folders();

// Where the program's modules (the monitor's trend, OpenSSL's) are looked
// for, in order: the external updater's folder (PREFIX/lib/cs48210 for an
// installed program, where the package puts them), then the program's
// folder (where tools/assemble_program.sh puts them and a build makes them);
// each once, empty ones left out; the running program's folder when both
// are empty.
std::vector<std::filesystem::path> Module_Folders(const std::filesystem::path& updater_dir,
                                                  const std::filesystem::path& program_dir);
