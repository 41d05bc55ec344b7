// Text-table entries of the live monitor: the Modbus dialog's button, the
// monitor window (its tables, trend, recording and log) and the lines the
// command-line monitor prints.
#pragma once
#include "localisation/Text_Index.h"

namespace Monitor_Text {
inline constexpr Text_Index Monitor = 2450;
inline constexpr Text_Index Monitor_Hint = 2451;
inline constexpr Text_Index Caption = 2452;
// The variable table's 5 headers, 2453 ... 2457: variable, value, raw,
// time, rule.
inline constexpr Text_Index Variable_Col_First = 2453;
// The rule table's 8 headers, 2458 ... 2465: rule, slave, poll time, last
// result, answers, exceptions, time-outs, other failures.
inline constexpr Text_Index Rule_Col_First = 2458;
inline constexpr Text_Index Stop = 2466;
inline constexpr Text_Index Start = 2467;
inline constexpr Text_Index Close = 2468;
inline constexpr Text_Index Pause = 2469;
inline constexpr Text_Index Reset_Zoom = 2470;
inline constexpr Text_Index Record = 2471;           // "Record to CSV…"
inline constexpr Text_Index Stop_Recording = 2472;
inline constexpr Text_Index Recording_To = 2473;     // %1 the file
inline constexpr Text_Index Record_Failed = 2474;    // %1 the file, %2 the reason
inline constexpr Text_Index Log_Of = 2475;
inline constexpr Text_Index No_Log = 2476;
inline constexpr Text_Index Log_Request = 2477;      // %1 unit, %2 function, %3 its name, %4 address, %5 count
inline constexpr Text_Index Log_Answer = 2478;       // %1 what came back
inline constexpr Text_Index Trend_Hint = 2479;
inline constexpr Text_Index Counts = 2480;           // %1 polls ... %5 other failures
inline constexpr Text_Index Time_Axis = 2481;
inline constexpr Text_Index Csv_Filter = 2482;
inline constexpr Text_Index No_Rules = 2483;
inline constexpr Text_Index Rule_Counts = 2484;      // %1 polls ... %5 other failures, %6 last result
inline constexpr Text_Index Minutes_Shown = 2485;
inline constexpr Text_Index Stopped = 2486;
inline constexpr Text_Index Polling = 2487;          // %1 rules
inline constexpr Text_Index Not_Polled = 2488;
// The trend area when the trend's module is missing or does not load.
inline constexpr Text_Index Trend_Not_Found = 2489;    // %1 the module's file, %2 the folders searched
inline constexpr Text_Index Trend_Not_Loaded = 2490;   // %1 the module's file, %2 the loader's reason
}   // namespace Monitor_Text
