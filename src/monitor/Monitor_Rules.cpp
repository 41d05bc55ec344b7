// Monitored rules from the Read grid, their poll times and their variables.
#include "monitor/Monitor_Rules.h"

#include <algorithm>

#include "platform/Whole_Number.h"
#include "table_kit/Grid_Data.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

namespace {

// The code treats a variable of this Data_Type as a single bit in one byte; a variable of any
// other type is taken as Length whole bytes.
constexpr std::uint32_t Type_Digital_Bit = 2;

// Half-open spans overlap when each one starts before the other ends, and an empty span overlaps
// nothing. For example, [10, 14) and [13, 15) overlap, but [10, 14) and [14, 16) do not.
bool Overlap(const Byte_Span& a, const Byte_Span& b)
{
    return a.Size > 0 && b.Size > 0 && a.First < b.First + b.Size && b.First < a.First + a.Size;
}

}   // namespace

int Monitor_Poll_Ms(const std::string& poll_time, int floor_ms)
{
    // Any value below the floor is raised to it, and so is a cell that is not a number. With a
    // floor of 50, a cell of "20" gives 50 and a cell of " 500 " gives 500.
    return std::max(Number_Or_Minus_One(Trimmed(poll_time)), floor_ms);
}

Byte_Span Rule_Span(const Probe_Rule& rule)
{
    // A negative point count is taken as zero, so the span comes out empty and no variable is
    // placed on the rule.
    const long long points = std::max(rule.NPoint, 0);
    // Bits are counted from Start_Bit and rounded up to whole bytes: Start_Bit 3 with 10 points
    // gives (3 + 10 + 7) / 8 = 2 bytes. Register rules fill two bytes per point.
    if (rule.Bits())
        return {rule.Position, (rule.Start_Bit + points + 7) / 8};
    return {rule.Position, 2 * points};
}

// A variable the decoding cannot read (a bit beyond 7, a length beyond 4
// bytes) takes no bytes: it has no value on any rule.
Byte_Span Variable_Span(const TIEC61850_Var& variable)
{
    const bool bit = variable.Data_Type == Type_Digital_Bit;
    const long long size = bit ? 1 : static_cast<long long>(variable.Length);
    if ((bit && variable.Start_Bit > 7) || size < 1 || size > 4)
        return {variable.Position, 0};
    return {variable.Position, size};
}

void Place_Variables(std::vector<Monitor_Rule>& rules, const std::vector<TIEC61850_Var>& variables)
{
    std::vector<Byte_Span> spans;
    spans.reserve(variables.size());
    for (const TIEC61850_Var& variable : variables)
        spans.push_back(Variable_Span(variable));
    // Each list is rebuilt from scratch in variable order, so it holds ascending indexes. A
    // variable whose bytes lie under several rules appears on each of them.
    for (Monitor_Rule& rule : rules) {
        rule.Variables.clear();
        const Byte_Span span = Rule_Span(rule.Rule);
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (Overlap(span, spans[i]))
                rule.Variables.push_back(i);
    }
}

std::vector<Monitor_Rule> Monitor_Rules_Of(const Grid_Data& read_grid, const std::vector<TIEC61850_Var>& variables,
                                           const Text_Table& texts, int floor_ms)
{
    std::vector<Monitor_Rule> rules;
    for (Probe_Rule& rule : Enabled_Probe_Rules(Modbus_Page::Read, read_grid, texts)) {
        Monitor_Rule monitored;
        monitored.Poll_Ms = Monitor_Poll_Ms(read_grid.Cell(Col_PollTime, rule.Row), floor_ms);
        monitored.Rule = std::move(rule);
        rules.push_back(std::move(monitored));
    }
    Place_Variables(rules, variables);
    return rules;
}
