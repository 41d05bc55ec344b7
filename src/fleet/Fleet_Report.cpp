// The lines of a fleet command's report, as text and as JSON Lines.
#include "fleet/Fleet_Report.h"

#include <algorithm>

#include "data_map/Data_Map_Texts.h"
#include "fleet/Fleet_Texts.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Json_Output.h"
#include "platform/Visible_Text.h"

namespace {

std::vector<std::string> Lines_Of(const std::string& text)
{
    // Splits at '\n' and keeps empty lines inside the text. A trailing newline adds no empty last
    // line, and empty text gives no lines: "a\n\nb\n" gives "a", "", "b".
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        // A missing newline (npos) marks the last piece. The substr above then takes the rest of
        // the text.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

Text_Index Outcome_Text(int exit_code)
{
    // Every code other than 0 or 1, negatives and codes above 2 included, reads as not readable.
    return exit_code == 0 ? Fleet_Text::Outcome_Passed
                          : exit_code == 1 ? Fleet_Text::Outcome_Findings : Fleet_Text::Outcome_Not_Readable;
}

// What follows the outcome: a count for check, the last message (the
// refusal) where there is one, else the summary line of the commands that
// end with one.
std::string Detail(Fleet_Command command, const Command_Output& output, const Text_Table& texts)
{
    const std::vector<std::string> lines = Lines_Of(output.output);
    if (command == Fleet_Command::Check) {
        // In check output a line ending in ": OK" passed and every other line is at fault: 10
        // lines with 7 OK gives "3 of 10".
        const auto passed = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.size() >= 4 && line.compare(line.size() - 4, 4, ": OK") == 0;
        });
        return Fill_Text(texts[Fleet_Text::Lines_At_Fault],
                         {std::to_string(lines.size() - passed), std::to_string(lines.size())});
    }
    if (!output.messages.empty())
        return Visible_Text(output.messages.back());   // a refusal comes after the warnings
    // For map and tls the last output line is their summary. Compile and inspect without messages
    // get no detail.
    if ((command == Fleet_Command::Map || command == Fleet_Command::Tls) && !lines.empty())
        return lines.back();
    return {};
}

std::string One_Line(const Json& document)
{
    // Every JSON Lines object is written through this single layout.
    return Json_Report(document, Json_Layout{});
}

int Warnings(const std::vector<Fleet_Finding>& findings)
{
    // Only warnings count, so fleet findings that are notes never raise the exit code.
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Fleet_Finding& finding) {
        return finding.severity == Fleet_Severity::Warning;
    }));
}

} // namespace

std::string Configuration_Text_Line(const Fleet_Configuration& configuration, Fleet_Command command,
                                    const Command_Output& output, const Text_Table& texts)
{
    // The name passes through Visible_Text, and the outcome word is chosen from the exit code.
    std::string line = Visible_Text(configuration.name) + ": " + texts[Outcome_Text(output.exit_code)];
    // The detail is added in parentheses only when there is one.
    if (std::string detail = Detail(command, output, texts); !detail.empty())
        line += " (" + detail + ")";
    return line + "\n";
}

std::string Configuration_Json_Line(const Fleet_Configuration& configuration, Fleet_Command command,
                                    const Command_Output& output)
{
    Json object = Json::object();
    object["configuration"] = configuration.name;
    object["exit"] = output.exit_code;
    // By default the result is the output split into an array of lines.
    Json result = Json(Lines_Of(output.output));
    if (Name_Of(command).has_json) {
        result = nullptr;
        // Empty output leaves null. The third argument of parse turns off exceptions, so malformed
        // output does not throw.
        if (!output.output.empty())
            result = Json::parse(output.output, nullptr, false);
    } else if (command == Fleet_Command::Compile) {
        // Compile's result is its messages, which also appear under "messages" below.
        result = Json(output.messages);
    }
    object["result"] = std::move(result);
    object["messages"] = output.messages;
    return One_Line(object);
}

std::string Finding_Text_Line(const Fleet_Finding& finding, const Text_Table& texts)
{
    // Any severity other than warning shows as a note, the same mapping the JSON line uses.
    const Text_Index severity =
        finding.severity == Fleet_Severity::Warning ? Data_Map_Text::Severity_Warning : Data_Map_Text::Severity_Note;
    return texts[severity] + ": " + Visible_Text(finding.text) + "\n";
}

std::string Finding_Json_Line(const Fleet_Finding& finding)
{
    Json object = Json::object();
    object["finding"] = Fleet_Finding_Name(finding.kind);
    object["severity"] = finding.severity == Fleet_Severity::Warning ? "warning" : "note";
    object["configurations"] = finding.configurations;
    object["text"] = finding.text;
    return One_Line(object);
}

int Fleet_Exit_Code(const Fleet_Run_Totals& totals, const std::vector<Fleet_Finding>& findings)
{
    // Worst 0 with one warning finding gives 1. Worst 2 stays 2 whatever the findings are.
    return std::max(totals.worst, Warnings(findings) > 0 ? 1 : 0);
}

std::string Summary_Text_Line(const Fleet_Run_Totals& totals, const std::vector<Fleet_Finding>& findings,
                              const Text_Table& texts)
{
    // The placeholders in order: configurations reported, passed, with findings, not readable,
    // fleet findings.
    return Fill_Text(texts[Fleet_Text::Summary],
                     {std::to_string(totals.reported), std::to_string(totals.counts[0]),
                      std::to_string(totals.counts[1]), std::to_string(totals.counts[2]),
                      std::to_string(findings.size())})
           + "\n";
}

std::string Summary_Json_Line(const Fleet_Run_Totals& totals, const std::vector<Fleet_Finding>& findings)
{
    Json summary = Json::object();
    summary["configurations"] = totals.reported;
    // counts is indexed by exit code: 0 passed, 1 findings, 2 not readable.
    summary["passed"] = totals.counts[0];
    summary["findings"] = totals.counts[1];
    summary["not_readable"] = totals.counts[2];
    summary["fleet_findings"] = findings.size();
    // The same code Fleet_Exit_Code gives for the run, so the JSON summary carries the run's exit
    // code.
    summary["exit"] = Fleet_Exit_Code(totals, findings);
    Json object = Json::object();
    object["summary"] = std::move(summary);
    return One_Line(object);
}
