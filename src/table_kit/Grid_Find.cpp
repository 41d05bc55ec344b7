// Finding text in the cells of a grid.
#include "table_kit/Grid_Find.h"

#include <vector>

std::string Folded(std::string_view text)
{
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        auto& byte = reinterpret_cast<unsigned char&>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') {
            byte = static_cast<unsigned char>(byte + 32);
        } else if (byte == 0xC3 && i + 1 < folded.size()) {
            // U+00C0 ... U+00DE, not U+00D7 (the multiplication sign): 0xC3 0x80 ... 0x9E.
            auto& next = reinterpret_cast<unsigned char&>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                next = static_cast<unsigned char>(next + 0x20);
            ++i;
        }
    }
    return folded;
}

namespace {

std::vector<int> Searched_Columns(const Grid_Data& grid)
{
    std::vector<int> columns;
    for (int c = 1; c < grid.Column_Count(); ++c) {
        const Grid_Column& column = grid.Column(c);
        if (!column.Hidden && column.Editor != Editor_Kind::Row_Number && column.Editor != Editor_Kind::Data_Check_Box
            && column.Editor != Editor_Kind::Check_Box)
            columns.push_back(c);
    }
    return columns;
}

} // namespace

std::optional<Grid_Cell> Find_Cell(const Grid_Data& grid, std::string_view text, Grid_Cell from, bool forward)
{
    const std::vector<int> columns = Searched_Columns(grid);
    const std::string needle = Folded(text);
    if (needle.empty() || columns.empty())
        return std::nullopt;
    const int width = static_cast<int>(columns.size());
    const int cells = width * grid.Row_Count();
    // Where the walk starts: on `from` itself, or between the searched cells
    // around it when it is not one (the Enable column), so that the next
    // found is the next to the right, or to the left going backwards.
    int start = forward ? -1 : cells;
    if (grid.Is_Data_Row(from.Row)) {
        int before = 0;
        while (before < width && columns[static_cast<std::size_t>(before)] < from.Column)
            ++before;
        const bool on_searched = before < width && columns[static_cast<std::size_t>(before)] == from.Column;
        start = (from.Row - 1) * width + before - (forward && !on_searched ? 1 : 0);
    }
    for (int step = 1; step <= cells; ++step) {
        const int place = ((forward ? start + step : start - step) % cells + cells) % cells;
        const Grid_Cell cell{columns[static_cast<std::size_t>(place % width)], place / width + 1};
        if (Folded(grid.Cell(cell.Column, cell.Row)).find(needle) != std::string::npos)
            return cell;
    }
    return std::nullopt;
}
