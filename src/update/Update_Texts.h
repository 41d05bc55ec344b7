// Text-table entries of the device update: its dialog, its messages and the
// line about the last update (see localisation/Text_Index.h for the style).
#pragma once
#include "localisation/Text_Index.h"

namespace Update_Text {
// Update dialog
inline constexpr Text_Index Caption = 1002;                // "Update Device by Ethernet (UDP)"
inline constexpr Text_Index Desc = 1003;
inline constexpr Text_Index IP_Label = 1006;               // "Insert the IP Address of Device"
inline constexpr Text_Index Options_Label = 1014;          // "Select Update Options"
inline constexpr Text_Index Option_Both = 1015;            // "Firmware + Configuration"
inline constexpr Text_Index Option_Firmware = 1016;
inline constexpr Text_Index Option_Configuration = 1017;
inline constexpr Text_Index Read_Back = 1018;
inline constexpr Text_Index Cancel = 1019;
inline constexpr Text_Index Update = 1020;                 // "Execute Update Firmware"
inline constexpr Text_Index IP_Byte_Hint_First = 1021;     // 1021 ... 1024: one per byte of the address
inline constexpr Text_Index Options_Hint = 1032;
inline constexpr Text_Index Read_Back_Hint = 1033;
inline constexpr Text_Index Cancel_Hint = 1034;
inline constexpr Text_Index Update_Hint = 1035;
inline constexpr Text_Index Device_Not_Found = 1036;       // "Device Not Found!"
inline constexpr Text_Index Check_IP_Address = 1037;       // "Error!!! Check the Ip Address"
inline constexpr Text_Index No_Parameters = 2020;          // "Error! %1 is missing: ..."
inline constexpr Text_Index Program_Not_Started = 2021;    // "Error! The program %1 could not be started: %2"
inline constexpr Text_Index Echo_Count = 2022;             // "Echo: %1 sent, %2 received"
inline constexpr Text_Index Finished = 2329;               // "Update finished"
inline constexpr Text_Index Failed = 2330;                 // "Update failed (exit code %1)"
inline constexpr Text_Index Failed_Box = 2331;             // "The update failed: the updater ended with exit code %1."
inline constexpr Text_Index Updater_Not_Ended = 2332;      // "The updater has not ended in time: ..."

// The line about the last update
inline constexpr Text_Index Last_Changes = 2250;           // "%1 changes since the update of %2 to %3"
inline constexpr Text_Index Last_One_Change = 2251;        // "1 change since the update of %1 to %2"
inline constexpr Text_Index Last_No_Changes = 2252;        // "No changes since the update of %1 to %2"
inline constexpr Text_Index Last_Show = 2253;              // "Show"
inline constexpr Text_Index Last_List_Caption = 2254;      // "Changes since the update of %1 to %2"
inline constexpr Text_Index Last_Close = 2255;             // "Close"
inline constexpr Text_Index Last_Not_Comparable = 2256;    // "Cannot compare with the update of %1 to %2"
inline constexpr Text_Index Last_Not_Kept = 2257;          // "The update succeeded, but its images could not be kept ...: %1"
inline constexpr Text_Index Last_Line_Hint = 2258;         // hint of the line
}   // namespace Update_Text
