// The data array map drawn for print: the 1500 bytes in lines of 50, each
// line a band of three lanes (read rules, write rules, variables); every
// enabled row is one item whose rectangles cover its bits, bit-exact, in its
// lane; bytes with an overlap or an unconnected variable get a red frame.
// The picture is about 540 x 700 units (points), so it fits an A4 or Letter
// page at its natural size and stays readable when printed.
#pragma once
#include "data_map/Data_Array_Map.h"
#include "report/Report_Document.h"

class Text_Table;

inline constexpr int Picture_Bytes_Per_Line = 50;

Report_Picture Map_Picture(const Data_Array_Map& map, const Text_Table& texts);
