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
#include "state/Shell_Settings.h"
#include "table_kit/Row_Clipboard.h"

// The answers of the last complete rule test of this session, one line per
// rule and the summary last, and the configuration they were asked for; the
// commissioning report shows them.
struct Session_Probe {
    std::filesystem::path Conf_Dir;
    std::vector<std::string> Lines;
};

struct Shell_State {
    std::filesystem::path Program_Dir;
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

// Program_Dir and the three folders beside it; each is created (one level)
// when missing, and a failure to create one is ignored.
void Set_Program_Folders(Shell_State& state, const std::filesystem::path& program_dir);
