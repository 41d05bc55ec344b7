// The notes and the variables of a rule's result line.
#include "probe/Probe_Line_Parts.h"

#include <algorithm>

#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "probe/Probe_Texts.h"

namespace {

constexpr std::uint32_t Type_Digital_Bit = 2;

// The bytes a rule fills, whatever the slave answers: one value per point.
Data_Bytes Filled_Bytes(const Probe_Rule& rule)
{
    // Zero values suffice because Common_Bytes reads only the positions and Known masks, which
    // follow from the rule's range and not from any answer.
    return Data_Array_Bytes(rule, std::vector<std::uint16_t>(static_cast<std::size_t>(std::max(rule.NPoint, 0)), 0));
}

// The bytes both fill, from the first to the last byte with a bit in
// common; no bytes when they have none.
Data_Bytes Common_Bytes(const Data_Bytes& a, const Data_Bytes& b)
{
    Data_Bytes common;
    // This is the overlap of the two byte ranges: a at position 4 with 4 bytes and b at position 6
    // with 4 bytes give first 6 and end 8.
    const int first = std::max(a.Position, b.Position);
    const int end = std::min(a.Position + static_cast<int>(a.Bytes.size()), b.Position + static_cast<int>(b.Bytes.size()));
    int first_shared = -1, last_shared = -1;
    for (int byte = first; byte < end; ++byte)
        if (a.Known[static_cast<std::size_t>(byte - a.Position)] & b.Known[static_cast<std::size_t>(byte - b.Position)]) {
            if (first_shared < 0)
                first_shared = byte;
            last_shared = byte;
        }
    // When no byte has a bit known to both, the result is empty, and Touches reports no contact
    // for it.
    if (first_shared < 0)
        return common;
    common.Position = first_shared;
    // Bytes between the first and last shared byte keep their AND mask, which may be zero. The
    // span stays contiguous while bits that are not shared stay unknown; the byte values
    // themselves stay 0.
    for (int byte = first_shared; byte <= last_shared; ++byte) {
        common.Bytes.push_back(0);
        common.Known.push_back(a.Known[static_cast<std::size_t>(byte - a.Position)]
                               & b.Known[static_cast<std::size_t>(byte - b.Position)]);
    }
    return common;
}

// Whether the variable takes any of the bytes; a Digital (Bit) variable
// only when its own bit is among them.
bool Touches(const TIEC61850_Var& variable, const Data_Bytes& bytes)
{
    if (bytes.Bytes.empty())
        return false;
    const std::vector<Variable_Value> on = Variables_On({variable}, bytes);
    // Other variables count as soon as they take any of the bytes. A bit variable also needs its
    // own bit, which the Complete flag of its value reports.
    return !on.empty() && (variable.Data_Type != Type_Digital_Bit || on.front().Complete);
}

bool Same_Rule(const Probe_Rule& a, const Probe_Rule& b)
{
    // Page and row together identify a rule, so a rule is never listed as overlapping itself.
    return a.Page == b.Page && a.Row == b.Row;
}

}   // namespace

std::vector<int> Data_Order_Notes(const Probe_Rule& rule)
{
    // The order note always comes first; the swap and write notes follow only when they apply.
    std::vector<int> notes{rule.Bits() ? Probe_Text::Order_Bits : Probe_Text::Order_Registers};
    if (rule.Swap || rule.Swap_Word)
        notes.push_back(Probe_Text::Rule_Swap);
    if (rule.Page == Modbus_Page::Write)
        notes.push_back(Probe_Text::Write_Rule);
    return notes;
}

std::vector<Line_Variable> Line_Variables(const Probe_Rule& rule, const Probe_Result& result,
                                          const Probe_Context& context, const std::vector<Probe_Rule>& read_rules)
{
    std::vector<Line_Variable> lines;
    // Only an Ok result has values to lay variables on.
    if (result.Outcome != Probe_Outcome::Ok)
        return lines;
    // data holds the answer's values for display, while filled holds only the rule's coverage,
    // which is compared with the other rules.
    const Data_Bytes data = Data_Array_Bytes(rule, result.Values);
    const Data_Bytes filled = Filled_Bytes(rule);
    for (const TIEC61850_Var& variable : context.Variables) {
        // Variables are taken one at a time, so that each line keeps its own list of overlapping
        // rules.
        std::vector<Variable_Value> on = Variables_On({variable}, data);
        if (on.empty())
            continue;
        Line_Variable line{std::move(on.front()), {}};
        // Only read rules are compared, and only with other read rules, so lines on the Write page
        // keep an empty list.
        if (rule.Page == Modbus_Page::Read)
            for (const Probe_Rule& other : read_rules)
                if (other.Page == Modbus_Page::Read && !Same_Rule(other, rule)
                    && Touches(variable, Common_Bytes(filled, Filled_Bytes(other))))
                    line.Also_Filled_By.push_back(other.Row);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Overlap_Text(int row, const std::vector<int>& others, const Text_Table& texts)
{
    if (others.empty())
        return {};
    // The line's own row joins the others and the set is sorted. Row 7 with others {3} gives the
    // two-row text with 3 and 7; with {9, 3} it gives "3, 7, 9".
    std::vector<int> rows{row};
    rows.insert(rows.end(), others.begin(), others.end());
    std::sort(rows.begin(), rows.end());
    if (rows.size() == 2)
        return Fill_Text(texts[Probe_Text::Line_Filled_By_Two], {std::to_string(rows[0]), std::to_string(rows[1])});
    std::string list;
    for (int each : rows)
        list += (list.empty() ? "" : ", ") + std::to_string(each);
    return Fill_Text(texts[Probe_Text::Line_Filled_By_Many], {list});
}
