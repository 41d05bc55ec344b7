// The first fault a table's check found, with its place: the message the
// error box shows and the cell it is about (the row and the column the
// broken rule reads), so that the dialog can put the user on that cell.
#pragma once
#include <optional>
#include <string>

#include "table_kit/Row_Operations.h"

struct Grid_Fault {
    std::string Message;
    Grid_Cell Cell;
};

// The message alone, for callers that only report it.
inline std::optional<std::string> Message_Of(const std::optional<Grid_Fault>& fault)
{
    if (!fault)
        return std::nullopt;
    return fault->Message;
}
