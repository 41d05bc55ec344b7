// The slaves and addresses the simulator serves, from the Modbus rules.
#include "simulator/Simulator_Plan.h"

#include <algorithm>
#include <map>

#include "probe/Probe_Report.h"
#include "table_kit/Grid_Data.h"

namespace {

// Sorts the ranges and joins those that overlap or touch.
std::vector<Address_Range> Merged(std::vector<Address_Range> ranges)
{
    // After sorting by First, a range joins the last merged one when it starts at or before one
    // past its end. For example, 0-9, 10-14 and 20-21 become 0-14 and 20-21. std::max keeps a
    // range nested inside another from shrinking it.
    std::sort(ranges.begin(), ranges.end(),
              [](const Address_Range& a, const Address_Range& b) { return a.First < b.First; });
    std::vector<Address_Range> merged;
    for (const Address_Range& range : ranges) {
        if (!merged.empty() && range.First <= merged.back().Last() + 1) {
            int last = std::max(merged.back().Last(), range.Last());
            merged.back().Count = last - merged.back().First + 1;
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

// The largest address a request can name.
constexpr int Last_Modbus_Address = 65535;

}   // namespace

const char* Table_Abbreviation(Sim_Table table)
{
    // A table's index plus one is its read function, so the probe's abbreviations for functions 1
    // to 4 are reused.
    return Function_Abbreviation(static_cast<int>(table) + 1);
}

std::string Slave_Key_Text(const Slave_Key& key)
{
    return key.Ip + ":" + std::to_string(key.Port) + " id " + std::to_string(key.Slave_ID);
}

bool Slave_Plan::Serves(Sim_Table table, int first, int count) const
{
    // The result is true only when the whole request lies in one range. Merged ranges never touch,
    // so a request that crosses two of them always hits a gap.
    for (const Address_Range& range : Ranges(table))
        if (first >= range.First && first + count - 1 <= range.Last())
            return true;
    return false;
}

Simulator_Plan Plan_Slaves(const std::vector<Probe_Rule>& rules)
{
    Simulator_Plan plan;
    std::map<Slave_Key, std::array<std::vector<Address_Range>, Sim_Table_Count>> asked;
    for (const Probe_Rule& rule : rules) {
        // Rules with a fault are named in Skipped_Rules. Rules dropped by the check just below are
        // left out without being named.
        if (!rule.Fault.empty()) {
            plan.Skipped_Rules.push_back(Rule_Name(rule) + ": " + rule.Fault);
            continue;
        }
        // The count is clipped so the last address is 65535: address 65530 with 10 points serves
        // 6. An address above 65535 gives a count below 1, so the rule is dropped.
        const int count = std::min(rule.NPoint, Last_Modbus_Address + 1 - rule.Address);
        if (rule.Function == 0 || count < 1 || rule.Address < 0)
            continue;
        Slave_Key key{rule.Ip, rule.Port, rule.Slave_ID};
        // Several rules for the same slave and table add their ranges here, and Merged joins them
        // below.
        asked[key][static_cast<int>(Table_Of_Function(rule.Function))].push_back({rule.Address, count});
    }
    // The map orders slaves by key: the address compared as text, not as numbers, then the port,
    // then the slave ID.
    for (auto& [key, tables] : asked) {
        Slave_Plan slave;
        slave.Key = key;
        for (int table = 0; table < Sim_Table_Count; ++table)
            slave.Served[table] = Merged(std::move(tables[table]));
        plan.Slaves.push_back(std::move(slave));
    }
    return plan;
}

Simulator_Plan Plan_Slaves(const Grid_Data& read, const Grid_Data& write, const Text_Table& texts)
{
    // Read rules come first, but the order does not matter because Merged sorts.
    std::vector<Probe_Rule> rules = Enabled_Probe_Rules(Modbus_Page::Read, read, texts);
    for (Probe_Rule& rule : Enabled_Probe_Rules(Modbus_Page::Write, write, texts))
        rules.push_back(std::move(rule));
    return Plan_Slaves(rules);
}

std::string Served_Text(const Slave_Plan& slave)
{
    std::string text;
    for (int table = 0; table < Sim_Table_Count; ++table) {
        // Tables appear in Sim_Table order, coils first, and empty tables are left out.
        if (slave.Served[table].empty())
            continue;
        if (!text.empty())
            text += "; ";
        text += Table_Abbreviation(static_cast<Sim_Table>(table));
        text += " ";
        bool first = true;
        for (const Address_Range& range : slave.Served[table]) {
            text += first ? "" : ", ";
            text += std::to_string(range.First);
            // A single address prints alone, as 5 rather than 5-5.
            if (range.Count > 1)
                text += "-" + std::to_string(range.Last());
            first = false;
        }
    }
    return text;
}
