// Text-table entries of the row operations every table shares (see
// localisation/Text_Index.h for the style).
#pragma once
#include "localisation/Text_Index.h"

namespace Table_Kit_Text {
inline constexpr Text_Index Row_In_Use = 1100;     // "Row Already used. Do you want to overwrite the values?"
inline constexpr Text_Index Copy_Wrong = 1101;     // "Error in the Copy values!!! Copy a valid row before Paste it"
inline constexpr Text_Index Copy_Missing = 1102;   // "Error!!! Copy a valid row before Paste it"
}   // namespace Table_Kit_Text
