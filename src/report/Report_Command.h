// `cs48210 report CONF_DIR [--out FILE.pdf|FILE.html] [--language NAME]
// [--paper a4|letter] [--probe]`: its options, and the run shared by
// cs48210 (which writes HTML itself and hands a PDF to the small Qt
// program cs48210-report beside it, so that cs48210 never loads Qt) and
// by cs48210-report (which brings the PDF writer).
#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Outcome.h"
#include "report/Report_Document.h"

class Text_Table;

enum class Report_Paper { A4, Letter };

struct Report_Args {
    std::filesystem::path conf_dir;
    std::filesystem::path out;    // default: CONF_NAME.pdf in the current folder
    std::string language;         // a language file's name in LANGUAGE/, or a .lng file
    Report_Paper paper = Report_Paper::A4;
    bool probe = false;
};

// The usage error's message, or empty when the arguments are good.
std::string Parse_Report_Args(const std::vector<std::string>& args, Report_Args& parsed);

bool Is_Html_Output(const std::filesystem::path& out);

// The texts of `language` (empty: the English defaults): NAME.lng from the
// data folder's LANGUAGE, else the shipped one (see state/Data_Folders.h),
// or the file itself when `language` names one.
Outcome<std::string> Load_Report_Texts(const std::string& language, const std::filesystem::path& program_dir,
                                       Text_Table& texts);

// The PDF's bytes for a document, or why not.
using Pdf_Writer = std::function<Outcome<std::string>(const Report_Document&, Report_Paper)>;

// Builds the report and writes it (atomically) to args.out. Messages go to
// `err` prefixed "cs48210: ". Exit 0 written, 2 usage error, unreadable
// input or a failed write. `pdf` is needed only for a PDF.
int Run_Report(const Report_Args& args, const std::filesystem::path& program_dir, const Pdf_Writer& pdf,
               std::ostream& err);
