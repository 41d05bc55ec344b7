// The one copied table row of the whole process, shared by every table
// dialog: the texts of columns 1 ... C-1 and, for grids with real check
// boxes, which of them are check-box states.
#pragma once
#include <string>
#include <vector>

struct Row_Clipboard {
    std::vector<std::string> Cells;
    std::vector<bool> Check_Flags;
};
