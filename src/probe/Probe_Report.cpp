// Lines, summary and JSON of a sweep, and the configuration it reads.
#include "probe/Probe_Report.h"

#include <cstdio>

#include "compiler/Compile_Error.h"
#include "compiler/Compiler_Readers.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "parameters/ParGen_File.h"
#include "platform/Json_Output.h"
#include "probe/Probe_Line_Parts.h"
#include "probe/Probe_Texts.h"

std::string Exception_Name(int code, const Text_Table& texts)
{
    // Codes 1 to 4, 5 to 8 and 10 to 11 each index consecutive texts from the first text of their
    // group, so code 6 reads Exception_5 + 1. Code 9, 0 and anything above 11 get the not-known
    // text.
    if (code >= 1 && code <= 4)
        return texts[Probe_Text::Exception_1 + code - 1];
    if (code >= 5 && code <= 8)
        return texts[Probe_Text::Exception_5 + code - 5];
    if (code == 10 || code == 11)
        return texts[Probe_Text::Exception_10 + code - 10];
    return texts[Probe_Text::Exception_Not_Known];
}

namespace {

// A decimal with a point whatever the process's numeric locale.
std::string Decimal(double value, int digits)
{
    char text[48];
    // The digit count comes from the argument. The numeric locale may still write a comma, which
    // the loop below turns back into a point.
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string result = text;
    for (char& c : result)
        if (c == ',')
            c = '.';
    return result;
}

std::string Milliseconds(double ms)
{
    // One decimal is shown below 10 ms and none from 10 ms on: 3.46 shows as "3.5 ms", 12.4 as "12
    // ms".
    return Decimal(ms, ms < 10 ? 1 : 0) + " ms";
}

std::string Not_Asked_Text(const Probe_Rule& rule, const Probe_Result& result, const Text_Table& texts)
{
    switch (result.Why) {
    case Not_Asked_Why::Rule_Fault:
        // The rule's own fault text follows the not-asked text, or the unknown-type text when the
        // rule has none.
        return texts[Probe_Text::Not_Asked] + (rule.Fault.empty() ? texts[Probe_Text::Type_Unknown] : rule.Fault);
    case Not_Asked_Why::Time_Limit: return texts[Probe_Text::Time_Limit];
    case Not_Asked_Why::Slave_Silent:
        // Names the rule whose silence kept this one from being asked.
        return Fill_Text(texts[Probe_Text::Slave_Silent], {Rule_Name(result.Silent_Page, result.Silent_Row)});
    case Not_Asked_Why::Stopped: break;
    }
    // Stopped, and any value the switch does not list, ends here.
    return texts[Probe_Text::Stopped];
}

// The text of a fault in an answer's fields: %1 what the answer holds, %2
// what the request calls for.
int Answer_Fault_Text(Answer_Fault fault)
{
    switch (fault) {
    case Answer_Fault::Transaction: return Probe_Text::Wrong_Transaction;
    case Answer_Fault::Protocol: return Probe_Text::Wrong_Protocol;
    case Answer_Fault::Unit: return Probe_Text::Wrong_Unit;
    case Answer_Fault::Function: return Probe_Text::Wrong_Function;
    case Answer_Fault::Length: return Probe_Text::Wrong_Length;
    // Byte_Count and every fault not listed above land here; Answer_Text handles the two close
    // faults before it gets here.
    default: return Probe_Text::Wrong_Byte_Count;
    }
}

std::string Answer_Text(const Answer_Check& check, const Text_Table& texts)
{
    // A connection the slave closed reads as no answer, not as a refused one.
    if (check.Fault == Answer_Fault::Closed_Before_Answer)
        return texts[Probe_Text::No_Answer] + texts[Probe_Text::Closed_Before_Answer];
    if (check.Fault == Answer_Fault::Closed_Mid_Answer)
        return texts[Probe_Text::No_Answer] + texts[Probe_Text::Closed_Mid_Answer];
    // The mismatch text is filled with what the answer held and what the request called for, then
    // nested inside the refused text.
    const std::string mismatch = Fill_Text(texts[Answer_Fault_Text(check.Fault)],
                                           {std::to_string(check.Got), std::to_string(check.Expected)});
    return Fill_Text(texts[Probe_Text::Refused], {mismatch});
}

std::string No_Answer_Text(const Probe_Result& result, const Text_Table& texts, int timeout_ms)
{
    // A field fault or a close outranks the time flags. The sweep's time limit outranks the
    // request's own time-out, and only after both does the system's reason show.
    if (result.Answer.Fault != Answer_Fault::None)
        return Answer_Text(result.Answer, texts);
    if (result.Time_Limit)
        return texts[Probe_Text::Cut_By_Time_Limit];
    if (result.Timed_Out)
        return texts[result.In_Connect ? Probe_Text::No_Connection_Within : Probe_Text::No_Answer_Within]
               + std::to_string(timeout_ms) + " ms";
    return texts[result.In_Connect ? Probe_Text::No_Connection : Probe_Text::No_Answer] + result.Reason;
}

const char* Outcome_Name(Probe_Outcome outcome)
{
    // These are fixed keys for the JSON that do not depend on the text table.
    switch (outcome) {
    case Probe_Outcome::Ok: return "ok";
    case Probe_Outcome::Exception: return "exception";
    case Probe_Outcome::No_Answer: return "no_answer";
    case Probe_Outcome::Not_Asked: break;
    }
    return "not_asked";
}

std::string Hex_Bytes(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char pair[4];
    for (std::uint8_t byte : bytes) {
        // Every byte but the first gets a leading space; pair holds a space, two hex digits and
        // the terminator.
        std::snprintf(pair, sizeof pair, text.empty() ? "%02X" : " %02X", byte);
        text += pair;
    }
    return text;
}

Json Json_Variables(const std::vector<Variable_Value>& values, const Text_Table& texts)
{
    Json json = Json::array();
    for (const Variable_Value& value : values) {
        Json notes = Json::array();
        // Notes are held as text-table indexes and written out as their texts.
        for (int note : value.Notes)
            notes.push_back(texts[note]);
        json.push_back({{"name", value.Name},
                        {"complete", value.Complete},
                        {"value", value.Value},
                        {"raw", value.Raw},
                        {"notes", std::move(notes)}});
    }
    return json;
}

Json Json_Rule(const Probe_Rule& rule, const Probe_Result& result, const Probe_Context& context,
               const Text_Table& texts)
{
    Json json = {{"page", rule.Page == Modbus_Page::Read ? "read" : "write"},
                 {"row", rule.Row},
                 {"ip", rule.Ip},
                 {"port", rule.Port},
                 {"slave_id", rule.Slave_ID},
                 {"function", rule.Function},
                 {"address", rule.Address},
                 {"npoint", rule.NPoint},
                 {"outcome", Outcome_Name(result.Outcome)},
                 {"text", Result_Text(rule, result, texts, context.Timeout_Ms)}};
    // Only exceptions carry a code; only answered requests (Ok or exception) carry a round trip;
    // only Ok results carry values, data bytes and variables.
    if (result.Outcome == Probe_Outcome::Exception)
        json["exception"] = result.Exception_Code;
    if (result.Outcome == Probe_Outcome::Ok || result.Outcome == Probe_Outcome::Exception)
        json["round_trip_ms"] = result.Round_Trip_Ms;
    if (result.Outcome == Probe_Outcome::Ok) {
        json["values"] = result.Values;
        Data_Bytes data = Data_Array_Bytes(rule, result.Values);
        json["data"] = {{"position", data.Position},
                        {"bytes", Hex_Bytes(data.Bytes)},
                        {"order", texts[rule.Bits() ? Probe_Text::Order_Bits : Probe_Text::Order_Registers]}};
        json["variables"] = Json_Variables(Variables_On(context.Variables, data), texts);
    }
    return json;
}

// Compact, each rule on a line of its own and the summary on the last;
// round-trip times in milliseconds to the microsecond.
const Json_Layout Probe_Layout{.spaced = false, .decimals = 3, .breaks = {{"/rules/*", "\n"}, {"/summary", "\n"}}};

}   // namespace

