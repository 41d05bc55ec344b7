// Parsing "DIR... [--format text|json]".
#include "cli/Cli_Format.h"

#include <unistd.h>

#include <iostream>

#include "cli/Cli_Commands.h"
#include "fleet/Command_Output.h"

// Output is written before the messages, and the exit code is passed through unchanged.
int Print_Command_Output(const Command_Output& result)
{
    std::cout << result.output;
    for (const std::string& message : result.messages)
        std::cerr << "cs48210: " << Visible_Text(message) << "\n";
    return result.exit_code;
}

bool Stdout_Is_Terminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

// --format may come anywhere and the last one wins; plain words fill dirs until dir_count is
// reached, after which any word is unexpected. With dir_count 2, {"a","--format","json","b"} gives
// dirs a and b with json set, while {"a"} reports `missing`.
int Parse_Format_Args(const std::vector<std::string>& args, std::size_t dir_count, const std::string& missing,
                      Format_Args& parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--format") {
            if (i + 1 >= args.size() || (args[i + 1] != "text" && args[i + 1] != "json"))
                return Usage_Error("--format needs text or json");
            parsed.json = args[++i] == "json";
        } else if (parsed.dirs.size() < dir_count && !args[i].empty() && args[i][0] != '-') {
            parsed.dirs.push_back(args[i]);
        } else {
            std::string unexpected = "unexpected argument '";
            unexpected.append(args[i]).push_back('\'');
            return Usage_Error(unexpected);
        }
    }
    if (parsed.dirs.size() < dir_count)
        return Usage_Error(missing);
    return 0;
}
