// cs48210 check CONF_DIR: the dialogs' checks of a configuration's files and
// the compiler's refusal, one line per file (see fleet/Configuration_Check.h).
// The exit code is the worst of the lines: 0 all pass, 1 a fault, a refusal
// or a warning, 2 a file is not readable.
#include <filesystem>
#include <iostream>

#include "cli/Cli_Commands.h"
#include "fleet/Configuration_Check.h"
#include "localisation/Lang_Text.h"

int Run_Check(const std::vector<std::string>& args)
{
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return Usage_Error("check needs exactly one CONF_DIR");
    std::filesystem::path conf_dir = args[0];
    std::error_code error;
    if (!std::filesystem::is_directory(conf_dir, error))
        return Usage_Error("'" + args[0] + "' is not a configuration folder");
    Text_Table texts;
    Load_Default_Texts(texts);
    const Command_Output result = Check_Configuration(conf_dir, texts);
    std::cout << result.output;
    return result.exit_code;
}
