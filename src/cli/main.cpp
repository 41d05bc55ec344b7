// cs48210: the command-line companion of the Configurator. Each subcommand is
// one entry of the table below; its handler lives in a file of its own.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli_Commands.h"

namespace {

const std::vector<Cli_Command>& Commands()
{
    static const std::vector<Cli_Command> commands = {
        {"export-language", "export-language FILE [--from LANGUAGE_FILE]",
         "write all 4100 texts as a language file (UTF-8, one STRn line per entry)", Run_Export_Language},
        {"check", "check CONF_DIR",
         "check a configuration's files as their dialogs would; one line per file, exit 0 pass, 1 fault, 2 unreadable",
         Run_Check},
        {"compile", "compile CONF_DIR [--out DIR]",
         "compile a configuration into bank1.bin and bank2.bin (default DIR: CONF_DIR/bin); exit 0 written, 1 refused",
         Run_Compile},
        {"update", "update CONF_DIR --ip ADDRESS [--option 0|1|2] [--no-read-back]",
         "compile, test that the device answers, write the update job and run the updater (Step 6)", Run_Update},
        {"map", "map CONF_DIR [--format text|json] [--strict]",
         "show where the Modbus rules and the IEC 61850 variables meet in the data array; exit 0 no findings "
         "(notes count only with --strict), 1 findings, 2 unreadable",
         Run_Map},
    };
    return commands;
}

void Print_Usage(std::ostream& out)
{
    out << "usage: cs48210 COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const auto& command : Commands())
        out << "  " << command.usage << "\n      " << command.summary << "\n";
    out << "  --help\n      show this text\n";
}

} // namespace

int Usage_Error(const std::string& message)
{
    if (!message.empty())
        std::cerr << "cs48210: " << message << "\n";
    Print_Usage(std::cerr);
    return 2;
}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage_Error("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        Print_Usage(std::cout);
        return 0;
    }
    for (const auto& command : Commands())
        if (args[0] == command.name)
            return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
    return Usage_Error("unknown command '" + args[0] + "'");
}
