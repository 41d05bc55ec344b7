// Small grids for the kit's tests: a data grid like the IEC 61850 and Modbus
// ones (row numbers, Enable data check box, Name, a data check box flag, a
// hidden column, Mnemonic) and a check-box grid like the TLS one, 4 rows each.
#pragma once
#include <string>
#include <vector>

#include "table_kit/Grid_Data.h"

inline constexpr int Kit_Rows = 4;

inline Grid_Data Make_Data_Grid()
{
    std::vector<Grid_Column> columns = {
        Make_Column(1, No_Text, Editor_Kind::Row_Number, 40, std::nullopt, ""),
        Make_Column(2, 12, Editor_Kind::Data_Check_Box, 50, Rgb{255, 216, 176}, "Enable"),
        Make_Column(3, 13, Editor_Kind::Text, 100, Rgb{224, 250, 254}, "Name"),
        Make_Column(4, 14, Editor_Kind::Data_Check_Box, 50, std::nullopt, "Flag"),
        Make_Column(5, 15, Editor_Kind::Drop_Down_List, 50, std::nullopt, "Hidden"),
        Make_Column(6, 16, Editor_Kind::Text, 100, std::nullopt, "Mnemonic"),
    };
    columns[1].Missing_Default = "Y";
    columns[3].Missing_Default = "N";
    columns[4].Hidden = true;
    Grid_Data grid(columns, Kit_Rows);
    grid.Init_Rows();
    return grid;
}

inline Grid_Data Make_Box_Grid()
{
    std::vector<Grid_Column> columns = {
        Make_Column(1, No_Text, Editor_Kind::Row_Number, 40, std::nullopt, ""),
        Make_Column(2, 12, Editor_Kind::Check_Box, 50, std::nullopt, "Enable"),
        Make_Column(3, 13, Editor_Kind::Multi_Line_Text, 100, std::nullopt, "Certificate"),
        Make_Column(4, 14, Editor_Kind::Text, 100, std::nullopt, "Mnemonic"),
    };
    columns[1].Missing_Default = "Y";
    Grid_Data grid(columns, Kit_Rows);
    grid.Init_Rows();
    return grid;
}

// The texts of one row's columns 1 ... C-1, for compact comparisons.
inline std::vector<std::string> Row_Texts(const Grid_Data& grid, int row)
{
    std::vector<std::string> texts;
    for (int c = 1; c < grid.Column_Count(); ++c)
        texts.push_back(grid.Cell(c, row));
    return texts;
}

inline void Set_Row(Grid_Data& grid, int row, const std::vector<std::string>& texts)
{
    for (int c = 1; c < grid.Column_Count(); ++c)
        grid.Set_Cell(c, row, texts[c - 1]);
}

// Fills every row r of the data grid with recognisable texts.
inline void Fill_Data_Grid(Grid_Data& grid)
{
    for (int r = 1; r <= grid.Row_Count(); ++r) {
        std::string n = std::to_string(r);
        Set_Row(grid, r, {"N", "name" + n, "Y", "hidden" + n, "mn" + n});
    }
}
