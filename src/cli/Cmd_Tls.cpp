// cs48210 tls CONF_DIR [--format text|json]: what the TLS key and
// certificates of a configuration are and what is wrong with them, block by
// block, then one line per finding and a summary line. Exit 0 nothing
// found, 1 findings, 2 usage error or a file not readable.
#include <ctime>
#include <filesystem>
#include <iostream>

#include "cli/Cli_Commands.h"
#include "cli/Cli_Format.h"
#include "tls_check/Tls_Report.h"

int Run_Tls(const std::vector<std::string>& args)
{
    std::string conf;
    Tls_Report_Format format = Tls_Report_Format::Text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--format" && i + 1 < args.size() && (args[i + 1] == "text" || args[i + 1] == "json")) {
            format = args[++i] == "json" ? Tls_Report_Format::Json : Tls_Report_Format::Text;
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
    Tls_Report report = Make_Tls_Report(conf, format, texts, std::time(nullptr));
    std::cout << (format == Tls_Report_Format::Text ? Visible_Text(report.output) : report.output);
    std::string::size_type start = 0;
    while (start < report.messages.size()) {
        std::string::size_type end = report.messages.find('\n', start);
        std::cerr << "cs48210: " << Visible_Text(report.messages.substr(start, end - start)) << "\n";
        start = end == std::string::npos ? report.messages.size() : end + 1;
    }
    return report.exit_code;
}
