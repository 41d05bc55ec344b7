// The words of the data array map: the text-table entries of its window and
// findings, and the sentences built from them ("read rules 3 and 17 both
// fill bytes 20-23 (Flow, Pressure)"), in whatever language the table holds.
// The command line and the window show the same sentences.
#pragma once
#include <string>

#include "data_map/Data_Array_Map.h"
#include "data_map/Data_Map_Texts.h"

class Text_Table;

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
