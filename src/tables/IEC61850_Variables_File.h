// IEC61850_Variables.xml, the names the file defines: the root element
// "IEC61850_Variables" holds one element per variable (the dialog writes
// "row"), whose attributes are listed below in the order the dialog writes
// them. Every reader and writer of the file (the dialog's column table, the
// compiler, the checks, the exchange) names the file and its parts from here.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

inline constexpr const char* IEC61850_Variables_File_Name = "IEC61850_Variables.xml";
inline constexpr const char* IEC61850_Variables_Root_Name = "IEC61850_Variables";

// The attributes of a row, numbered in the order written.
namespace IEC61850_Variable_Attribute {
enum : std::size_t {
    Enable, Name, Type, Length, ReadOnly, Position, StartBit, Conversion, MultiplicationFactor, Swap, SwapWord,
    Mnemonic, Count
};
} // namespace IEC61850_Variable_Attribute

inline constexpr std::array<std::string_view, IEC61850_Variable_Attribute::Count> IEC61850_Variable_Attribute_Names = {
    "Enable", "Name", "Type", "Length", "ReadOnly", "Position", "StartBit", "Conversion", "MultiplicationFactor",
    "Swap", "SwapWord", "Mnemonic"};
