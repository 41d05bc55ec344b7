// Text-table entries of update campaigns (see localisation/Text_Index.h for
// the style). The log spells outcomes in fixed English words for the tools
// that read it; these are the words shown to the user.
#pragma once
#include "localisation/Text_Index.h"

namespace Campaign_Text {
inline constexpr Text_Index Device_Line = 2610;         // "wave %1: %2 to %3: %4"
inline constexpr Text_Index Done = 2611;                // "done"
inline constexpr Text_Index Refused_By_Check = 2612;    // "refused by check: %1"
inline constexpr Text_Index Not_Compiled = 2613;        // "not compiled: %1"
inline constexpr Text_Index No_Echo = 2614;             // "no echo: %1"
inline constexpr Text_Index Updater_Exit = 2615;        // "updater failed (exit code %1)"
inline constexpr Text_Index Updater_Failed = 2616;      // "updater failed: %1"
inline constexpr Text_Index Dry_Run = 2617;             // "ready, the updater was not started (dry run)"
inline constexpr Text_Index Summary = 2618;             // "%1 devices: %2 done, %3 failed, %4 not started, ..."
inline constexpr Text_Index Limit_Passed = 2619;        // "more than %1 failures: no further update was started"
inline constexpr Text_Index Log_Exists = 2620;          // "the campaign log %1 exists: ..."
inline constexpr Text_Index Log_Not_Written = 2621;     // "the campaign log cannot be written (%1): ..."
inline constexpr Text_Index Wave_Start = 2622;          // "wave %1: %2 devices"
inline constexpr Text_Index Check_Findings = 2623;      // "cs48210 check %1 ends with %2"
inline constexpr Text_Index Log_Written = 2624;         // "log: %1, summary: %2"
inline constexpr Text_Index Log_In_Use = 2625;          // "the campaign log %1 is in use by another campaign"
}   // namespace Campaign_Text
