// Lang_Text indexes of the probe's texts: the two buttons of the Modbus
// dialog, the results window, the words of a result line, the exception
// names and the notes that say how a value was read.
#pragma once

inline constexpr int Text_Probe_Test_Rule = 2200;
inline constexpr int Text_Probe_Test_Rule_Hint = 2201;
inline constexpr int Text_Probe_Test_All = 2202;
inline constexpr int Text_Probe_Test_All_Hint = 2203;
inline constexpr int Text_Probe_Caption = 2204;
inline constexpr int Text_Probe_Col_Rule = 2205;   // ... 2210: the six column headers
inline constexpr int Text_Probe_Stop = 2211;
inline constexpr int Text_Probe_Close = 2212;
inline constexpr int Text_Probe_Asked = 2213;      // "Asked " n
inline constexpr int Text_Probe_Of = 2214;         // " of " m
inline constexpr int Text_Probe_Ok = 2215;
inline constexpr int Text_Probe_Exception = 2216;  // "exception " code name
inline constexpr int Text_Probe_Exception_1 = 2217;   // 1 ... 4 follow in order
inline constexpr int Text_Probe_Exception_5 = 2221;   // 5 ... 8 follow in order
inline constexpr int Text_Probe_Exception_10 = 2225;  // 10, 11
inline constexpr int Text_Probe_No_Connection = 2228;         // + the system's reason
inline constexpr int Text_Probe_No_Connection_Within = 2229;  // + ms
inline constexpr int Text_Probe_No_Answer_Within = 2230;      // + ms
inline constexpr int Text_Probe_No_Answer = 2231;             // + the reason
inline constexpr int Text_Probe_Stopped = 2232;
inline constexpr int Text_Probe_Time_Limit = 2233;
inline constexpr int Text_Probe_Not_Asked = 2234;   // + the rule's fault
inline constexpr int Text_Probe_Type_Unknown = 2235;
inline constexpr int Text_Probe_Order_Registers = 2236;
inline constexpr int Text_Probe_Order_Bits = 2237;
inline constexpr int Text_Probe_Rule_Swap = 2238;
inline constexpr int Text_Probe_Swap_Assumed = 2239;
inline constexpr int Text_Probe_Swap_3_Bytes = 2240;
inline constexpr int Text_Probe_Float_Length = 2241;
inline constexpr int Text_Probe_Partly = 2242;
inline constexpr int Text_Probe_Cut = 2243;
inline constexpr int Text_Probe_Write_Rule = 2244;
inline constexpr int Text_Probe_Rules = 2245;      // "Rules: " n
inline constexpr int Text_Probe_Sum_Ok = 2246;     // ", OK: " n
inline constexpr int Text_Probe_Sum_Failed = 2247; // ", failed: " n
inline constexpr int Text_Probe_Sum_Not_Asked = 2248;   // ", not asked: " n
inline constexpr int Text_Probe_Select_Row = 2249;
inline constexpr int Text_Probe_Closed_Mid_Answer = 2365;
inline constexpr int Text_Probe_Closed_Before_Answer = 2366;
inline constexpr int Text_Probe_Exception_Not_Known = 2367;   // "(unknown)" after the code
inline constexpr int Text_Probe_Refused = 2368;               // "answer refused: %1"
inline constexpr int Text_Probe_Wrong_Transaction = 2369;     // %1 the answer's, %2 the request's
inline constexpr int Text_Probe_Wrong_Protocol = 2370;
inline constexpr int Text_Probe_Wrong_Unit = 2371;
inline constexpr int Text_Probe_Wrong_Function = 2372;
inline constexpr int Text_Probe_Wrong_Length = 2373;
inline constexpr int Text_Probe_Wrong_Byte_Count = 2374;
inline constexpr int Text_Probe_Cut_By_Time_Limit = 2375;
inline constexpr int Text_Probe_Slave_Silent = 2376;   // "not asked: %1 ..." the rule that got no answer
