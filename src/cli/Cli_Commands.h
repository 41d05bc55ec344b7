// The subcommands of cs48210. A handler gets the arguments after the command
// name and returns the exit code: 0 success, 1 failure or faults found,
// 2 usage error or unreadable input.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct Cli_Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

// Prints `message` and the usage on stderr; returns 2.
int Usage_Error(const std::string& message);

int Run_Export_Language(const std::vector<std::string>& args);
int Run_Check(const std::vector<std::string>& args);
int Run_Compile(const std::vector<std::string>& args);
int Run_Update(const std::vector<std::string>& args);
int Run_Inspect(const std::vector<std::string>& args);
int Run_Diff(const std::vector<std::string>& args);
int Run_Export_Table(const std::vector<std::string>& args);
int Run_Import_Table(const std::vector<std::string>& args);
int Run_Tls(const std::vector<std::string>& args);
int Run_Probe_Command(const std::vector<std::string>& args);
int Run_Map(const std::vector<std::string>& args);
int Run_Report_Command(const std::vector<std::string>& args);

// The lines `check` prints for the files of `conf_dir` its dialogs could not
// read ("NAME: not readable: REASON"), for the commands that go on without
// them.
std::vector<std::string> Not_Readable_Lines(const std::filesystem::path& conf_dir);
