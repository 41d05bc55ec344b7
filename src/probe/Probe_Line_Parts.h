// The parts of a rule's result line as the rule test window lays them out:
// the notes that say in which order the data bytes are shown (as text-table
// indexes, so that a window can gather the notes that repeat into one
// legend), and the IEC 61850 variables on the answer's bytes together with
// the other read rules that fill the same bytes of them. Two read rules
// over the same bytes both write them; which value the variable holds
// depends on which answered last, so such a value is marked as an overlap.
#pragma once
#include <string>
#include <vector>

#include "probe/Probe_Report.h"

class Text_Table;

// Text-table indexes of the notes on the order of the rule's data bytes:
// registers or bits, the rule's swaps not applied, a write rule only read.
std::vector<int> Data_Order_Notes(const Probe_Rule& rule);

struct Line_Variable {
    Variable_Value Value;
    // Rows of the other read rules that fill some of the bytes (or the bit)
    // of the variable that this rule fills too; empty on the Write page.
    std::vector<int> Also_Filled_By;
};

// The variables on an answer's bytes, in list order, each with the read
// rules among `read_rules` that fill the same bytes of it.
std::vector<Line_Variable> Line_Variables(const Probe_Rule& rule, const Probe_Result& result,
                                          const Probe_Context& context, const std::vector<Probe_Rule>& read_rules);

// "filled by rules 3 and 7 (overlap)", "filled by rules 3, 7, 9 (overlap)";
// empty without other rules.
std::string Overlap_Text(int row, const std::vector<int>& others, const Text_Table& texts);
