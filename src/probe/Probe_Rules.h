// The Modbus rules as the probe asks them: one request per rule, built from
// a row of the Modbus grids (saved or not), with the read function its Type
// gives (a write rule is asked by reading its own target, so the probe never
// writes to a slave), the place its data takes in the device's data array,
// and the reason when the row cannot be asked at all. Also here: which rows
// a sweep takes, and the request time-out the communication parameters give.
#pragma once
#include <string>
#include <vector>

#include "parameters/ParGen_Keys.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

class Grid_Data;
class Text_Table;

// Modbus function codes of the four reads.
inline constexpr int Read_Coils = 1;
inline constexpr int Read_Discrete_Inputs = 2;
inline constexpr int Read_Holding_Registers = 3;
inline constexpr int Read_Input_Registers = 4;

inline constexpr int Default_Probe_Timeout_Ms = 1000;

struct Probe_Rule {
    Modbus_Page Page = Modbus_Page::Read;
    int Row = 0;
    std::string Ip;   // dotted quad, without leading zeros
    int Port = 0;
    int Slave_ID = 0;
    int Function = 0;   // one of the four reads; 0 when the Type names none
    int Address = 0;
    int NPoint = 0;
    int Position = 0;    // first byte in the data array
    int Start_Bit = 0;   // bit rules: bit of the first byte the first point takes
    bool Swap = false;
    bool Swap_Word = false;
    std::string Mnemonic;
    // Why the rule cannot be asked (the message the dialog's check gives);
    // empty when it can.
    std::string Fault;

    bool Bits() const { return Function == Read_Coils || Function == Read_Discrete_Inputs; }
};

// The read function for a Type on a page: Coil Status 1, Input Status 2,
// Holding Register 3, Input Register 4 (trimmed, any letter case); the Write
// page knows only coils and holding registers; anything else gives 0.
int Probe_Function(Modbus_Page page, const std::string& type);

// "CS", "IS", "HR", "IR" (or "?").
const char* Function_Abbreviation(int function);

// The rule in `row` of `grid`. A row the dialog's check would refuse, or
// whose Type names no read, carries the reason in Fault.
Probe_Rule Probe_Rule_From_Row(Modbus_Page page, const Grid_Data& grid, int row, const Text_Table& texts);

// The enabled rules of a page down to its end of table, in row order.
std::vector<Probe_Rule> Enabled_Probe_Rules(Modbus_Page page, const Grid_Data& grid, const Text_Table& texts);

// The Modbus TCP master time-out of the parameters when it is set (a whole
// number from 1 to 100000 ms), else 1000 ms.
int Probe_Timeout_Ms(const ParGen_Values& values);
