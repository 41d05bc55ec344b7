// Shared by the subcommands that report for other tools: their arguments (a
// fixed number of folders and "--format text|json") and the text output's
// escaping of control characters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Visible_Text.h"   // the text output's escaping

struct Format_Args {
    std::vector<std::string> dirs;
    bool json = false;
};

// Returns 0, or the usage error's exit code after printing it.
int Parse_Format_Args(const std::vector<std::string>& args, std::size_t dir_count, const std::string& missing,
                      Format_Args& parsed);

struct Command_Output;
// Prints what a command gave: its output on standard output, its messages
// on standard error ("cs48210: " first, control characters made visible);
// returns its exit code.
int Print_Command_Output(const Command_Output& result);

// Whether standard output is a terminal (and not a file or a pipe).
bool Stdout_Is_Terminal();
