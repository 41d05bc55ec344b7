// Text-table entries of the slave simulator: its button in the Modbus
// dialog, its window, the lines it reports, its refusals and the faults of
// a values file.
#pragma once
#include "localisation/Text_Index.h"

namespace Simulator_Text {
inline constexpr Text_Index Simulate = 2400;
inline constexpr Text_Index Simulate_Hint = 2401;
inline constexpr Text_Index Caption = 2402;
inline constexpr Text_Index Start = 2403;
inline constexpr Text_Index Stop = 2404;
inline constexpr Text_Index Close = 2405;
inline constexpr Text_Index Served_Heading = 2406;
inline constexpr Text_Index Writes_Heading = 2407;
inline constexpr Text_Index Served_Line = 2408;     // %1 slave, %2 local address, %3 addresses
inline constexpr Text_Index Write_Line = 2409;      // %1 time, %2 slave, %3 function, %4 table and address, %5 values
inline constexpr Text_Index Summary = 2410;         // %1 slaves, %2 addresses, %3 requests, %4 exceptions, %5 writes
inline constexpr Text_Index Cannot_Serve = 2411;    // %1 slave, %2 local address, %3 reason
inline constexpr Text_Index Not_Assigned = 2412;
inline constexpr Text_Index Port_In_Use = 2413;
inline constexpr Text_Index Port_Needs_Rights = 2414;
inline constexpr Text_Index Not_An_Address = 2415;  // %1
inline constexpr Text_Index Port_Out_Of_Range = 2416;   // %1
inline constexpr Text_Index Same_Slave_ID = 2417;   // %1, %2 slaves, %3 local address
inline constexpr Text_Index No_Slaves = 2418;
inline constexpr Text_Index Already_Running = 2419;
inline constexpr Text_Index Not_Running = 2420;
inline constexpr Text_Index Running = 2421;
inline constexpr Text_Index Values_Fault = 2422;    // %1 file, %2 line, %3 fault
inline constexpr Text_Index Values_Fields = 2423;
inline constexpr Text_Index Values_Slave_Unknown = 2424;   // %1
inline constexpr Text_Index Values_Table = 2425;    // %1
inline constexpr Text_Index Values_Not_Served = 2426;   // %1 address, %2 slave
inline constexpr Text_Index Values_Value = 2427;    // %1
inline constexpr Text_Index Values_Slave_Form = 2428;   // %1
inline constexpr Text_Index Rule_Left_Out = 2429;   // %1 "read 3: REASON"
inline constexpr Text_Index Start_Failed = 2430;    // %1 the system's reason
}   // namespace Simulator_Text
