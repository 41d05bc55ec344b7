// What the simulator serves, worked out from the Modbus rules: the distinct
// slaves (address, port, slave ID) that the enabled read and write rules
// name, and for each of them the addresses its rules ask in each of the four
// tables (coils, discrete inputs, holding registers, input registers). A read
// rule asks its own table; a write rule writes coils or holding registers,
// which the slave then serves for reading too. Rules the dialog's check
// refuses are left out and named.
#pragma once
#include <array>
#include <compare>
#include <string>
#include <vector>

#include "probe/Probe_Rules.h"

class Text_Table;

// The four tables, in the order of their read functions (1 to 4).
enum class Sim_Table { Coils, Discrete_Inputs, Holding_Registers, Input_Registers };
inline constexpr int Sim_Table_Count = 4;

// The table a read function (1 to 4) reads.
inline Sim_Table Table_Of_Function(int read_function)
{
    return static_cast<Sim_Table>(read_function - 1);
}
inline bool Bit_Table(Sim_Table table)
{
    return table == Sim_Table::Coils || table == Sim_Table::Discrete_Inputs;
}
// "CS", "IS", "HR", "IR", as the probe names them.
const char* Table_Abbreviation(Sim_Table table);

struct Slave_Key {
    std::string Ip;   // as the rules name it, dotted quad without leading zeros
    int Port = 0;
    int Slave_ID = 0;
    auto operator<=>(const Slave_Key&) const = default;
};

// "192.168.0.20:502 id 1"
std::string Slave_Key_Text(const Slave_Key& key);

// Addresses First ... First + Count - 1.
struct Address_Range {
    int First = 0;
    int Count = 0;
    int Last() const { return First + Count - 1; }
    bool operator==(const Address_Range&) const = default;
};

struct Slave_Plan {
    Slave_Key Key;
    // Per table, the addresses served: sorted, neither overlapping nor touching.
    std::array<std::vector<Address_Range>, Sim_Table_Count> Served;

    const std::vector<Address_Range>& Ranges(Sim_Table table) const
    {
        return Served[static_cast<int>(table)];
    }
    bool Serves(Sim_Table table, int first, int count) const;
};

struct Simulator_Plan {
    std::vector<Slave_Plan> Slaves;          // ordered by address, port, slave ID
    std::vector<std::string> Skipped_Rules;  // "read 3: REASON" for rules left out
};

// The plan from the enabled rules of both pages (see Enabled_Probe_Rules).
Simulator_Plan Plan_Slaves(const std::vector<Probe_Rule>& rules);

// The plan of the rules of both grids as they are (saved or not).
Simulator_Plan Plan_Slaves(const Grid_Data& read, const Grid_Data& write, const Text_Table& texts);

// "HR 0-9, 100-101; CS 0-15": the served addresses, table by table.
std::string Served_Text(const Slave_Plan& slave);
