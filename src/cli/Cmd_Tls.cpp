// cs48210 tls CONF_DIR [--format text|json]: what the TLS key and
// certificates of a configuration are and what is wrong with them, block by
// block, then one line per finding and a summary line. Exit 0 nothing
// found, 1 findings, 2 usage error or a file not readable.
#include <ctime>
#include <filesystem>
#include <iostream>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "fleet/Configuration_Commands.h"
#include "localisation/Lang_Text.h"

int Run_Tls(const std::vector<std::string>& args)
{
    std::string conf;
    Output_Format format = Output_Format::Text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--format" && i + 1 < args.size() && (args[i + 1] == "text" || args[i + 1] == "json")) {
            format = args[++i] == "json" ? Output_Format::Json : Output_Format::Text;
        } else if (args[i] == "--format") {
            return Usage_Error("--format needs text or json");
        } else if (conf.empty() && !args[i].empty() && args[i][0] != '-') {
            conf = args[i];
        } else {
            return Usage_Error("unexpected argument '" + args[i] + "'");
        }
    }
    if (conf.empty())
        return Usage_Error("tls needs a CONF_DIR");
    std::error_code error;
    if (!std::filesystem::is_directory(conf, error))
        return Usage_Error("'" + conf + "' is not a configuration folder");
    Text_Table texts;
    Load_Default_Texts(texts);
    return Print_Command_Output(Tls_Configuration(conf, format, texts, std::time(nullptr)));
}
