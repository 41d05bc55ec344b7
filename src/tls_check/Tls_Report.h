// The inspection of one configuration folder as a report: the TLS fields of
// ParGen.xml and the enabled rows of TLS_Known_Cert.xml, read as their
// dialogs read them, described block by block, then the findings and a
// summary line; as text or as JSON. The command line prints it.
#pragma once
#include <ctime>
#include <filesystem>
#include <string>

#include "localisation/Lang_Text.h"

enum class Tls_Report_Format { Text, Json };

struct Tls_Report {
    // 0 nothing found, 1 findings (errors or warnings), 2 a file not readable.
    int exit_code = 0;
    std::string output;     // the report
    std::string messages;   // one "NAME: not readable: REASON" line per unreadable file
};

Tls_Report Make_Tls_Report(const std::filesystem::path& conf_dir, Tls_Report_Format format,
                           const Text_Table& texts, std::time_t now);
