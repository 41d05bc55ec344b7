// The shell's globals: the program's folders and fixed texts, the text
// table, and three parts that core code takes one by one: the settings, the
// active configuration with its file paths, and the row clipboard. main()
// creates one instance and hands it to the forms by reference; tests build a
// fresh one per case.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "localisation/Lang_Text.h"
#include "state/Active_Configuration.h"
#include "state/Data_Folders.h"
#include "state/Shell_Settings.h"
#include "table_kit/Row_Clipboard.h"

// The answers of the last complete rule test of this session, or the last
// results and counts of its last monitor run, whichever came later: one line
// per rule and the summary last, and the configuration they were asked for;
// the commissioning report shows them.
struct Session_Probe {
    std::filesystem::path Conf_Dir;
    std::vector<std::string> Lines;
};

struct Shell_State {
    std::filesystem::path Program_Dir;            // the executables
    std::filesystem::path Updater_Dir;            // the external updater (see Data_Folders.h)
    std::filesystem::path Data_Dir;               // the settings file, the update job and the three below
    std::filesystem::path Shipped_Language_Dir;   // empty when the shipped files are in Language_Dir
    std::filesystem::path Master_Dir;
    std::filesystem::path Projects_Dir;
    std::filesystem::path Language_Dir;

    std::string Window_Title;
    std::string SW_Code;
    std::string SW_Desc;

    Shell_Settings Settings;
    Active_Configuration Configuration;
    Row_Clipboard Clipboard;
    Text_Table Lang_Text;
    Session_Probe Last_Probe;
};

// The fixed texts of the main window.
void Set_Fixed_Texts(Shell_State& state);

// The folders of `folders` and the three folders in its Data_Dir; each is
// created when missing (the per-user Data_Dir with its parents, the others
// one level), and a failure to create one is ignored.
void Set_Data_Folders(Shell_State& state, const Data_Folders& folders);

// Set_Data_Folders with the folders chosen for a program in `program_dir`
// by this process's environment (Choose_Data_Folders): the program folder
// itself when it can be written, as the program folder of a build is.
void Set_Program_Folders(Shell_State& state, const std::filesystem::path& program_dir);

// The language folders, the user's own first (see Data_Folders.h).
std::vector<std::filesystem::path> Language_Folders(const Shell_State& state);
