// How a sweep is told: what it needs from the configuration besides the
// rules (the request time-out of the parameters, the IEC 61850 variables as
// the device reads them), one line per rule, the summary, and the same as
// JSON for other tools. The results window and cs48210 probe share these.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/Bank_Records.h"
#include "probe/Modbus_Probe.h"
#include "probe/Probe_Values.h"

class Text_Table;

struct Probe_Context {
    int Timeout_Ms = Default_Probe_Timeout_Ms;
    std::vector<TIEC61850_Var> Variables;   // the enabled ones, as compiled
    std::string Problem;   // why the variables could not be read; empty when they could
};

// The time-out from ParGen.xml and the variables from IEC61850_Variables.xml
// (either file may be missing; an unreadable one is named in Problem).
Probe_Context Read_Probe_Context(const std::filesystem::path& par_gen, const std::filesystem::path& variables);

// "read 3 192.0.2.10:502 id 1 HR 100+10": the rule's name ("read 3") and
// what it asks ("192.0.2.10:502 id 1 HR 100+10").
std::string Rule_Head(const Probe_Rule& rule);
std::string Rule_Name(const Probe_Rule& rule);
std::string Rule_Name(Modbus_Page page, int row);
std::string Slave_Text(const Probe_Rule& rule);
// "OK 0.4 ms", "exception 2 illegal data address", "no answer within 1000 ms" ...
std::string Result_Text(const Probe_Rule& rule, const Probe_Result& result, const Text_Table& texts,
                        int timeout_ms);
// The name of a Modbus exception code ("illegal data address").
std::string Exception_Name(int code, const Text_Table& texts);
// Registers "0x0001 0x00FA (1 250)", bits "0 1 1"; empty without values.
// With `per_line`, a line break after every so many registers (twice as
// many bits).
std::string Values_Text(const Probe_Rule& rule, const Probe_Result& result, std::size_t per_line = 0);
// "10: 00 01 00 FA (register high byte first, as received)": the bytes from
// the Position ("10: 00 01 00 FA") and the order they are shown in.
std::string Data_Text(const Probe_Rule& rule, const Data_Bytes& data, const Text_Table& texts);
std::string Data_Bytes_Text(const Data_Bytes& data);
std::string Data_Order_Text(const Probe_Rule& rule, const Text_Table& texts);

// How a variable's value is laid out: on one line, its notes in brackets
// ("Temp = 250 (0x00FA) [note; note]"), or each note on a line of its own.
enum class Note_Layout { Brackets, Own_Lines };
std::string Variable_Text(const Variable_Value& value, const Text_Table& texts,
                          Note_Layout layout = Note_Layout::Brackets);
// The variables on an answer's bytes, joined with `separator`.
std::string Variables_Text(const Probe_Rule& rule, const Probe_Result& result, const Probe_Context& context,
                           const Text_Table& texts, const std::string& separator = "; ",
                           Note_Layout layout = Note_Layout::Brackets);

// The whole line of a rule: head, result, values, data bytes, variables.
std::string Probe_Line(const Probe_Rule& rule, const Probe_Result& result, const Probe_Context& context,
                       const Text_Table& texts);

struct Probe_Summary {
    int Rules = 0, Ok = 0, Failed = 0, Not_Asked = 0;
};
Probe_Summary Summarise(const std::vector<Probe_Result>& results);
// "Rules: 10, OK: 8, failed: 1, not asked: 1"
std::string Summary_Text(const Probe_Summary& summary, const Text_Table& texts);

// {"rules": [...], "summary": {...}}
std::string Probe_Json(const std::vector<Probe_Rule>& rules, const std::vector<Probe_Result>& results,
                       const Probe_Context& context, const Text_Table& texts);
