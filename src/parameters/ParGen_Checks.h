// Check_Data: the checks that guard the saving of ParGen.xml. A fixed
// sequence of thirteen checks over the dialog's values; the first that fails
// names the text-table entry of its message, and nothing after it is looked
// at. A number is a whole decimal within signed 32 bits; any other text
// counts as -1 and so fails every range, all of which start at 0.
#pragma once
#include <optional>

#include "parameters/ParGen_Keys.h"

struct ParGen_Fault {
    int message = 0;         // text-table index of the message
    std::size_t field = 0;   // key index of the field at fault, for the dialog to lead to it
};

// The first fault with its field; nullopt when every check passes.
std::optional<ParGen_Fault> First_ParGen_Fault(const ParGen_Values& values);

// The text-table index of the first fault's message; nullopt when every
// check passes. Changes nothing.
std::optional<int> Check_Data(const ParGen_Values& values);
