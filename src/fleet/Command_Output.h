// What one of cs48210's commands gives for one configuration, kept instead
// of printed: its exit code, what it writes on standard output, and its
// messages for standard error. The command line prints it; a fleet run
// gathers it for many configurations at once, so that both give exactly the
// same results from one piece of code.
#pragma once
#include <string>
#include <vector>

struct Command_Output {
    int exit_code = 0;                   // 0 good, 1 findings or refused, 2 unreadable
    std::string output;                  // standard output, as printed (control characters made visible in text)
    std::vector<std::string> messages;   // standard error, one line each, without the "cs48210: " prefix
};
