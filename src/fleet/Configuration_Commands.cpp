// compile, map, tls and inspect of one configuration, their output kept.
#include "fleet/Configuration_Commands.h"

#include "compiler/Bank_Images.h"
#include "data_map/Map_Json.h"
#include "data_map/Map_Sources.h"
#include "data_map/Map_Text.h"
#include "fleet/Configuration_Check.h"
#include "images/Image_Listing.h"
#include "images/Image_Report.h"
#include "images/Image_Source.h"
#include "localisation/Lang_Text.h"
#include "platform/File_Read.h"
#include "platform/Visible_Text.h"
#include "state/Active_Configuration.h"
#include "tls_check/Tls_Report.h"

namespace {

// Exit codes shared by these commands. Exit_Findings covers a refused compile, a failed write and
// findings alike; Exit_Unreadable is for input that cannot be read or decoded.
constexpr int Exit_Good = 0;
constexpr int Exit_Findings = 1;
constexpr int Exit_Unreadable = 2;

// An output with no text and a single message, carrying the given exit code.
Command_Output Failed(int exit_code, std::string message)
{
    Command_Output result;
    result.exit_code = exit_code;
    result.messages.push_back(std::move(message));
    return result;
}

// Each line of `text` a message of its own.
void Add_Message_Lines(std::vector<std::string>& messages, const std::string& text)
{
    // Walks `text` one '\n' at a time. "a\nb\n" gives "a" then "b", with no empty message for the
    // trailing newline. An empty line inside ("a\n\nb") gives an empty message. Empty text gives
    // none.
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        messages.push_back(text.substr(start, end - start));
        // Once find returns npos, the substr above has already taken the rest of the text, and
        // jumping start to the end stops the loop.
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

} // namespace

Command_Output Compile_Configuration(const std::filesystem::path& conf_dir, const std::filesystem::path& out_dir,
                                     const Text_Table& texts)
{
    Command_Output result;
    const Configuration_Files files = Configuration_Files_In(conf_dir);
    // A missing ParGen.xml only warns. The compile still runs, so the exit code does not change.
    if (Examine_Path(files.ParGen).missing())
        result.messages.push_back("warning: " + files.ParGen.string()
                                  + " is missing; the images carry the initial parameters (IEC 61850 address 0.0.0.0)");
    // Files `check` cannot read are only warned about here, as "warning: NAME: not readable:
    // REASON". They leave the exit code at 0 when the build and the write succeed.
    for (const std::string& line : Not_Readable_Lines(conf_dir, texts))
        result.messages.push_back("warning: " + line);
    Bank_Images images;
    // A refusal returns before the folder is created or anything is written, so an existing "bin"
    // is left as it was.
    if (Bank_Result built = Build_Bank_Images(files, images); !built) {
        result.messages.push_back(built.message);
        result.exit_code = Exit_Findings;
        return result;
    }
    // An empty `out_dir` means the configuration's own bank folder.
    const std::filesystem::path target = out_dir.empty() ? Bank_Folder(conf_dir) : out_dir;
    std::error_code error;
    // The error is ignored here. If the folder could not be made, Write_Bank_Files fails and that
    // failure is what gets reported.
    std::filesystem::create_directories(target, error);   // a failure is reported by the write
    // A failed write sets exit 1 but keeps the warnings gathered above.
    if (Bank_Result written = Write_Bank_Files(images, target); !written) {
        result.messages.push_back(written.message);
        result.exit_code = Exit_Findings;
    }
    return result;
}

Command_Output Map_Configuration(const std::filesystem::path& conf_dir, Output_Format format, bool strict,
                                 const Text_Table& texts)
{
    Map_Sources sources;
    // Any load problem ends the command with exit 2. The problems become the messages and no map
    // is produced.
    std::vector<std::string> problems = Load_Map_Sources(Configuration_Files_In(conf_dir), sources);
    if (!problems.empty()) {
        Command_Output result;
        result.exit_code = Exit_Unreadable;
        result.messages = std::move(problems);
        return result;
    }
    const Data_Array_Map map = Map_Of(sources);
    Command_Output result;
    if (format == Output_Format::Json) {
        result.output = Map_Json(map, texts);
    } else {
        // Text form: one visible line per finding, then the summary of the counts.
        for (const Map_Finding& finding : map.Findings)
            result.output += Visible_Text(Finding_Line(map, finding, texts)) + "\n";
        result.output += Summary_Text(map.Counts(), texts) + "\n";
    }
    const Finding_Counts counts = map.Counts();
    // Errors or warnings always give 1; notes only do under `strict`. With 0 errors, 0 warnings
    // and 3 notes, the exit is 0, or 1 when strict.
    const bool findings = counts.Errors + counts.Warnings > 0 || (strict && counts.Notes > 0);
    result.exit_code = findings ? Exit_Findings : Exit_Good;
    return result;
}

Command_Output Tls_Configuration(const std::filesystem::path& conf_dir, Output_Format format, const Text_Table& texts,
                                 std::time_t now)
{
    const bool json = format == Output_Format::Json;
    Tls_Report report = Make_Tls_Report(conf_dir, json ? Tls_Report_Format::Json : Tls_Report_Format::Text, texts, now);
    Command_Output result;
    result.exit_code = report.exit_code;
    // JSON is passed through unchanged. Only the text form has its control characters made
    // visible.
    result.output = json ? std::move(report.output) : Visible_Text(report.output);
    // The report's messages come as one string and are split into one message per line.
    Add_Message_Lines(result.messages, report.messages);
    return result;
}

Command_Output Inspect_Images(const std::filesystem::path& dir, Output_Format format)
{
    // Loaded as written images. A failed load gives exit 2 with the loader's message and no
    // output.
    Image_Source source = Load_Image_Source(dir, Configuration_Use::Written_Images);
    if (!source.ok)
        return Failed(Exit_Unreadable, source.message);
    const auto records = List_Images(source.records, source.origins);
    Command_Output result;
    // Text output is made visible; JSON is passed through as built.
    result.output = format == Output_Format::Json ? Inspect_Json(source, records)
                                                  : Visible_Text(Inspect_Text(source, records));
    return result;
}
