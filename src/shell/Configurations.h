// Configurations: named folders under PROJECTS. Creating one, listing them
// for the Open dialog, finding the active one in that list, and activating a
// chosen name. Names are taken as typed; the file system decides what is
// valid, except that a name may never reach outside PROJECTS.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Path_Names.h"
#include "state/Shell_State.h"


enum class New_Project_Outcome { Created, Empty_Name, Already_Exists, Not_Valid };

// Text-table index of the message for a refused name (0 for Created).
int New_Project_Message(New_Project_Outcome outcome);

// Creates PROJECTS/name with its "bin" folder and makes it active.
New_Project_Outcome Create_Configuration(Shell_State& state, const std::string& name);

// Folder names under PROJECTS in the order the file system lists them,
// leaving out hidden entries.
std::vector<std::string> Load_Existing_Configuration(const std::filesystem::path& projects_dir);

// Position of `name` in `names` comparing A-Z without regard to case; -1.
int Search_Open_Conf(const std::vector<std::string>& names, const std::string& name);

// The active configuration's folder name as seen from PROJECTS ("" when none).
std::string Active_Folder_Name(const Shell_State& state);

// Makes `name` the active configuration ("" leaves none active), then Set_Files.
void Activate_Configuration(Shell_State& state, const std::string& name);

// Start-up step: the remembered configuration becomes active when its folder
// still exists; the remembered name is kept either way.
void Decide_Active_Configuration(Shell_State& state);
