// Text-table entries of the commissioning report (see
// localisation/Text_Index.h for the style). The report also uses the
// entries of the dialogs whose contents it shows (their labels and column
// headers), so that it speaks as they do.
#pragma once
#include "localisation/Text_Index.h"

namespace Report_Text {
inline constexpr Text_Index Title = 2500;                 // "Commissioning report"
inline constexpr Text_Index Configuration = 2501;         // "Configuration"
inline constexpr Text_Index Made_On = 2502;               // "Report made on"
inline constexpr Text_Index Tool_Version = 2503;          // "Configurator version"
inline constexpr Text_Index Summary = 2504;               // "Summary"
inline constexpr Text_Index IEC61850_Address = 2505;      // "IEC 61850 server address"
inline constexpr Text_Index Modbus_Address = 2506;        // "Modbus TCP master address"
inline constexpr Text_Index Count_Variables = 2507;       // "Enabled IEC 61850 variables"
inline constexpr Text_Index Count_Read_Rules = 2508;
inline constexpr Text_Index Count_Write_Rules = 2509;
inline constexpr Text_Index Count_Known = 2510;           // "Enabled known certificates"
inline constexpr Text_Index Map_Findings = 2511;          // "Data array map findings"
inline constexpr Text_Index Tls_Findings = 2512;          // "TLS findings"
inline constexpr Text_Index Images_State = 2513;          // "Images in bin"
inline constexpr Text_Index Images_Match = 2514;          // "match the configuration as it stands"
inline constexpr Text_Index Images_Differ = 2515;         // "do not match the configuration as it stands"
inline constexpr Text_Index Images_Missing = 2516;        // "none, or not readable"
inline constexpr Text_Index Not_Compiled = 2517;          // "the configuration does not compile: %1"
inline constexpr Text_Index Parameters = 2518;            // "Communication parameters"
inline constexpr Text_Index Set = 2519;                   // "set"
inline constexpr Text_Index Not_Set = 2520;               // "not set"
inline constexpr Text_Index Yes = 2521;
inline constexpr Text_Index No = 2522;
inline constexpr Text_Index Variables = 2523;             // "IEC 61850 variables"
inline constexpr Text_Index Rules = 2524;                 // "Modbus TCP master rules"
inline constexpr Text_Index Read_Rules = 2525;
inline constexpr Text_Index Write_Rules = 2526;
inline constexpr Text_Index Slave_Line = 2527;            // "Slave %1, port %2, slave ID %3: %4 rules"
inline constexpr Text_Index No_Rows = 2528;               // "No enabled rows."
inline constexpr Text_Index Map = 2529;                   // "Data array map"
inline constexpr Text_Index Findings = 2530;              // "Findings"
inline constexpr Text_Index No_Findings = 2531;           // "No findings."
inline constexpr Text_Index Tls = 2532;                   // "TLS keys and certificates"
inline constexpr Text_Index Images = 2533;                // "Images"
inline constexpr Text_Index Image_File = 2534;            // "File"
inline constexpr Text_Index Image_Size = 2535;            // "Size (bytes)"
inline constexpr Text_Index Image_Checksum = 2536;        // "Checksum"
inline constexpr Text_Index Image_Sha256 = 2537;          // "SHA-256"
inline constexpr Text_Index Last_Update = 2538;           // "Last successful update: %1 to %2"
inline constexpr Text_Index Changes_Since = 2539;         // "Changes since then: %1"
inline constexpr Text_Index No_Last_Update = 2540;        // "No successful update is recorded."
inline constexpr Text_Index Probe = 2541;                 // "Probe results"
inline constexpr Text_Index Page = 2542;                  // "Page %1 of %2"
inline constexpr Text_Index Written = 2543;               // "Report written to %1"
inline constexpr Text_Index Not_Written = 2544;           // "The report could not be written: %1"
inline constexpr Text_Index Button = 2545;                // "Report…"
inline constexpr Text_Index Button_Hint = 2546;
inline constexpr Text_Index Map_Line = 2547;              // "Bytes %1-%2"
inline constexpr Text_Index Not_Comparable = 2548;        // "The changes cannot be listed: %1"
inline constexpr Text_Index Save_Caption = 2549;          // "Save the commissioning report"
}   // namespace Report_Text
