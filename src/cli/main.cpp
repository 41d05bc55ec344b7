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
        {"inspect", "inspect DIR [--format text|json]",
         "every field of the images in DIR (bank files, or a configuration's bin) by name; exit 0, 2 unreadable",
         Run_Inspect},
        {"diff", "diff A B [--format text|json]",
         "what changes in the device from A to B (configuration or bank folders); exit 0 same, 1 differ, 2 error",
         Run_Diff},
        {"export-table", "export-table CONF_DIR variables|modbus|certificates [FILE]",
         "write a table as a CSV file (standard output without FILE); exit 0 written, 2 not readable", Run_Export_Table},
        {"import-table", "import-table CONF_DIR variables|modbus|certificates FILE",
         "replace a table by a CSV file when it reads and passes the dialog's check; exit 0 written, 1 fault, 2 unreadable",
         Run_Import_Table},
        {"tls", "tls CONF_DIR [--format text|json]",
         "describe the TLS key and certificates and report what is wrong with them; exit 0 none, 1 findings, 2 unreadable",
         Run_Tls},
        {"probe", "probe CONF_DIR [--read N | --write N | --all] [--timeout MS] [--format text|json]",
         "ask the slaves of the Modbus rules once (reads only); one line per rule, exit 0 all answered, 1 not",
         Run_Probe_Command},
        {"map", "map CONF_DIR [--format text|json] [--strict]",
         "show where the Modbus rules and the IEC 61850 variables meet in the data array; exit 0 no findings "
         "(notes count only with --strict), 1 findings, 2 unreadable",
         Run_Map},
        {"report", "report CONF_DIR [--out FILE.pdf|FILE.html] [--language NAME] [--paper a4|letter] [--probe]",
         "write the commissioning report (default CONF_NAME.pdf); --probe asks the slaves first (reads only); "
         "exit 0 written, 2 usage error, unreadable input or not written",
         Run_Report_Command},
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
