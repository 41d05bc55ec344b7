// The map as JSON for other tools: the size of the array, the three lanes
// with every enabled row's footprint, the findings with the rows involved
// and their sentence, and the counts. Shape:
//   {"array_bytes": 1500,
//    "lanes": {"read": [ROW...], "write": [ROW...], "variables": [ROW...]},
//    "findings": [{"kind": "read_overlap", "severity": "warning",
//                  "rows": [{"lane": "read", "row": 3, "name": "Flow"}, ...],
//                  "first_bit": 160, "last_bit": 191, "first_byte": 20, "last_byte": 23,
//                  ("lane": "read" for partly_covered), "text": "..."}],
//    "summary": {"errors": 0, "warnings": 1, "notes": 0}}
// ROW: {"row": 3, "name": "Flow", "first_bit": 160, "last_bit": 191,
//       "first_byte": 20, "last_byte": 23, "bit_addressed": false, "outside": false}
// Kinds: outside_array, read_overlap, variable_overlap, not_connected,
// partly_covered, unused_rule. Keys and kinds are fixed English words; the
// texts come from the text table.
#pragma once
#include <string>

#include "data_map/Data_Array_Map.h"

class Text_Table;

std::string Map_Json(const Data_Array_Map& map, const Text_Table& texts);

const char* Kind_Name(Finding_Kind kind);
const char* Lane_Name(Map_Lane lane);   // "read", "write", "variables"
