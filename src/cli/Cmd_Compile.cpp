// cs48210 compile CONF_DIR [--out DIR]: compiles a configuration folder into
// bank1.bin and bank2.bin, as Update Device does, and writes them into DIR
// (the configuration's "bin" folder unless given). A configuration without
// ParGen.xml still compiles, from the parameter block's initial state, with
// a warning, since such images leave the device unreachable. A file the
// dialogs cannot read (a row lacking an attribute, a missing section) is
// compiled as the compiler reads it, with the warning `check` gives for it.
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "compiler/Bank_Images.h"
#include "fleet/Configuration_Commands.h"
#include "localisation/Lang_Text.h"

namespace {

// 'TEXT', built by appending (GCC 12 warns falsely on "'" + std::string).
std::string Quoted_Argument(const std::string& text)
{
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

struct Compile_Args {
    std::filesystem::path conf_dir;
    std::filesystem::path out_dir;
};

// Empty conf_dir on a usage error, after printing it.
int Parse_Compile_Args(const std::vector<std::string>& args, Compile_Args& parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return Usage_Error("--out needs the folder to write into");
            parsed.out_dir = args[++i];
        } else if (parsed.conf_dir.empty() && !args[i].empty() && args[i][0] != '-') {
            parsed.conf_dir = args[i];
        } else {
            return Usage_Error("unexpected argument " + Quoted_Argument(args[i]));
        }
    }
    if (parsed.conf_dir.empty())
        return Usage_Error("compile needs the CONF_DIR to compile");
    std::error_code error;
    if (!std::filesystem::is_directory(parsed.conf_dir, error))
        return Usage_Error(Quoted_Argument(parsed.conf_dir.string()) + " is not a configuration folder");
    if (parsed.out_dir.empty())
        parsed.out_dir = Bank_Folder(parsed.conf_dir);
    return 0;
}

} // namespace

int Run_Compile(const std::vector<std::string>& args)
{
    Compile_Args parsed;
    if (int usage = Parse_Compile_Args(args, parsed); usage != 0)
        return usage;
    Text_Table texts;
    Load_Default_Texts(texts);
    return Print_Command_Output(Compile_Configuration(parsed.conf_dir, parsed.out_dir, texts));
}
