// The IEC 61850 variables table: its 13 columns (row number, Enable, Name,
// Type, Length, Read Only, Position, Start Bit, Conversion, Molt. Factor,
// Swap, Swap Word, Mnemonic) with their editors, widths, colours and file
// attributes, the file IEC61850_Variables.xml, and the check Check_Data
// runs before a save. The Name column is the key of the end-of-table rule.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "table_kit/Grid_Data.h"
#include "table_kit/Grid_Fault.h"
#include "table_kit/Table_File.h"

class Text_Table;

inline constexpr int IEC61850_Variable_Rows = 50;
// Size of the device's internal data array: a Position lies in 0 ... 1437.
inline constexpr int IEC61850_NByte_IN = 1438;

// Real column indexes of the grid.
enum IEC61850_Column : int {
    IEC_Col_Number = 0,
    IEC_Col_Enable,
    IEC_Col_Name,
    IEC_Col_Type,
    IEC_Col_Length,
    IEC_Col_Read_Only,
    IEC_Col_Position,
    IEC_Col_Start_Bit,
    IEC_Col_Conversion,
    IEC_Col_Molt_Factor,
    IEC_Col_Swap,
    IEC_Col_Swap_Word,
    IEC_Col_Mnemonic,
    IEC_Column_Count
};

inline constexpr const char* IEC61850_Type_Digital = "Digital (Bit)";

// Whether a Type makes the variable one bit of a byte, as the device takes
// it: "Digital (Bit)" in any letter case, blanks around it ignored. (The
// check that asks for a Start Bit compares the cell exactly.)
bool Is_Digital_Bit_Type(std::string_view type);

std::vector<Grid_Column> IEC61850_Variables_Columns();
// A grid of 50 rows over those columns (rows not yet initialised).
Grid_Data Make_IEC61850_Variables_Grid();

// Fills the grid rows from a loaded document (first top-level node = table).
void Read_IEC61850_Variables(const pugi::xml_document& doc, Grid_Data& grid);
// Builds the whole document from the grid (rows up to the first blank Name).
void Write_IEC61850_Variables(pugi::xml_document& doc, const Grid_Data& grid);

// The grid as a showing leaves it: initialised rows, then the file's rows
// when the file exists and is well-formed. The result carries the message
// for a file that exists but cannot be read.
Table_Load Load_IEC61850_Variables_File(const std::filesystem::path& file, Grid_Data& grid,
                                        Table_File_State& file_state);

// Check_Data: the first fault of the enabled rows above the first blank
// Name, as the message the error box shows ("Error row 3!! Position must be
// between 0 and 1437"), or nothing when the table may be saved. `separator`
// is the decimal separator the Molt. Factor is read with.
std::optional<std::string> IEC61850_Variables_Fault(const Grid_Data& grid, const Text_Table& texts,
                                                    char separator, int nbyte_in = IEC61850_NByte_IN);
// The same with the cell of the fault: its row and the column of the broken rule.
std::optional<Grid_Fault> IEC61850_Variables_Fault_At(const Grid_Data& grid, const Text_Table& texts, char separator,
                                                      int nbyte_in = IEC61850_NByte_IN);
