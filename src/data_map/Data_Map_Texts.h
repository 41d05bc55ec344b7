// Text-table entries of the data array map: its findings' sentences and its
// window (see localisation/Text_Index.h for the style).
#pragma once
#include "localisation/Text_Index.h"

namespace Data_Map_Text {
inline constexpr Text_Index Caption = 2050;              // "Data Array Map"
inline constexpr Text_Index Button_Hint = 2051;
inline constexpr Text_Index Go_To_Row = 2052;
inline constexpr Text_Index Go_To_Row_Hint = 2053;
inline constexpr Text_Index Close = 2054;
inline constexpr Text_Index Lane_Read = 2055;            // "Read rules (fill)"
inline constexpr Text_Index Lane_Write = 2056;           // "Write rules (drain)"
inline constexpr Text_Index Lane_Variables = 2057;       // "IEC61850 variables"
inline constexpr Text_Index Legend_Overlap = 2058;
inline constexpr Text_Index Legend_Unconnected = 2059;
inline constexpr Text_Index Findings = 2060;
inline constexpr Text_Index Show_In_Map = 2061;
inline constexpr Text_Index Hover_Byte = 2062;           // "Byte %1"
inline constexpr Text_Index Hover_Empty = 2063;
inline constexpr Text_Index Severity_Error = 2064;
inline constexpr Text_Index Severity_Warning = 2065;
inline constexpr Text_Index Severity_Note = 2066;
inline constexpr Text_Index Summary = 2067;              // "%1 errors, %2 warnings, %3 notes"
inline constexpr Text_Index Row_Read = 2068;             // "read rule %1"
inline constexpr Text_Index Row_Write = 2069;
inline constexpr Text_Index Row_Variable = 2070;
inline constexpr Text_Index Rows_Read = 2071;            // "read rules %1"
inline constexpr Text_Index Rows_Write = 2072;
inline constexpr Text_Index Read_Overlap = 2073;
inline constexpr Text_Index Variable_Overlap = 2074;
inline constexpr Text_Index Not_Connected = 2075;
inline constexpr Text_Index Unused_Rule = 2076;
inline constexpr Text_Index Partly_Filled = 2077;
inline constexpr Text_Index Partly_Drained = 2078;
inline constexpr Text_Index Past_End = 2079;
inline constexpr Text_Index No_Place = 2080;
inline constexpr Text_Index Range_Byte = 2081;           // "byte %1"
inline constexpr Text_Index Range_Bytes = 2082;          // "bytes %1-%2"
inline constexpr Text_Index Range_Bit = 2083;            // "bit %2 of byte %1"
inline constexpr Text_Index Range_Bits_In_Byte = 2084;   // "bits %2-%3 of byte %1"
inline constexpr Text_Index Range_Bits = 2085;           // "bits %1.%2-%3.%4"
inline constexpr Text_Index Unsaved_Lane = 2086;
inline constexpr Text_Index No_Findings = 2087;
inline constexpr Text_Index Missing = 2310;   // "missing: %1"

// The window, beyond the words of the findings
inline constexpr Text_Index Window_Kind_First = 2300;   // 2300 ... 2305: the kinds, in the order of Finding_Kind
inline constexpr Text_Index Window_Show = 2306;         // "Show"
inline constexpr Text_Index Window_Filter_First = 2307; // 2307 ... 2309: the filters, in the order of Severity_Filter
inline constexpr Text_Index Window_Notation = 2311;     // what "bits 20.4-21.3" means
inline constexpr Text_Index Window_Hidden = 2312;       // "%1 not shown"
inline constexpr Text_Index Window_Other_Kind = 2315;   // a kind this window has no name for
}   // namespace Data_Map_Text
