// Text-table entries of the CSV export and import and the table tools (see
// localisation/Text_Index.h for the style).
#pragma once
#include "localisation/Text_Index.h"

namespace Exchange_Text {
// The table tools: button, menu, find bar, status line
inline constexpr Text_Index Button = 2100;                      // "Table"
inline constexpr Text_Index Button_Hint = 2101;
inline constexpr Text_Index Export = 2102;
inline constexpr Text_Index Import = 2103;
inline constexpr Text_Index Undo = 2104;
inline constexpr Text_Index Redo = 2105;
inline constexpr Text_Index Find = 2106;
inline constexpr Text_Index Export_Title = 2107;
inline constexpr Text_Index Import_Title = 2108;
inline constexpr Text_Index Csv_Files = 2109;                   // "CSV files (*.csv *.txt)"
inline constexpr Text_Index All_Files = 2110;                   // "All files (*)"
inline constexpr Text_Index Replace_Rows = 2111;
inline constexpr Text_Index Find_Field = 2112;
inline constexpr Text_Index Previous = 2113;
inline constexpr Text_Index Next = 2114;
inline constexpr Text_Index Not_Found = 2115;
inline constexpr Text_Index Close_Find = 2116;
inline constexpr Text_Index Not_Imported = 2117;                // ": not imported: "
inline constexpr Text_Index Replace_Page_Rows = 2352;           // "The page %1 already holds rows. ... %2 ..."
inline constexpr Text_Index Imported = 2353;                    // "Rows imported from %1: %2"
inline constexpr Text_Index Exported = 2354;                    // "Rows exported to %1: %2"

// Where an import stopped, and why
inline constexpr Text_Index Fault_Line = 2120;                  // "Line "
inline constexpr Text_Index Fault_Column = 2121;                // ", column "
inline constexpr Text_Index Fault_Colon = 2122;                 // ": "
inline constexpr Text_Index Fault_Not_Utf8 = 2123;
inline constexpr Text_Index Fault_Unclosed_Quote = 2124;
inline constexpr Text_Index Fault_Text_After_Quote = 2125;
inline constexpr Text_Index Fault_Quote_In_Field = 2126;
inline constexpr Text_Index Fault_No_Header = 2127;
inline constexpr Text_Index Fault_Unknown_Column = 2128;
inline constexpr Text_Index Fault_Duplicate_Column = 2129;
inline constexpr Text_Index Fault_Missing_Column = 2130;
inline constexpr Text_Index Fault_Too_Many_Fields = 2131;
inline constexpr Text_Index Fault_Too_Many_Rows = 2132;
inline constexpr Text_Index Fault_Bad_Section = 2133;
inline constexpr Text_Index Fault_Foreign_Column = 2134;
inline constexpr Text_Index Fault_Blank_Key = 2135;
inline constexpr Text_Index Fault_Unsavable_Character = 2350;
inline constexpr Text_Index Fault_Utf16_Without_Bom = 2351;
}   // namespace Exchange_Text
