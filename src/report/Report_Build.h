// Gathering the commissioning report of one configuration folder: the
// communication parameters, the three tables, the data array map, the TLS
// inspection, the images in "bin" and the last update, each read by the
// same readers the dialogs and the other commands use, laid out as a
// Report_Document in the language of `texts`.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "report/Report_Document.h"

class Text_Table;

struct Report_Request {
    std::filesystem::path conf_dir;
    std::string made_on;            // "2026-12-13 14:41", the local time of the report
    std::string language_code;      // "en", "it", "de": the HTML's lang attribute
    bool probe = false;             // ask the slaves (reads only) and add their answers
    // Or the answers of a rule test already made (the window's last sweep).
    std::vector<std::string> probe_lines;
};

struct Report_Build_Result {
    Report_Document document;
    // One "NAME: not readable: REASON" line per configuration file that
    // exists but cannot be read; the report is not made then.
    std::vector<std::string> problems;
};

Report_Build_Result Build_Report(const Report_Request& request, const Text_Table& texts);
