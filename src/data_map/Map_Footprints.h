// The footprints of the rows the dialogs hold: the enabled rows above the end
// of each table (the rows a save writes and the checks look at), "Enable"
// read exactly as the dialogs read it. A read or write rule of registers
// covers Position ... Position + 2 x NPoint - 1; a rule of coils or inputs
// covers NPoint bits from bit StartBit of byte Position (the arithmetic of
// the rules' last-byte check); a variable covers Length bytes from Position,
// a "Digital (Bit)" variable the one bit StartBit of byte Position. Numbers
// are read as the checks read them: a cell that is not a whole number
// counts as -1, a Start Bit that is not one as 0.
#pragma once
#include <vector>

#include "data_map/Data_Array_Map.h"
#include "table_kit/Grid_Data.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

Footprint Rule_Footprint(Modbus_Page page, const Grid_Data& grid, int row);
Footprint Variable_Footprint(const Grid_Data& grid, int row);

// Read rules, write rules, then variables, each in row order.
std::vector<Footprint> Map_Footprints(const Grid_Data& variables, const Grid_Data& read, const Grid_Data& write);
