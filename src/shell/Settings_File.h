// The application settings file Verdalis.xml in the data folder (beside the
// executable when its folder can be written; see state/Data_Folders.h): the
// remembered configuration, device address and language, and the four option
// flags. Reading gives every value its own fallback; writing replaces the
// file whole with a fixed element order and no whitespace.
#pragma once
#include <filesystem>
#include <string>

#include "platform/Atomic_File.h"
#include "platform/Xml_Doc.h"
#include "state/Shell_State.h"

std::filesystem::path Settings_File_Path(const Shell_State& state);

// Reads the settings into the globals. A missing file, a file that is not
// well-formed and every missing value give the defaults; nothing is reported.
Xml_Load_Result Read_Settings(Shell_State& state);

// The settings file's text for the current globals.
std::string Settings_Text(const Shell_State& state);

// Writes the settings file; the result carries the system's reason on failure.
Write_Result Save_Setting(const Shell_State& state);
