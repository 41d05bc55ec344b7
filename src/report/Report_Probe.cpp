// The probe lines of the report (see Report_Probe.h).
#include "report/Report_Probe.h"

#include "localisation/Lang_Text.h"
#include "probe/Modbus_Probe.h"
#include "probe/Probe_Report.h"
#include "probe/Probe_Rules.h"

// Read rules come first and write rules after, so the lines follow that order.
std::vector<std::string> Report_Probe_Lines(const Modbus_Access_Table& table, const Configuration_Files& files,
                                            const Text_Table& texts)
{
    std::vector<Probe_Rule> rules = Enabled_Probe_Rules(Modbus_Page::Read, table.Read, texts);
    for (Probe_Rule& rule : Enabled_Probe_Rules(Modbus_Page::Write, table.Write, texts))
        rules.push_back(std::move(rule));
    // The probe's timeout comes from the configuration's own parameter file, not from a default.
    const Probe_Context context = Read_Probe_Context(files.ParGen, files.IEC61850_Variables);
    Probe_Options options;
    options.Timeout_Ms = context.Timeout_Ms;
    Probe_Stop stop;
    const std::vector<Probe_Result> results = Run_Probe(rules, options, stop);
    std::vector<std::string> lines;
    // Result `i` is paired with rule `i`, so Run_Probe must return one result per rule, in the
    // rules' order.
    for (std::size_t i = 0; i < rules.size(); ++i)
        lines.push_back(Probe_Line(rules[i], results[i], context, texts));
    // The summary is always the last line, even when there are no rules.
    lines.push_back(Summary_Text(Summarise(results), texts));
    return lines;
}
