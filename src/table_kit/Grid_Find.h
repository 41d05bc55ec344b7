// Finding a text in a grid: the next (or previous) cell, row by row from the
// current one and round past the end, whose text holds the sought text
// regardless of letter case (English, Italian and German letters alike).
// Only cells shown as text count: not the row numbers, not hidden columns,
// not check boxes, whose "Y" and "N" the user never sees.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "table_kit/Row_Operations.h"

std::optional<Grid_Cell> Find_Cell(const Grid_Data& grid, std::string_view text, Grid_Cell from, bool forward);

// The text with A-Z and the accented capitals of Latin-1 in lower case.
std::string Folded(std::string_view text);
