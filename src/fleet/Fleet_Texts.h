// Text-table entries of the fleet: batch commands, fleet findings, the
// inventory and the Fleet window (see localisation/Text_Index.h for the
// style).
#pragma once
#include "localisation/Text_Index.h"

namespace Fleet_Text {
// The Fleet window
inline constexpr Text_Index Caption = 2550;                     // "Fleet"
inline constexpr Text_Index Button_Hint = 2551;
inline constexpr Text_Index Column_First = 2552;                // 2552 ... 2559: the columns, in the order of Fleet_Column
inline constexpr Text_Index Check_All = 2560;
inline constexpr Text_Index Compile_All = 2561;
inline constexpr Text_Index Stop = 2562;
inline constexpr Text_Index Close = 2563;
inline constexpr Text_Index Progress = 2564;                    // "%1 of %2 configurations"
inline constexpr Text_Index Yes = 2565;
inline constexpr Text_Index No = 2566;
inline constexpr Text_Index Bin_Missing = 2567;                 // "missing"
inline constexpr Text_Index Outcome_Passed = 2568;              // "passed"
inline constexpr Text_Index Outcome_Findings = 2569;            // "findings"
inline constexpr Text_Index Outcome_Not_Readable = 2570;        // "not readable"
inline constexpr Text_Index Stopped = 2571;                     // "Stopped after %1 of %2 configurations"
inline constexpr Text_Index Expires_In = 2572;                  // "%1 (in %2 days)"
inline constexpr Text_Index Expired_On = 2573;                  // "expired %1"
inline constexpr Text_Index Compile_All_Question = 2574;
inline constexpr Text_Index Done = 2575;                        // "Done: %1 configurations"
// The fleet findings
inline constexpr Text_Index Finding_Same_IEC61850_Address = 2576;
inline constexpr Text_Index Finding_Same_Modbus_Address = 2577;
inline constexpr Text_Index Finding_Own_Address_Polled = 2578;
inline constexpr Text_Index Finding_Shared_Slave = 2579;
inline constexpr Text_Index Finding_Certificate_Expires = 2580;
inline constexpr Text_Index Finding_Certificate_Expired = 2581;
inline constexpr Text_Index Finding_Shared_Server_Certificate = 2582;
inline constexpr Text_Index Finding_Bin_Not_Current = 2583;
inline constexpr Text_Index Finding_Bin_Missing = 2584;
inline constexpr Text_Index Finding_Changed_Since_Update = 2585;
// The batch commands' lines
inline constexpr Text_Index Lines_At_Fault = 2586;              // "%1 of %2 lines at fault"
inline constexpr Text_Index Summary = 2587;
inline constexpr Text_Index No_Configurations = 2588;           // "no configuration found in %1"
inline constexpr Text_Index Inventory_Written = 2589;           // "inventory of %1 devices written to %2"
// The inventory's faults
inline constexpr Text_Index Inventory_Bad_Header = 2590;        // "line %1: the header must be ..."
inline constexpr Text_Index Inventory_Too_Many_Fields = 2591;   // "line %1: more than five fields"
inline constexpr Text_Index Inventory_No_Configuration = 2592;  // "line %1: no configuration"
inline constexpr Text_Index Inventory_Bad_Address = 2593;       // "line %1: '%2' is not a device address ..."
inline constexpr Text_Index Inventory_Bad_Option = 2594;        // "line %1: the update option '%2' ..."
inline constexpr Text_Index Inventory_Bad_Wave = 2595;          // "line %1: the wave '%2' ..."
inline constexpr Text_Index Inventory_Duplicate_Address = 2596; // "line %1: the device address %2 ... line %3"
}   // namespace Fleet_Text

namespace Fleet_Text {
// The first inventory's notes
inline constexpr Text_Index Inventory_From_Last_Update = 2597;
inline constexpr Text_Index Inventory_From_Parameters = 2598;
inline constexpr Text_Index Inventory_No_Address = 2599;
inline constexpr Text_Index Not_Yet = 2600;                     // "never" (no last update)
}   // namespace Fleet_Text
