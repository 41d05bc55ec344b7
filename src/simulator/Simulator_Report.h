// What the simulator reports, as lines of text and as JSON objects (one per
// line, for other tools): where each slave is served, each write received,
// the refusals, and the summary at the end.
#pragma once
#include <cstdint>
#include <string>

#include "simulator/Modbus_Simulator.h"

class Text_Table;

// "2026-12-13T14:50:01.123Z"
std::string Utc_Time_Text(std::int64_t unix_ms);

// "192.168.0.20:502 id 1 served on 127.0.0.2:1502: HR 0-9; CS 0-15"
std::string Served_Line(const Slave_Plan& slave, const Served_Endpoint& endpoint, const Text_Table& texts);
// "2026-12-13T14:50:01.123Z write to 192.168.0.20:502 id 1: function 16, HR 100: 1 2 3"
std::string Write_Line(const Write_Record& record, const Text_Table& texts);
std::string Summary_Line(const Simulator_Counts& counts, std::size_t slaves, std::size_t endpoints,
                         const Text_Table& texts);

// {"event":"served", ...}, {"event":"write", ...}, {"event":"summary", ...}
std::string Served_Json(const Slave_Plan& slave, const Served_Endpoint& endpoint);
std::string Write_Json(const Write_Record& record);
std::string Summary_Json(const Simulator_Counts& counts, std::size_t slaves, std::size_t endpoints);
