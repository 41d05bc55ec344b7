// The rules the live monitor polls: every enabled rule of the Read page, at
// its own Poll Time (never faster than a floor, so a mistyped 1 ms cannot
// flood a slave), asked with the probe's read request, and with the IEC
// 61850 variables that lie on the bytes its answer fills. Write rules are
// not polled: the monitor watches what the device reads.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "compiler/Bank_Records.h"
#include "probe/Probe_Rules.h"

class Grid_Data;
class Text_Table;

inline constexpr int Monitor_Poll_Floor_Ms = 50;

struct Monitor_Rule {
    Probe_Rule Rule;
    int Poll_Ms = Monitor_Poll_Floor_Ms;
    // The variables (indexes into the monitor's list) whose bytes the answer
    // fills wholly or in part, in list order.
    std::vector<std::size_t> Variables;
};

// The Poll Time of a cell in milliseconds, raised to the floor; a cell
// that is not a number polls at the floor too.
int Monitor_Poll_Ms(const std::string& poll_time, int floor_ms = Monitor_Poll_Floor_Ms);

// The bytes of the data array a rule's answer fills: [first, first + size).
struct Byte_Span {
    long long First = 0;
    long long Size = 0;
};
Byte_Span Rule_Span(const Probe_Rule& rule);
Byte_Span Variable_Span(const TIEC61850_Var& variable);

// The monitored rules of the Read page with the variables on each.
std::vector<Monitor_Rule> Monitor_Rules_Of(const Grid_Data& read_grid, const std::vector<TIEC61850_Var>& variables,
                                           const Text_Table& texts, int floor_ms = Monitor_Poll_Floor_Ms);

// Fills each rule's Variables from the variables' and the rule's spans.
void Place_Variables(std::vector<Monitor_Rule>& rules, const std::vector<TIEC61850_Var>& variables);
