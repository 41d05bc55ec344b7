// Arguments shared by the subcommands that report for other tools: a fixed
// number of folders and "--format text|json".
#pragma once
#include <string>
#include <vector>

struct Format_Args {
    std::vector<std::string> dirs;
    bool json = false;
};

// Returns 0, or the usage error's exit code after printing it.
int Parse_Format_Args(const std::vector<std::string>& args, std::size_t dir_count, const std::string& missing,
                      Format_Args& parsed);