Probe_Context Read_Probe_Context(const std::filesystem::path& par_gen, const std::filesystem::path& variables)
{
    Probe_Context context;
    // The time-out is read outside the try, so a failure there propagates. Only a Compile_Error
    // from the variables file is caught and kept in Problem.
    context.Timeout_Ms = Probe_Timeout_Ms(Read_ParGen_File(par_gen).values);
    try {
        TIEC61850 server;
        Read_IEC61850_Variables(variables, server);
        context.Variables = std::move(server.Variables);
    } catch (const Compile_Error& error) {
        // The context stays usable, with an empty variable list and the error's text.
        context.Problem = error.what();
    }
    return context;
}

std::string Rule_Name(Modbus_Page page, int row)
{
    // Row 3 on the Read page gives "read 3".
    return std::string(page == Modbus_Page::Read ? "read " : "write ") + std::to_string(row);
}

std::string Rule_Name(const Probe_Rule& rule)
{
    return Rule_Name(rule.Page, rule.Row);
}

std::string Slave_Text(const Probe_Rule& rule)
{
    // After ip:port come the slave id, the function abbreviation and the range written as
    // address+count.
    return rule.Ip + ":" + std::to_string(rule.Port) + " id " + std::to_string(rule.Slave_ID) + " "
           + Function_Abbreviation(rule.Function) + " " + std::to_string(rule.Address) + "+"
           + std::to_string(rule.NPoint);
}

