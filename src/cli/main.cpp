// cs48210: the command-line companion of the Configurator. Each subcommand is
// one entry of the table below; its handler lives in a file of its own. The
// table also gives `cs48210 COMMAND --help` (and `cs48210 help COMMAND`),
// and, through two options the general help does not list, what the package
// is built from: `--list-commands` (one name a line, for the man pages) and
// `--completion` (the bash completion script).
#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "cli/Cli_Commands.h"
#include "shell/Version_Check.h"
#include "state/Data_Folders.h"

namespace {

// The table is built once, on the first call, as a function-local static. Pointers that
// Find_Command returns stay valid for the whole run. Its order is the order of the general help,
// --list-commands and the completion script.
const std::vector<Cli_Command>& Commands()
{
    // Each entry gives the name, the usage line, the one-line summary, the handler and the options
    // text. Options lines are indented two spaces and end in a newline, because Print_Command_Help
    // appends its -h line right after them. Any "--word" in the usage or options text also becomes
    // a completion word.
    static const std::vector<Cli_Command> commands = {
        {"export-language", "export-language FILE [--from LANGUAGE_FILE]",
         "write all 4100 texts as a language file (UTF-8, one STRn line per entry)", Run_Export_Language,
         "  FILE                   the language file to write\n"
         "  --from LANGUAGE_FILE   start from this translation, completed with the entries it lacks\n"},
        {"check", "check CONF_DIR",
         "check a configuration's files as their dialogs would; one line per file, exit 0 pass, 1 fault, 2 unreadable",
         Run_Check,
         "  CONF_DIR   the configuration folder (ParGen.xml and the three table files)\n"},
        {"compile", "compile CONF_DIR [--out DIR]",
         "compile a configuration into bank1.bin and bank2.bin (default DIR: CONF_DIR/bin); exit 0 written, 1 refused",
         Run_Compile,
         "  CONF_DIR    the configuration folder\n"
         "  --out DIR   write the two images into DIR instead of CONF_DIR/bin\n"},
        {"update", "update CONF_DIR --ip ADDRESS [--option 0|1|2] [--no-read-back]",
         "compile, test that the device answers, write the update job and run the updater (Step 6)", Run_Update,
         "  CONF_DIR            the configuration folder\n"
         "  --ip ADDRESS        the device's address\n"
         "  --option 0|1|2      0 firmware and configuration (default), 1 firmware only, 2 configuration only\n"
         "  --no-read-back      do not read the written images back from the device\n"
         "exit status: the updater's; 3 the device does not answer, 4 not an address, 1 any other failure\n"},
        {"campaign",
         "campaign INVENTORY [--parallel N] [--waves 1,10%,rest] [--max-failures N|P%] [--dry-run] [--resume] "
         "[--log FILE] [--force] [--projects DIR] [--no-read-back]",
         "update the inventory's devices in waves, each as update does it after check; a log records each device; "
         "exit 0 all done, 1 failures",
         Run_Campaign_Command,
         "  INVENTORY             CSV: configuration, address, option, wave, note (see fleet inventory)\n"
         "  --parallel N          update up to N devices of a wave at once (default 1, as Step 6)\n"
         "  --waves LIST          the sizes of the waves in order: counts, percentages, rest (default: one wave)\n"
         "  --max-failures N|P%   start no further update once more devices than this have failed\n"
         "  --dry-run             everything but starting the updater\n"
         "  --resume              go on with the campaign of an existing log, skipping the devices done\n"
         "  --log FILE            the JSON Lines log (default: beside the inventory); a CSV summary beside it\n"
         "  --force               update devices whose check has findings\n"
         "  --projects DIR        the configurations' folder (default: the inventory's folder)\n"
         "  --no-read-back        do not read the written images back from the devices\n"},
        {"inspect", "inspect DIR [--format text|json]",
         "every field of the images in DIR (bank files, or a configuration's bin) by name; exit 0, 2 unreadable",
         Run_Inspect,
         "  DIR                  a folder holding bank1.bin and bank2.bin, or a configuration folder\n"
         "  --format text|json   text (default) or one JSON document\n"},
        {"diff", "diff A B [--format text|json]",
         "what changes in the device from A to B (configuration or bank folders); exit 0 same, 1 differ, 2 error",
         Run_Diff,
         "  A B                  configuration folders (compiled in memory) or folders of bank files\n"
         "  --format text|json   text (default) or one JSON document\n"},
        {"export-table", "export-table CONF_DIR variables|modbus|certificates [FILE]",
         "write a table as a CSV file (standard output without FILE); exit 0 written, 2 not readable", Run_Export_Table,
         "  CONF_DIR                          the configuration folder\n"
         "  variables|modbus|certificates     the table to write\n"
         "  FILE                              the CSV file; standard output without it\n"},
        {"import-table", "import-table CONF_DIR variables|modbus|certificates FILE",
         "replace a table by a CSV file when it reads and passes the dialog's check; exit 0 written, 1 fault, 2 unreadable",
         Run_Import_Table,
         "  CONF_DIR                          the configuration folder\n"
         "  variables|modbus|certificates     the table to replace\n"
         "  FILE                              the CSV file (comma, semicolon or tab; UTF-8 or Windows-1252)\n"},
        {"tls", "tls CONF_DIR [--format text|json]",
         "describe the TLS key and certificates and report what is wrong with them; exit 0 none, 1 findings, 2 unreadable",
         Run_Tls,
         "  CONF_DIR             the configuration folder\n"
         "  --format text|json   text (default) or one JSON document\n"},
        {"probe", "probe CONF_DIR [--read N | --write N | --all] [--timeout MS] [--format text|json]",
         "ask the slaves of the Modbus rules once (reads only); one line per rule, exit 0 all answered, 1 not",
         Run_Probe_Command,
         "  CONF_DIR             the configuration folder\n"
         "  --read N             ask read rule N only\n"
         "  --write N            ask write rule N only (by reading its target)\n"
         "  --all                ask every enabled rule of both pages (default)\n"
         "  --timeout MS         time-out in milliseconds (default: the configuration's, 1000 when unset)\n"
         "  --format text|json   text (default) or one JSON document\n"},
        {"map", "map CONF_DIR [--format text|json] [--strict]",
         "show where the Modbus rules and the IEC 61850 variables meet in the data array; exit 0 no findings "
         "(notes count only with --strict), 1 findings, 2 unreadable",
         Run_Map,
         "  CONF_DIR             the configuration folder\n"
         "  --format text|json   text (default) or one JSON document\n"
         "  --strict             notes count as findings for the exit status\n"},
        {"monitor", "monitor CONF_DIR --seconds S [--csv FILE] [--format text|json]",
         "poll the enabled read rules at their poll times for S seconds (reads only), record each poll to FILE; "
         "exit 0 all answered, 1 not",
         Run_Monitor,
         "  CONF_DIR             the configuration folder\n"
         "  --seconds S          how long to poll\n"
         "  --csv FILE           record one line per poll (time, rule, result, registers, decoded variables)\n"
         "  --format text|json   text (default) or JSON Lines\n"},
        {"simulate",
         "simulate CONF_DIR [--bind ADDRESS] [--map SLAVE_IP=LOCAL_IP ...] [--port-offset N] [--values FILE.csv] "
         "[--seconds S] [--unknown-id-exception] [--format text|json]",
         "play the slaves of the enabled Modbus rules until S seconds pass or Ctrl+C; print where each is served and "
         "every write received; exit 0 after a run, 1 nothing served or an address not bound, 2 usage or unreadable",
         Run_Simulate,
         "  CONF_DIR                  the configuration folder\n"
         "  --bind ADDRESS            serve every slave whose address is not mapped on ADDRESS\n"
         "  --map SLAVE_IP=LOCAL_IP   serve the slaves of SLAVE_IP on LOCAL_IP (may be repeated)\n"
         "  --port-offset N           add N to every slave's port\n"
         "  --values FILE.csv         fixed values or patterns: slave,table,address,value\n"
         "  --seconds S               end after S seconds (default: at Ctrl+C)\n"
         "  --unknown-id-exception    answer an unknown slave ID with exception 11 instead of silence\n"
         "  --format text|json        text (default) or JSON Lines\n"},
        {"fleet", "fleet check|compile|map|tls|inspect DIR... [--jobs N] [--format text|json] | fleet inventory DIR [--out FILE]",
         "run a command over every configuration in DIR (a configuration or a folder of them); check adds the "
         "fleet findings (--expiry-days N, --slave-connections N, --slave-rate R); exit: the worst", Run_Fleet_Command,
         "  check|compile|map|tls|inspect   the command run for every configuration\n"
         "  inventory                       write a first inventory CSV of the configurations\n"
         "  DIR...                          configurations, or folders of configurations\n"
         "  --jobs N                        threads (default: the machine's cores)\n"
         "  --format text|json              text (default) or JSON Lines\n"
         "  --expiry-days N                 check: certificates expiring within N days (default 30)\n"
         "  --slave-connections N           check: converters one slave accepts (default 4)\n"
         "  --slave-rate R                  check: requests per second one slave takes (default 50)\n"
         "  --out FILE                      inventory: the file to write (never replaced)\n"},
        {"report", "report CONF_DIR [--out FILE.pdf|FILE.html] [--language NAME] [--paper a4|letter] [--probe]",
         "write the commissioning report (default CONF_NAME.pdf); --probe asks the slaves first (reads only); "
         "exit 0 written, 2 usage error, unreadable input or not written",
         Run_Report_Command,
         "  CONF_DIR                  the configuration folder\n"
         "  --out FILE.pdf|FILE.html  the report's file and form (default CONF_NAME.pdf)\n"
         "  --language NAME           the language of the texts (a name in LANGUAGE, or a .lng file)\n"
         "  --paper a4|letter         the PDF's paper (default a4)\n"
         "  --probe                   ask the slaves first (reads only) and add their answers\n"},
    };
    return commands;
}

// Linear search by exact name, returning nullptr for any name not in the table. "help" is not an
// entry, so `cs48210 help help` gets the unknown-command error.
const Cli_Command* Find_Command(const std::string& name)
{
    for (const auto& command : Commands())
        if (name == command.name)
            return &command;
    return nullptr;
}

void Print_Usage(std::ostream& out)
{
    // Table entries print first. The help and --version lines are added by hand because neither is
    // an entry; --list-commands and --completion are never printed.
    out << "usage: cs48210 COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const auto& command : Commands())
        out << "  " << command.usage << "\n      " << command.summary << "\n";
    out << "  help [COMMAND], COMMAND --help\n      show this text, or a command's arguments and options\n";
    out << "  --version\n      show the version and the data folder in use\n";
}

void Print_Command_Help(std::ostream& out, const Cli_Command& command)
{
    // The command's options text is followed by a -h/--help line, because every command takes
    // those through main rather than through its handler.
    out << "usage: cs48210 " << command.usage << "\n\n" << command.summary << "\n\narguments and options:\n"
        << command.options << "  -h, --help   show this text\n";
}

void Print_Version(std::ostream& out)
{
    // Per_User only chooses the label printed after the data folder's path.
    const Data_Folders folders = Running_Data_Folders();
    out << "cs48210 " << Own_Version << "\n"
        << "data folder: " << folders.Data_Dir.string()
        << (folders.Per_User ? " (per user)" : " (the program folder)") << "\n";
}

bool Asks_For_Help(const std::vector<std::string>& args)
{
    // Looks at every argument after the command, so `cs48210 report X --out --help` prints the
    // report help rather than taking --help as the file name.
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

// Every "--name" the command's usage and options name, and --help.
std::string Option_Words(const Cli_Command& command)
{
    // Both the usage and the options text are scanned, so an option named in either one is
    // offered.
    const std::string text = std::string(command.usage) + "\n" + command.options;
    const auto is_lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto in_word = [&](char c) { return is_lower(c) || (c >= '0' && c <= '9') || c == '-'; };
    // The set sorts and merges duplicates. A command that names --format in both texts yields it
    // once, and --help is always present.
    std::set<std::string> words{"--help"};
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
        std::size_t end = at + 2;
        // A word counts only when a lowercase letter follows "--", and it runs over lowercase
        // letters, digits and hyphens. For example, "[--max-failures N|P%]" yields
        // "--max-failures", while a "--" followed by a capital or a space yields nothing.
        if (end < text.size() && is_lower(text[end])) {
            while (end < text.size() && in_word(text[end]))
                ++end;
            words.insert(text.substr(at, end - at));
        }
        // Setting at to end keeps the search moving. When no word follows, end is at + 2, so the
        // same "--" is not found again.
        at = end;
    }
    std::string joined;
    // Joined with single spaces, in the set's sorted order. For compile this is "--help --out".
    for (const auto& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// The bash completion: subcommand names first, then each command's options;
// anything else falls back to file names.
void Print_Completion(std::ostream& out)
{
    // Each name is followed by a space, which the script's word list accepts.
    std::string names;
    for (const auto& command : Commands())
        names += std::string(command.name) + " ";
    // At word 1 the script offers the command names plus help, --help and --version. After help it
    // offers command names at word 2. Elsewhere it offers options only when the current word
    // starts with '-'. `complete -o default` falls back to file names whenever nothing matches.
    out << "# bash completion for cs48210, written by `cs48210 --completion` from its command table\n"
        << "_cs48210()\n{\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
        << "    local commands='" << names << "'\n"
        << "    if ((COMP_CWORD == 1)); then\n"
        << "        COMPREPLY=($(compgen -W \"$commands help --help --version\" -- \"$cur\"))\n"
        << "        return\n    fi\n"
        << "    local options=\n"
        << "    case ${COMP_WORDS[1]} in\n"
        << "        help) ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\")); return ;;\n";
    // One case branch per table entry. A first word that is no command matches no branch, so
    // options stays empty and only file names are offered.
    for (const auto& command : Commands())
        out << "        " << command.name << ") options='" << Option_Words(command) << "' ;;\n";
    out << "    esac\n"
        << "    [[ $cur == -* ]] && COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
        << "}\n"
        << "complete -o default -F _cs48210 cs48210\n";
}

// `help` alone or `help COMMAND`: the general text or the command's.
int Run_Help(const std::vector<std::string>& args)
{
    if (args.empty()) {
        Print_Usage(std::cout);
        return 0;
    }
    // Only one command name is taken, so `help a b` is a usage error with exit code 2.
    if (args.size() > 1)
        return Usage_Error("help takes one command");
    const Cli_Command* command = Find_Command(args[0]);
    if (!command)
        return Usage_Error("unknown command '" + args[0] + "'");
    Print_Command_Help(std::cout, *command);
    return 0;
}

} // namespace

int Usage_Error(const std::string& message)
{
    // An empty message prints only the usage text. Either way the whole usage goes to standard
    // error, and each handler that returns this exits with 2.
    if (!message.empty())
        std::cerr << "cs48210: " << message << "\n";
    Print_Usage(std::cerr);
    return 2;
}

int main(int argc, char** argv)
{
    // args holds the words after the program name, and the command is args[0].
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage_Error("no command given");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // The help words are matched before the table, so `cs48210 --help compile` reaches Run_Help
    // with ["compile"] and prints compile's help.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help")
        return Run_Help(rest);
    // --version, --list-commands and --completion count only when given alone. With more words
    // they fall through to Find_Command, fail as unknown commands and exit 2.
    if (args[0] == "--version" && rest.empty()) {
        Print_Version(std::cout);
        return 0;
    }
    if (args[0] == "--list-commands" && rest.empty()) {
        for (const auto& command : Commands())
            std::cout << command.name << "\n";
        return 0;
    }
    if (args[0] == "--completion" && rest.empty()) {
        Print_Completion(std::cout);
        return 0;
    }
    const Cli_Command* command = Find_Command(args[0]);
    if (!command)
        return Usage_Error("unknown command '" + args[0] + "'");
    // Checked before the handler runs, so no handler ever receives --help or -h.
    if (Asks_For_Help(rest)) {
        Print_Command_Help(std::cout, *command);
        return 0;
    }
    // The handler's return value becomes the process's exit status.
    return command->run(rest);
}
