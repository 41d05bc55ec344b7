// A values file: what some points serve instead of their default pattern.
// CSV (comma, semicolon or tab; UTF-8 or UTF-16 with its byte-order mark),
// one point per line with four fields:
//
//     slave,table,address,value
//     192.168.0.20:502:1,HR,100,1234
//     192.168.0.20:502:1,CS,7,1
//     192.168.0.20:502:1,IR,3,sine
//
// The slave as ADDRESS:PORT:SLAVE_ID of a rule; the table CS, IS, HR or IR;
// an address its rules ask; a value from 0 to 65535 (0 or 1 for a bit,
// -32768 to -1 taken as the register's two's complement), or the name of a
// pattern. A first line starting with "slave" is a header; empty lines and
// lines starting with '#' are skipped. The first fault stops the reading.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Outcome.h"
#include "simulator/Sim_Patterns.h"
#include "simulator/Simulator_Plan.h"

class Text_Table;

struct Point_Setting {
    Slave_Key Slave;
    Sim_Table Table = Sim_Table::Holding_Registers;
    int Address = 0;
    Point_Pattern Pattern;
};

// The settings of the file's text, checked against what `plan` serves;
// `name` names the file in a fault.
Outcome<std::vector<Point_Setting>> Read_Point_Settings(std::string_view bytes, const std::string& name,
                                                        const Simulator_Plan& plan, const Text_Table& texts);

Outcome<std::vector<Point_Setting>> Read_Point_Settings_File(const std::filesystem::path& file,
                                                             const Simulator_Plan& plan, const Text_Table& texts);
