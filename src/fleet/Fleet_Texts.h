// Text-table entries of the fleet: batch commands, fleet findings, the
// inventory and the Fleet window (see localisation/Text_Index.h for the
// style).
#pragma once
#include "localisation/Text_Index.h"

namespace Fleet_Text {
// The inventory's faults
inline constexpr Text_Index Inventory_Bad_Header = 2590;        // "line %1: the header must be ..."
inline constexpr Text_Index Inventory_Too_Many_Fields = 2591;   // "line %1: more than five fields"
inline constexpr Text_Index Inventory_No_Configuration = 2592;  // "line %1: no configuration"
inline constexpr Text_Index Inventory_Bad_Address = 2593;       // "line %1: '%2' is not a device address ..."
inline constexpr Text_Index Inventory_Bad_Option = 2594;        // "line %1: the update option '%2' ..."
inline constexpr Text_Index Inventory_Bad_Wave = 2595;          // "line %1: the wave '%2' ..."
inline constexpr Text_Index Inventory_Duplicate_Address = 2596; // "line %1: the device address %2 ... line %3"
}   // namespace Fleet_Text
