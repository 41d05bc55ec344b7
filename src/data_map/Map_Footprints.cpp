// Footprints of the rules and variables of the three grids.
#include "data_map/Map_Footprints.h"

#include "platform/Whole_Number.h"
#include "tables/IEC61850_Variables_Table.h"
#include "tables/ModbusTCPM_SetAccess_Checks.h"

namespace {

// Turns a byte position and a byte count into an inclusive bit range. Position 20 with 4 bytes
// gives bits 160-191. A count of 0 gives a Last one below First, here {160, 159}.
Bit_Range Byte_Bits(std::int64_t position, std::int64_t bytes)
{
    return {position * 8, (position + bytes) * 8 - 1};
}

// The range starts at bit start_bit of byte position. For example, position 30, start bit 3 and 1
// bit give {243, 243}.
Bit_Range Bits_From(std::int64_t position, std::int64_t start_bit, std::int64_t bits)
{
    const std::int64_t first = position * 8 + start_bit;
    return {first, first + bits - 1};
}

// The enabled rows down to the end of the table.
template <typename Make>
void Add_Rows(std::vector<Footprint>& footprints, const Grid_Data& grid, int key_column, Make make)
{
    // Rows are numbered from 1 here. Only rows up to the last one Used_Row_Count finds in the key
    // column are looked at, so enabled rows further down are skipped.
    const int rows = Used_Row_Count(grid, key_column);
    for (int row = 1; row <= rows; ++row)
        if (Row_Enabled(grid, row))
            footprints.push_back(make(grid, row));
}

}   // namespace

Footprint Rule_Footprint(Modbus_Page page, const Grid_Data& grid, int row)
{
    const Modbus_Page_Columns columns = Page_Columns(page);
    Footprint footprint;
    // Any page other than Read falls into the Write lane.
    footprint.Lane = page == Modbus_Page::Read ? Map_Lane::Read : Map_Lane::Write;
    footprint.Row = row;
    footprint.Label = grid.Cell(columns.Mnemonic, row);
    footprint.Bit_Addressed = Is_Bit_Type(page, grid.Cell(Col_Type, row));
    // A Position cell that is not a whole number gives -1. The range then starts at bit -8 (or -8
    // plus the start bit) rather than being dropped.
    const std::int64_t position = Number_Or_Minus_One(grid.Cell(columns.Position, row));
    const std::int64_t npoint = Number_Or_Minus_One(grid.Cell(Col_NPoint, row));
    // Registers are two bytes each. NPoint 2 at Position 20 gives Byte_Bits(20, 4), which is bits
    // 160-191. Coils and inputs take one bit per point, counted from the Bit column, which
    // defaults to 0.
    footprint.Bits = footprint.Bit_Addressed
                         ? Bits_From(position, Number_Or(grid.Cell(columns.Bit, row), 0), npoint)
                         : Byte_Bits(position, 2 * npoint);
    return footprint;
}

Footprint Variable_Footprint(const Grid_Data& grid, int row)
{
    Footprint footprint;
    footprint.Lane = Map_Lane::Variables;
    footprint.Row = row;
    footprint.Label = grid.Cell(IEC_Col_Name, row);
    footprint.Bit_Addressed = Is_Digital_Bit_Type(grid.Cell(IEC_Col_Type, row));
    const std::int64_t position = Number_Or_Minus_One(grid.Cell(IEC_Col_Position, row));
    // A "Digital (Bit)" variable always covers exactly one bit, whatever its Length cell says.
    // Other variables cover Length whole bytes.
    footprint.Bits = footprint.Bit_Addressed
                         ? Bits_From(position, Number_Or(grid.Cell(IEC_Col_Start_Bit, row), 0), 1)
                         : Byte_Bits(position, Number_Or_Minus_One(grid.Cell(IEC_Col_Length, row)));
    return footprint;
}

std::vector<Footprint> Map_Footprints(const Grid_Data& variables, const Grid_Data& read, const Grid_Data& write)
{
    std::vector<Footprint> footprints;
    // The reserve uses the grids' Row_Count, not the used and enabled counts that Add_Rows
    // actually appends.
    footprints.reserve(static_cast<std::size_t>(read.Row_Count() + write.Row_Count() + variables.Row_Count()));
    // Read rules go in first, then write rules, then variables. That is the order the header
    // promises for the result.
    Add_Rows(footprints, read, Col_IP_Address,
             [](const Grid_Data& grid, int row) { return Rule_Footprint(Modbus_Page::Read, grid, row); });
    Add_Rows(footprints, write, Col_IP_Address,
             [](const Grid_Data& grid, int row) { return Rule_Footprint(Modbus_Page::Write, grid, row); });
    Add_Rows(footprints, variables, IEC_Col_Name, Variable_Footprint);
    return footprints;
}
