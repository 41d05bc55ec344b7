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
#include "data_map/Map_Json.h"
#include "data_map/Map_Sources.h"
#include "data_map/Map_Text.h"
#include "localisation/Lang_Text.h"
#include "state/Active_Configuration.h"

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

void Print_Text(const Data_Array_Map& map, const Text_Table& texts)
{
    for (const Map_Finding& finding : map.Findings)
        std::cout << Visible_Text(Finding_Line(map, finding, texts)) << "\n";
    std::cout << Summary_Text(map.Counts(), texts) << "\n";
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
    Map_Sources sources;
    std::vector<std::string> problems = Load_Map_Sources(Configuration_Files_In(options.conf_dir), sources);
    for (const std::string& problem : problems)
        std::cerr << "cs48210: " << Visible_Text(problem) << "\n";
    if (!problems.empty())
        return 2;
    Text_Table texts;
    Load_Default_Texts(texts);
    const Data_Array_Map map = Map_Of(sources);
    if (options.json)
        std::cout << Map_Json(map, texts);
    else
        Print_Text(map, texts);
    const Finding_Counts counts = map.Counts();
    return counts.Errors + counts.Warnings > 0 || (options.strict && counts.Notes > 0) ? 1 : 0;
}
