// Starting another program and waiting for it, without a shell: the program
// is executed directly with its arguments, in the tool's working directory.
// The wait polls the process every few milliseconds and calls back between
// polls, so that a window can keep repainting; a program that outlives the
// wait keeps running and is reaped when it ends, so it never stays a zombie.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

enum class Launch_Status { Running, Ended, Timed_Out, Not_Started };

struct Launch_Result {
    Launch_Status status = Launch_Status::Not_Started;
    int exit_code = -1;    // when Ended: the exit status, or 128 + signal number
    int pid = -1;          // the process, when it was started
    std::string reason;    // the system's reason when Not_Started
};

struct Wait_Options {
    int timeout_ms = 150000;
    int poll_ms = 10;
    std::function<void()> idle;        // called between polls (may be empty)
    bool kill_on_timeout = false;      // stop the program instead of leaving it running
};

struct Spawn_Options {
    bool search_path = false;          // look the program up in PATH when its name has no '/'
    bool quiet = false;                // standard input and outputs go to /dev/null
};

// Starts argv[0] with the arguments argv[1..]: Running with its pid, or
// Not_Started with the system's reason when it cannot be executed.
Launch_Result Spawn_Program(const std::vector<std::string>& argv, const Spawn_Options& options);

// Waits for a started program as the options say. A program left running
// after the time-out is reaped in the background once it ends.
Launch_Result Await_Program(const Launch_Result& started, const Wait_Options& options);

// Splits a command-line text into arguments: blanks separate them, double
// quotes group blanks into one argument and are removed.
std::vector<std::string> Split_Parameters(const std::string& parameter);

// Runs the program program_path with the command-line text Parameter and waits for
// it. hidden false shows the program as usual; true runs it quietly,
// with its standard input and outputs on /dev/null.
Launch_Result Start_Program(const std::filesystem::path& program_path, const std::string& Parameter, bool hidden,
                            const Wait_Options& options = {});
