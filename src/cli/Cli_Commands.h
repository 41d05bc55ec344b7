// The subcommands of cs48210. A handler gets the arguments after the command
// name and returns the exit code: 0 success, 1 failure or faults found,
// 2 usage error or unreadable input.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// One row of the command table (src/cli/main.cpp). `cs48210 NAME --help`,
// the man pages and the bash completion are made from the rows: `options`
// holds one line per argument or option, "  --name VALUE  what it does";
// every "--name" in `usage` and `options` is offered by the completion.
struct Cli_Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
    const char* options = "";
};

// Prints `message` and the usage on stderr; returns 2.
int Usage_Error(const std::string& message);

int Run_Export_Language(const std::vector<std::string>& args);
int Run_Check(const std::vector<std::string>& args);
int Run_Compile(const std::vector<std::string>& args);
int Run_Update(const std::vector<std::string>& args);
int Run_Campaign_Command(const std::vector<std::string>& args);
int Run_Inspect(const std::vector<std::string>& args);
int Run_Diff(const std::vector<std::string>& args);
int Run_Export_Table(const std::vector<std::string>& args);
int Run_Import_Table(const std::vector<std::string>& args);
int Run_Tls(const std::vector<std::string>& args);
int Run_Probe_Command(const std::vector<std::string>& args);
int Run_Map(const std::vector<std::string>& args);
int Run_Monitor(const std::vector<std::string>& args);
int Run_Simulate(const std::vector<std::string>& args);
int Run_Fleet_Command(const std::vector<std::string>& args);
int Run_Report_Command(const std::vector<std::string>& args);
