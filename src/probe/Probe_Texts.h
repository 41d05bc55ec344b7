// Text-table entries of the probe: the two buttons of the Modbus
// dialog, the results window, the words of a result line, the exception
// names and the notes that say how a value was read.
#pragma once
#include "localisation/Text_Index.h"

namespace Probe_Text {
inline constexpr Text_Index Test_Rule = 2200;
inline constexpr Text_Index Test_Rule_Hint = 2201;
inline constexpr Text_Index Test_All = 2202;
inline constexpr Text_Index Test_All_Hint = 2203;
inline constexpr Text_Index Caption = 2204;
inline constexpr Text_Index Col_Rule = 2205;   // ... 2210: the six column headers
inline constexpr Text_Index Stop = 2211;
inline constexpr Text_Index Close = 2212;
inline constexpr Text_Index Asked = 2213;      // "Asked " n
inline constexpr Text_Index Of = 2214;         // " of " m
inline constexpr Text_Index Ok = 2215;
inline constexpr Text_Index Exception = 2216;  // "exception " code name
inline constexpr Text_Index Exception_1 = 2217;   // 1 ... 4 follow in order
inline constexpr Text_Index Exception_5 = 2221;   // 5 ... 8 follow in order
inline constexpr Text_Index Exception_10 = 2225;  // 10, 11
inline constexpr Text_Index No_Connection = 2228;         // + the system's reason
inline constexpr Text_Index No_Connection_Within = 2229;  // + ms
inline constexpr Text_Index No_Answer_Within = 2230;      // + ms
inline constexpr Text_Index No_Answer = 2231;             // + the reason
inline constexpr Text_Index Stopped = 2232;
inline constexpr Text_Index Time_Limit = 2233;
inline constexpr Text_Index Not_Asked = 2234;   // + the rule's fault
inline constexpr Text_Index Type_Unknown = 2235;
inline constexpr Text_Index Order_Registers = 2236;
inline constexpr Text_Index Order_Bits = 2237;
inline constexpr Text_Index Rule_Swap = 2238;
inline constexpr Text_Index Swap_Assumed = 2239;
inline constexpr Text_Index Swap_3_Bytes = 2240;
inline constexpr Text_Index Float_Length = 2241;
inline constexpr Text_Index Partly = 2242;
inline constexpr Text_Index Cut = 2243;
inline constexpr Text_Index Write_Rule = 2244;
inline constexpr Text_Index Rules = 2245;      // "Rules: " n
inline constexpr Text_Index Sum_Ok = 2246;     // ", OK: " n
inline constexpr Text_Index Sum_Failed = 2247; // ", failed: " n
inline constexpr Text_Index Sum_Not_Asked = 2248;   // ", not asked: " n
inline constexpr Text_Index Select_Row = 2249;
inline constexpr Text_Index Closed_Mid_Answer = 2365;
inline constexpr Text_Index Closed_Before_Answer = 2366;
inline constexpr Text_Index Exception_Not_Known = 2367;   // "(unknown)" after the code
inline constexpr Text_Index Refused = 2368;               // "answer refused: %1"
inline constexpr Text_Index Wrong_Transaction = 2369;     // %1 the answer's, %2 the request's
inline constexpr Text_Index Wrong_Protocol = 2370;
inline constexpr Text_Index Wrong_Unit = 2371;
inline constexpr Text_Index Wrong_Function = 2372;
inline constexpr Text_Index Wrong_Length = 2373;
inline constexpr Text_Index Wrong_Byte_Count = 2374;
inline constexpr Text_Index Cut_By_Time_Limit = 2375;
inline constexpr Text_Index Slave_Silent = 2376;   // "not asked: %1 ..." the rule that got no answer
inline constexpr Text_Index Line_Filled_By_Two = 2313;    // "filled by rules %1 and %2 (overlap)"
inline constexpr Text_Index Line_Filled_By_Many = 2314;   // "filled by rules %1 (overlap)"
}   // namespace Probe_Text
