// The checks that guard saving the Modbus TCP master access rules: the slave
// address test, the eleven rules of a read rule and of a write rule, the
// Modbus protocol's point maxima and the last byte a rule touches in the
// device's internal data array. Each rule yields the exact message the user
// sees; the first fault found is the only one reported.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "table_kit/Grid_Fault.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

class Grid_Data;
class Text_Table;

// True when the text is NOT a valid dotted-quad address (true means error):
// four whole decimal parts 0 ... 255, leading zeros allowed.
bool Check_IP_Address(std::string_view IP_Address);

// Whether a rule's Type makes it a bit rule (coils, inputs) on its page.
bool Is_Bit_Type(Modbus_Page page, std::string_view type);

// The most points one request may carry: 2000 bits or 125 registers for a
// read, 1968 coils or 123 registers for a write.
int NPoint_Max(Modbus_Page page, bool bit_type);

// The index of the last data-array byte a rule uses: Position + 2 * NPoint - 1
// for registers, Position + (NPoint + StartBit - 1) div 8 for bits.
std::int64_t Last_Byte_Used(bool bit_type, std::int32_t position, std::int32_t npoint, std::string_view start_bit);

// The message of the first rule that the rule in `row` breaks, or nothing.
// The row is checked whether enabled or not; `nbyte` is the data area size.
std::optional<std::string> Check_Modbus_Row(Modbus_Page page, const Grid_Data& grid, int row, int nbyte,
                                            const Text_Table& texts);
// The same with the cell of the fault (the column the broken rule reads; the
// last-byte rule points at the Position).
std::optional<Grid_Fault> Check_Modbus_Row_At(Modbus_Page page, const Grid_Data& grid, int row, int nbyte,
                                              const Text_Table& texts);

// The first fault of a page: its enabled rows down to the end of the table.
std::optional<Grid_Fault> Check_Modbus_Page(Modbus_Page page, const Grid_Data& grid, int nbyte,
                                            const Text_Table& texts);
