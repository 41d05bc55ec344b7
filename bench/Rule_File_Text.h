// The rule file the benchmarks read: 512 read and 512 write rules in the
// table's own layout, each row written by the benchmark's own generator, so
// that each can choose texts at their limits or texts like a plant's.
#pragma once
#include <functional>
#include <string>

inline std::string Rule_File_Text(const std::function<std::string(int index, bool write)>& rule_row)
{
    std::string xml = "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>";
    for (int i = 0; i < 512; ++i)
        xml += rule_row(i, false);
    xml += "</Modbus_Read><Modbus_Write>";
    for (int i = 0; i < 512; ++i)
        xml += rule_row(i, true);
    return xml + "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.003-->";
}
