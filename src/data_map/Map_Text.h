// The words of the data array map: the text-table entries of its window and
// findings, and the sentences built from them ("read rules 3 and 17 both
// fill bytes 20-23 (Flow, Pressure)"), in whatever language the table holds.
// The command line and the window show the same sentences.
#pragma once
#include <string>

#include "data_map/Data_Array_Map.h"

class Text_Table;

// Lang_Text entries of the map.
namespace Map_Text {
inline constexpr int Caption = 2050;              // "Data Array Map"
inline constexpr int Button_Hint = 2051;
inline constexpr int Go_To_Row = 2052;
inline constexpr int Go_To_Row_Hint = 2053;
inline constexpr int Close = 2054;
inline constexpr int Lane_Read = 2055;            // "Read rules (fill)"
inline constexpr int Lane_Write = 2056;           // "Write rules (drain)"
inline constexpr int Lane_Variables = 2057;       // "IEC61850 variables"
inline constexpr int Legend_Overlap = 2058;
inline constexpr int Legend_Unconnected = 2059;
inline constexpr int Findings = 2060;
inline constexpr int Show_In_Map = 2061;
inline constexpr int Hover_Byte = 2062;           // "Byte %1"
inline constexpr int Hover_Empty = 2063;
inline constexpr int Severity_Error = 2064;
inline constexpr int Severity_Warning = 2065;
inline constexpr int Severity_Note = 2066;
inline constexpr int Summary = 2067;              // "%1 errors, %2 warnings, %3 notes"
inline constexpr int Row_Read = 2068;             // "read rule %1"
inline constexpr int Row_Write = 2069;
inline constexpr int Row_Variable = 2070;
inline constexpr int Rows_Read = 2071;            // "read rules %1"
inline constexpr int Rows_Write = 2072;
inline constexpr int Read_Overlap = 2073;
inline constexpr int Variable_Overlap = 2074;
inline constexpr int Not_Connected = 2075;
inline constexpr int Unused_Rule = 2076;
inline constexpr int Partly_Filled = 2077;
inline constexpr int Partly_Drained = 2078;
inline constexpr int Past_End = 2079;
inline constexpr int No_Place = 2080;
inline constexpr int Range_Byte = 2081;           // "byte %1"
inline constexpr int Range_Bytes = 2082;          // "bytes %1-%2"
inline constexpr int Range_Bit = 2083;            // "bit %2 of byte %1"
inline constexpr int Range_Bits_In_Byte = 2084;   // "bits %2-%3 of byte %1"
inline constexpr int Range_Bits = 2085;           // "bits %1.%2-%3.%4"
inline constexpr int Unsaved_Lane = 2086;
inline constexpr int No_Findings = 2087;
}   // namespace Map_Text

// "bytes 20-23", "byte 7", "bit 3 of byte 20", "bits 0-3 of byte 20",
// "bits 20.4-21.3".
std::string Range_Text(Bit_Range bits, const Text_Table& texts);

// "read rule 3", "write rule 5", "variable 2".
std::string Row_Text(const Footprint& footprint, const Text_Table& texts);

// The lane's name as the legend shows it.
std::string Lane_Text(Map_Lane lane, const Text_Table& texts);

// "error", "warning", "note".
std::string Severity_Text(Severity severity, const Text_Table& texts);

// The finding as a sentence, followed by the names of its rows in brackets
// (rows without a name are left out of the brackets).
std::string Finding_Text(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts);

// The same after its severity: "warning: read rules 3 and 17 both fill ...".
std::string Finding_Line(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts);

// "0 errors, 2 warnings, 1 notes".
std::string Summary_Text(const Finding_Counts& counts, const Text_Table& texts);

// What hovering a byte names: "Byte 20" and one line per row that touches
// it ("read rule 3 (Flow): bytes 20-23").
std::string Byte_Text(const Data_Array_Map& map, int byte, const Text_Table& texts);
