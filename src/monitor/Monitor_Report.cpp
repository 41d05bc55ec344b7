// Counts, log lines and the CSV record of the live monitor.
#include "monitor/Monitor_Report.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "exchange/Csv_Guard.h"
#include "exchange/Csv_Writer.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "monitor/Monitor_Texts.h"
#include "probe/Probe_Report.h"

namespace {

// The CSV column separator, passed to Append_Csv_Field with each field.
constexpr char Separator = ',';

// Register values joined by blanks, so {1, 2, 300} gives '1 2 300' and the list stays one field
// with no separator inside.
std::string Registers_Text(const std::vector<std::uint16_t>& values)
{
    std::string text;
    for (std::uint16_t value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

std::string Round_Trip(const Probe_Result& result)
{
    // Only an answer or an exception carries a round trip; any other result leaves the column
    // empty.
    if (result.Outcome != Probe_Outcome::Ok && result.Outcome != Probe_Outcome::Exception)
        return {};
    char text[32];
    // The C locale in force can write a decimal comma. It is turned into a point, so 12,345
    // becomes 12.345 and the field stays one number.
    std::snprintf(text, sizeof text, "%.3f", result.Round_Trip_Ms);
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

// What the slave sent back, as the log shows it.
std::string Answer_Text(const Monitor_Rule& rule, const Probe_Result& result, const Text_Table& texts,
                        int timeout_ms)
{
    // For an answer, the decoded values come first, then the result text.
    const std::string said = Result_Text(rule.Rule, result, texts, timeout_ms);
    if (result.Outcome != Probe_Outcome::Ok)
        return said;
    return Values_Text(rule.Rule, result) + ", " + said;
}

}   // namespace

// Local time as YYYY-MM-DD hh:mm:ss.mmm. The milliseconds are the time since the epoch modulo
// 1000, and localtime_r fills the other fields.
std::string Time_Stamp(Wall_Clock::time_point time)
{
    const std::time_t seconds = Wall_Clock::to_time_t(time);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
    return text;
}

std::string Rule_Counts_Text(const Monitor_Rule& rule, const Rule_Status& status, const Text_Table& texts,
                             int timeout_ms)
{
    // Until a rule's first counted poll, the Not_Polled text takes the place of the last result.
    const std::string last =
        status.Polled ? Result_Text(rule.Rule, status.Last, texts, timeout_ms) : texts[Monitor_Text::Not_Polled];
    // The entry places %1 to %6: polls, answers, exceptions, time-outs, failures and the last
    // result.
    return Fill_Text(texts[Monitor_Text::Rule_Counts],
                     {std::to_string(status.Polls), std::to_string(status.Answers), std::to_string(status.Exceptions),
                      std::to_string(status.Timeouts), std::to_string(status.Failures), last});
}

std::string Counts_Text(const std::vector<Rule_Status>& states, const Text_Table& texts)
{
    // Used only for its five counts, which start at zero.
    Rule_Status sum;
    for (const Rule_Status& status : states) {
        sum.Polls += status.Polls;
        sum.Answers += status.Answers;
        sum.Exceptions += status.Exceptions;
        sum.Timeouts += status.Timeouts;
        sum.Failures += status.Failures;
    }
    return Fill_Text(texts[Monitor_Text::Counts],
                     {std::to_string(sum.Polls), std::to_string(sum.Answers), std::to_string(sum.Exceptions),
                      std::to_string(sum.Timeouts), std::to_string(sum.Failures)});
}

std::string Monitor_Rule_Line(const Monitor_Rule& rule, const Rule_Status& status, const Text_Table& texts,
                              int timeout_ms)
{
    return Rule_Head(rule.Rule) + ": " + Rule_Counts_Text(rule, status, texts, timeout_ms);
}

std::vector<std::string> Monitor_Lines(const std::vector<Monitor_Rule>& rules, const std::vector<Rule_Status>& states,
                                       const Text_Table& texts, int timeout_ms)
{
    std::vector<std::string> lines;
    // Rules and states are paired by position up to the shorter list, and the totals line always
    // comes last.
    for (std::size_t i = 0; i < rules.size() && i < states.size(); ++i)
        lines.push_back(Monitor_Rule_Line(rules[i], states[i], texts, timeout_ms));
    lines.push_back(Counts_Text(states, texts));
    return lines;
}

std::string Log_Line(const Monitor_Rule& rule, const Log_Entry& entry, const Text_Table& texts, int timeout_ms)
{
    const Read_Request& request = entry.Request;
    const std::string asked =
        Fill_Text(texts[Monitor_Text::Log_Request],
                  {std::to_string(request.Unit), std::to_string(request.Function),
                   Function_Abbreviation(request.Function), std::to_string(request.Address),
                   std::to_string(request.Count)});
    // substr(11) drops the 'YYYY-MM-DD ' date part, leaving hh:mm:ss.mmm. The arrow is U+2192.
    return Time_Stamp(entry.Time).substr(11) + " " + asked + " \u2192 "
           + Fill_Text(texts[Monitor_Text::Log_Answer], {Answer_Text(rule, entry.Result, texts, timeout_ms)});
}

std::string Monitor_Csv_Header(const std::vector<TIEC61850_Var>& variables)
{
    std::string line;
    // Five fixed columns come first, then one per variable in the variables' order: the column
    // Monitor_Csv_Record fills at the same index.
    for (const char* field : {"time", "rule", "result", "round_trip_ms", "registers"}) {
        Append_Csv_Field(line, field, Separator);
        line += Separator;
    }
    for (const TIEC61850_Var& variable : variables) {
        Append_Csv_Field(line, variable.Name, Separator, Needs_Csv_Guard(variable.Name));
        line += Separator;
    }
    // Every field is followed by a separator. The last one becomes CR, so the line ends in CR LF.
    // The line is never empty, since the five fixed columns are always written.
    line.back() = '\r';
    return line + "\n";
}

std::string Monitor_Csv_Record(const Monitor_Rule& rule, const Monitor_Poll& poll, std::size_t variable_count,
                               const Text_Table& texts, int timeout_ms)
{
    std::vector<std::string> fields = {Time_Stamp(poll.Time), Rule_Name(rule.Rule),
                                       Result_Text(rule.Rule, poll.Result, texts, timeout_ms),
                                       Round_Trip(poll.Result), Registers_Text(poll.Result.Values)};
    std::vector<std::string> values(variable_count);
    // Each value goes into its variable's column by the rule's variable index, so every record
    // lines up with the header. Variables of other rules stay empty, and an index past
    // variable_count is skipped.
    for (std::size_t i = 0; i < poll.Values.size() && i < rule.Variables.size(); ++i)
        if (rule.Variables[i] < variable_count)
            values[rule.Variables[i]] = poll.Values[i].Value;
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The time stamp and the numbers stay as a spreadsheet reads them;
        // the texts are guarded.
        const bool text = i == 1 || i == 2;
        Append_Csv_Field(line, fields[i], Separator, text && Needs_Csv_Guard(fields[i]));
        line += Separator;
    }
    for (const std::string& value : values) {
        Append_Csv_Field(line, value, Separator);
        line += Separator;
    }
    line.back() = '\r';
    return line + "\n";
}

Csv_Recording::~Csv_Recording()
{
    // A recording still open when destroyed is finished, so its partial file is either renamed or
    // removed.
    if (out_.is_open())
        Finish();
}

// Records go to the target's name with '.recording' added; the target itself appears only when
// Finish renames it.
Write_Result Csv_Recording::Open(const std::filesystem::path& target, const std::string& header)
{
    target_ = target;
    partial_ = target;
    partial_ += ".recording";
    out_.open(partial_, std::ios::binary | std::ios::trunc);
    // The message comes from errno as the failed open left it.
    if (!out_)
        return {false, std::generic_category().message(errno)};
    out_ << header;
    return {};
}

void Csv_Recording::Append(const std::string& record)
{
    // Nothing is checked here: a failed write sets the stream state, which Finish reports.
    out_ << record;
}

Write_Result Csv_Recording::Finish()
{
    // Flushing first makes the failure of any buffered write show in the stream state before it is
    // read.
    out_.flush();
    const bool written = static_cast<bool>(out_);
    out_.close();
    std::error_code error;
    if (!written) {
        // A failed recording is removed, and its cause is reported as an input/output error.
        std::filesystem::remove(partial_, error);
        return {false, std::generic_category().message(EIO)};
    }
    // A failed rename is reported, and the '.recording' file is left in place.
    std::filesystem::rename(partial_, target_, error);
    if (error)
        return {false, error.message()};
    return {};
}
