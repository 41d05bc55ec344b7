// cs48210 map CONF_DIR [--format text|json] [--strict]: the data array map of
// a configuration, read from its files as the dialogs read them. Text: one
// finding per line ("warning: read rules 3 and 17 both fill bytes 20-23
// (Flow, Pressure)"), then the counts. JSON: the lanes and the findings
// (see data_map/Map_Json.h). Exit 0 without errors or warnings (notes do not
// count, unless --strict), 1 with them, 2 for a usage error or a file that
// cannot be read.
#include <filesystem>
#include <iostream>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "fleet/Configuration_Commands.h"
#include "localisation/Lang_Text.h"

namespace {

struct Map_Options {
    std::filesystem::path conf_dir;
    bool json = false;
    bool strict = false;
};

// The options, or the usage error's message.
std::string Parse_Map_Options(const std::vector<std::string>& args, Map_Options& options)
{
    bool have_dir = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--strict") {
            options.strict = true;
        } else if (args[i] == "--format") {
            if (i + 1 == args.size() || (args[i + 1] != "text" && args[i + 1] != "json"))
                return "--format needs text or json";
            options.json = args[++i] == "json";
        } else if (!args[i].empty() && args[i][0] != '-' && !have_dir) {
            options.conf_dir = args[i];
            have_dir = true;
        } else {
            return "map: unexpected argument '" + args[i] + "'";
        }
    }
    return have_dir ? std::string() : "map needs a CONF_DIR";
}

}   // namespace

int Run_Map(const std::vector<std::string>& args)
{
    Map_Options options;
    if (std::string error = Parse_Map_Options(args, options); !error.empty())
        return Usage_Error(error);
    std::error_code error;
    if (!std::filesystem::is_directory(options.conf_dir, error))
        return Usage_Error("'" + options.conf_dir.string() + "' is not a configuration folder");
    Text_Table texts;
    Load_Default_Texts(texts);
    const Output_Format format = options.json ? Output_Format::Json : Output_Format::Text;
    return Print_Command_Output(Map_Configuration(options.conf_dir, format, options.strict, texts));
}
