// cs48210 export-language FILE [--from LANGUAGE_FILE]: writes the whole text
// table as a language file, so that translators can start a new language or
// complete an old one with the entries it lacks.
#include <iostream>

#include "cli/Cli_Commands.h"
#include "localisation/Lang_Text.h"
#include "platform/Atomic_File.h"

int Run_Export_Language(const std::vector<std::string>& args)
{
    std::string output;
    std::string from;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--from" && i + 1 < args.size())
            from = args[++i];
        else if (output.empty() && !args[i].empty() && args[i][0] != '-')
            output = args[i];
        else
            return Usage_Error("unexpected argument '" + args[i] + "'");
    }
    if (output.empty())
        return Usage_Error("export-language needs the FILE to write");
    Text_Table table;
    Load_Default_Texts(table);
    if (!from.empty()) {
        if (File_Read_Result read = Read_Lang_File(table, from); !read) {
            std::cerr << "cs48210: cannot read language file '" << from << "': " << read.reason << "\n";
            return 1;
        }
    }
    if (Write_Result written = Write_File_Atomic(output, Lang_File_Text(table)); !written) {
        std::cerr << "cs48210: cannot write '" << output << "': " << written.reason << "\n";
        return 1;
    }
    return 0;
}
