// Finding and loading the trend's module (Trend_View.h) when the monitor
// first needs it. It is looked for in the external updater's folder
// (PREFIX/lib/cs48210 for an installed program, where the package puts it)
// and then in the program's folder (where tools/assemble_program.sh puts
// it, and where a build makes it). A module once loaded stays loaded: its
// widgets may live until the program ends.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "monitor/forms/Trend_View.h"

struct Shell_State;

inline constexpr const char* Trend_Module_File = "libcs48210_trend.so";

// The folders the module is looked for in, in order: the state's updater
// and program folders; the running program's folder when the state names
// neither (a state not set up by main, as in the form tests).
std::vector<std::filesystem::path> Trend_Module_Folders(const Shell_State& state);

struct Trend_Load {
    Trend_View* View = nullptr;   // owned by the parent given
    bool Found = false;           // without a View: a module file was there but did not load
    std::string Detail;           // without a View: the folders searched, or the loader's reasons
};

// A trend in `parent` from the first folder whose module loads and makes one.
Trend_Load Load_Trend_View(const std::vector<std::filesystem::path>& folders, QWidget* parent);
