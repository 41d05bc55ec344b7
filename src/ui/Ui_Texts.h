// Text-table entries of the widgets the forms share (see
// localisation/Text_Index.h for the style).
#pragma once
#include "localisation/Text_Index.h"

namespace Ui_Text {
inline constexpr Text_Index Leave_Unsaved_Table = 2000;   // "Do you want to exit without saving the changes to the table?"
inline constexpr Text_Index Rows_Left_Out = 2001;         // "In row %1 the column "%2" is empty, so the table ends there: ..."
}   // namespace Ui_Text