std::string Rule_Head(const Probe_Rule& rule)
{
    return Rule_Name(rule) + " " + Slave_Text(rule);
}

std::string Result_Text(const Probe_Rule& rule, const Probe_Result& result, const Text_Table& texts,
                        int timeout_ms)
{
    switch (result.Outcome) {
    // Ok shows the round trip, an exception its number and name, and no answer its reason.
    case Probe_Outcome::Ok: return texts[Probe_Text::Ok] + " " + Milliseconds(result.Round_Trip_Ms);
    case Probe_Outcome::Exception:
        return texts[Probe_Text::Exception] + std::to_string(result.Exception_Code) + " "
               + Exception_Name(result.Exception_Code, texts);
    case Probe_Outcome::No_Answer: return No_Answer_Text(result, texts, timeout_ms);
    case Probe_Outcome::Not_Asked: break;
    }
    return Not_Asked_Text(rule, result, texts);
}

namespace {

// Registers from `first` on, at most `count`: "0x0001 0x00FA (1 250)".
std::string Register_Group(const std::vector<std::uint16_t>& values, std::size_t first, std::size_t count)
{
    std::string hex_text, plain;
    char hex[8];
    // The loop stops at the end of the values, so the last group may be short.
    for (std::size_t i = first; i < values.size() && i < first + count; ++i) {
        // Four hex digits per register; hex holds "0x", four digits and the terminator.
        std::snprintf(hex, sizeof hex, "0x%04X", values[i]);
        hex_text += (hex_text.empty() ? "" : " ") + std::string(hex);
        plain += (plain.empty() ? "" : " ") + std::to_string(values[i]);
    }
    return hex_text + " (" + plain + ")";
}

}   // namespace

std::string Values_Text(const Probe_Rule& rule, const Probe_Result& result, std::size_t per_line)
{
    const std::vector<std::uint16_t>& values = result.Values;
    // Bits get twice as many per line as registers, and a per_line of 0 puts every value on one
    // line. With per_line 8 and 20 bits, the lines hold 16 and 4.
    const std::size_t group = per_line == 0 ? values.size() : per_line * (rule.Bits() ? 2 : 1);
    std::string text;
    for (std::size_t first = 0; first < values.size(); first += group) {
        if (first > 0)
            text += '\n';
        if (!rule.Bits()) {
            text += Register_Group(values, first, group);
            continue;
        }
        for (std::size_t i = first; i < values.size() && i < first + group; ++i)
            text += (i == first ? "" : " ") + std::to_string(values[i]);
    }
    return text;
}

std::string Data_Bytes_Text(const Data_Bytes& data)
{
    return std::to_string(data.Position) + ": " + Hex_Bytes(data.Bytes);
}

std::string Data_Order_Text(const Probe_Rule& rule, const Text_Table& texts)
{
    std::string text;
    for (int note : Data_Order_Notes(rule))
        text += (text.empty() ? "" : "; ") + texts[note];
    return text;
}

