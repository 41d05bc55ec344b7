// The report command's options and run (see Report_Command.h).
#include "report/Report_Command.h"

#include <ctime>

#include "images/Last_Update.h"
#include "localisation/Lang_Text.h"
#include "localisation/Language_Locale.h"
#include "localisation/Text_Fill.h"
#include "platform/Atomic_File.h"
#include "report/Report_Build.h"
#include "report/Report_Html.h"
#include "report/Report_Texts.h"
#include "state/Data_Folders.h"

namespace {

// Only ASCII A-Z are lowered, so "REPORT.PDF" matches ".pdf".
std::string Lower_Extension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

std::string Parse_One(const std::vector<std::string>& args, std::size_t& i, Report_Args& parsed, bool& have_dir)
{
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    // The three value options take the next argument and move i past it. At the end of the list
    // they return a usage error instead.
    if (arg == "--out" || arg == "--language" || arg == "--paper") {
        if (!has_value)
            return arg + " needs a value";
        const std::string& value = args[++i];
        if (arg == "--out")
            parsed.out = value;
        else if (arg == "--language")
            parsed.language = value;
        else if (value == "a4" || value == "letter")
            parsed.paper = value == "a4" ? Report_Paper::A4 : Report_Paper::Letter;
        else
            return "--paper needs a4 or letter";
    } else if (arg == "--probe") {
        parsed.probe = true;
    } else if (!have_dir && !arg.empty() && arg[0] != '-') {
        // The first argument not starting with '-' is the folder. A second such argument, an empty
        // one or an unknown option gives the unexpected-argument error.
        parsed.conf_dir = arg;
        have_dir = true;
    } else {
        return "report: unexpected argument '" + arg + "'";
    }
    return "";
}

std::string Language_Name(const std::string& language)
{
    return std::filesystem::path(language).stem().string();
}

} // namespace

std::string Parse_Report_Args(const std::vector<std::string>& args, Report_Args& parsed)
{
    bool have_dir = false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (std::string error = Parse_One(args, i, parsed, have_dir); !error.empty())
            return error;
    // Parsing stops at the first bad argument; the folder check and the output default follow only
    // after every argument is read.
    if (!have_dir)
        return "report needs a CONF_DIR";
    std::error_code error;
    if (!std::filesystem::is_directory(parsed.conf_dir, error))
        return "'" + parsed.conf_dir.string() + "' is not a configuration folder";
    if (parsed.out.empty()) {
        // Worked: with no --out, "Plant_A/" gives Plant_A.pdf. That is a relative name, so the
        // file is written in the current folder.
        std::filesystem::path name = std::filesystem::absolute(parsed.conf_dir, error).lexically_normal();
        if (name.filename().empty())
            name = name.parent_path();
        parsed.out = name.filename().string() + ".pdf";
    }
    const std::string extension = Lower_Extension(parsed.out);
    // Checked after the default is set, so the default .pdf always passes; the comparison ignores
    // case through Lower_Extension.
    if (extension != ".pdf" && extension != ".html" && extension != ".htm")
        return "--out needs a file ending in .pdf or .html";
    return "";
}

bool Is_Html_Output(const std::filesystem::path& out)
{
    const std::string extension = Lower_Extension(out);
    return extension == ".html" || extension == ".htm";
}

namespace {

// NAME.lng from the user's LANGUAGE folder when it holds one, else from the
// shipped language files (the program's own LANGUAGE folder when that is the
// data folder, as the Configurator reads them).
std::filesystem::path Language_File_Of(const std::string& language, const std::filesystem::path& program_dir)
{
    // When the data folder's LANGUAGE lacks the file and no shipped folder is known, the data
    // folder path is returned anyway, so the read error names it.
    const Data_Folders folders = Choose_Data_Folders(program_dir, Process_Data_Environment(program_dir));
    const std::string name = language + ".lng";
    std::filesystem::path file = folders.Data_Dir / "LANGUAGE" / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) && !folders.Shipped_Language_Dir.empty())
        file = folders.Shipped_Language_Dir / name;
    return file;
}

} // namespace

Outcome<std::string> Load_Report_Texts(const std::string& language, const std::filesystem::path& program_dir,
                                       Text_Table& texts)
{
    // The defaults are loaded first, and the language file is then read into the same table.
    Load_Default_Texts(texts);
    // An empty language and "English" both stay with the defaults and read no file.
    if (language.empty() || language == "English")
        return std::string("English");
    std::filesystem::path file = language;
    std::error_code error;
    // A language counts as a file only when it ends in .lng and exists; otherwise it is a name
    // looked up through the data folders.
    if (Lower_Extension(file) != ".lng" || !std::filesystem::is_regular_file(file, error))
        file = Language_File_Of(language, program_dir);
    File_Read_Result read = Read_Lang_File(texts, file);
    if (!read.ok())
        return Error{"no language '" + language + "': " + file.string() + ": " + read.reason};
    // Worked: "/x/Italiano.lng" and "Italiano" both return "Italiano", which Run_Report passes to
    // Locale_Of_Language.
    return Language_Name(language);
}

int Run_Report(const Report_Args& args, const std::filesystem::path& program_dir, const Pdf_Writer& pdf,
               std::ostream& err)
{
    Text_Table texts;
    Outcome<std::string> language = Load_Report_Texts(args.language, program_dir, texts);
    if (!language) {
        err << "cs48210: " << language.error().message << "\n";
        return 2;
    }
    Report_Request request;
    request.conf_dir = args.conf_dir;
    request.made_on = Update_Time_Now();
    // A language without a known locale falls back to "en".
    request.language_code = Locale_Of_Language(*language).value_or("en");
    request.probe = args.probe;
    Report_Build_Result built = Build_Report(request, texts);
    // Every problem is printed before the exit, not just the first.
    for (const std::string& problem : built.problems)
        err << "cs48210: " << problem << "\n";
    if (!built.problems.empty())
        return 2;
    std::string bytes;
    if (Is_Html_Output(args.out)) {
        bytes = Report_Html(built.document);
    } else {
        // The PDF writer is called only here, so an HTML run never uses it.
        Outcome<std::string> made = pdf(built.document, args.paper);
        if (!made) {
            err << "cs48210: " << Fill_Text(texts[Report_Text::Not_Written], {made.error().message}) << "\n";
            return 2;
        }
        bytes = std::move(*made);
    }
    // The file is written only once the bytes are complete, and atomically.
    if (Write_Result written = Write_File_Atomic(args.out, bytes); !written) {
        err << "cs48210: "
            << Fill_Text(texts[Report_Text::Not_Written], {args.out.string() + ": " + written.reason}) << "\n";
        return 2;
    }
    err << "cs48210: " << Fill_Text(texts[Report_Text::Written], {args.out.string()}) << "\n";
    return 0;
}
