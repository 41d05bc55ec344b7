// Text-table entries of the messages the text table's own helpers build (see
// localisation/Text_Index.h for the style).
#pragma once
#include "localisation/Text_Index.h"

namespace Localisation_Text {
inline constexpr Text_Index File_Not_Readable = 2023;   // "%1 ... %2": the file and the reason
}   // namespace Localisation_Text