std::string Data_Text(const Probe_Rule& rule, const Data_Bytes& data, const Text_Table& texts)
{
    return Data_Bytes_Text(data) + " (" + Data_Order_Text(rule, texts) + ")";
}

std::string Variable_Text(const Variable_Value& value, const Text_Table& texts, Note_Layout layout)
{
    std::string text = value.Name;
    // A variable without a value shows only its name; with one, it shows the value and the raw
    // form in parentheses.
    if (!value.Value.empty())
        text += " = " + value.Value + " (" + value.Raw + ")";
    const bool own_lines = layout == Note_Layout::Own_Lines;
    for (std::size_t i = 0; i < value.Notes.size(); ++i)
        text += (own_lines ? "\n    " : i ? "; " : " [") + texts[value.Notes[i]];
    return value.Notes.empty() || own_lines ? text : text + "]";
}

std::string Variables_Text(const Probe_Rule& rule, const Probe_Result& result, const Probe_Context& context,
                           const Text_Table& texts, const std::string& separator, Note_Layout layout)
{
    // Only Ok results have bytes to put variables on.
    if (result.Outcome != Probe_Outcome::Ok)
        return {};
    std::string text;
    for (const Variable_Value& value : Variables_On(context.Variables, Data_Array_Bytes(rule, result.Values)))
        text += (text.empty() ? "" : separator) + Variable_Text(value, texts, layout);
    return text;
}

std::string Probe_Line(const Probe_Rule& rule, const Probe_Result& result, const Probe_Context& context,
                       const Text_Table& texts)
{
    std::string line = Rule_Head(rule) + ": " + Result_Text(rule, result, texts, context.Timeout_Ms);
    // A line for anything but Ok ends after the result text.
    if (result.Outcome != Probe_Outcome::Ok)
        return line;
    line += " " + Values_Text(rule, result) + " | " + Data_Text(rule, Data_Array_Bytes(rule, result.Values), texts);
    std::string variables = Variables_Text(rule, result, context, texts);
    // The variables part, separator included, is left out when no variable lies on the bytes.
    return variables.empty() ? line : line + " | " + variables;
}

Probe_Summary Summarise(const std::vector<Probe_Result>& results)
{
    Probe_Summary summary;
    for (const Probe_Result& result : results) {
        ++summary.Rules;
        // Ok is counted first. Of the rest, Probe_Failed splits failed from not asked, so each
        // result adds to exactly one of the three counts.
        if (result.Outcome == Probe_Outcome::Ok)
            ++summary.Ok;
        else if (Probe_Failed(result))
            ++summary.Failed;
        else
            ++summary.Not_Asked;
    }
    return summary;
}

std::string Summary_Text(const Probe_Summary& summary, const Text_Table& texts)
{
    return texts[Probe_Text::Rules] + std::to_string(summary.Rules) + texts[Probe_Text::Sum_Ok]
           + std::to_string(summary.Ok) + texts[Probe_Text::Sum_Failed] + std::to_string(summary.Failed)
           + texts[Probe_Text::Sum_Not_Asked] + std::to_string(summary.Not_Asked);
}

std::string Probe_Json(const std::vector<Probe_Rule>& rules, const std::vector<Probe_Result>& results,
                       const Probe_Context& context, const Text_Table& texts)
{
    Json json_rules = Json::array();
    // Rules and results pair up by index and stop at the shorter list, while the summary counts
    // every result.
    for (std::size_t i = 0; i < rules.size() && i < results.size(); ++i)
        json_rules.push_back(Json_Rule(rules[i], results[i], context, texts));
    const Probe_Summary summary = Summarise(results);
    // The configured time-out heads the report, followed by one object per rule and then the
    // counts.
    return Json_Report({{"timeout_ms", context.Timeout_Ms},
                        {"rules", std::move(json_rules)},
                        {"summary",
                         {{"rules", summary.Rules},
                          {"ok", summary.Ok},
                          {"failed", summary.Failed},
                          {"not_asked", summary.Not_Asked}}}},
                       Probe_Layout);
}
