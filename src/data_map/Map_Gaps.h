// What a partly covered variable misses: the bits of the variable that no
// rule of the lane in question fills (or drains), as ranges in place order,
// and the words that name them ("missing: bytes 22-23, bit 3 of byte 30").
#pragma once
#include <string>
#include <vector>

#include "data_map/Data_Array_Map.h"
#include "data_map/Data_Map_Texts.h"

class Text_Table;

// The uncovered ranges of a Partly_Covered finding's variable; no ranges
// for a finding of any other kind.
std::vector<Bit_Range> Uncovered_Bits(const Data_Array_Map& map, const Map_Finding& finding);

// "missing: bytes 22-23, byte 30"; empty when nothing is missing.
std::string Missing_Text(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts);
