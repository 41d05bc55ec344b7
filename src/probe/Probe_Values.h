// What a rule's answer means in the device: the bytes it takes in the data
// array from the rule's Position, and the values of the IEC 61850 variables
// that lie on those bytes, read as the variable's Type, Length, Swap, Swap
// Word, Conversion and factor say.
//
// The order shown: a register lies high byte first, as it came over the
// wire; bits lie from the rule's start bit on, lowest bit first, so point i
// is bit (Start_Bit + i) mod 8 of byte (Start_Bit + i) div 8. A rule's own
// Swap and Swap Word are not applied (the bytes are shown as received).
//
// A variable reads its Length bytes as one number, first byte highest. Swap
// exchanges the two bytes of each 16-bit word, Swap Word the two words of a
// 4-byte value; these are assumptions, since the device's byte order is not
// documented, and a value that depends on them carries a note saying so.
// An Int is signed. The factor multiplies the number read; "Int to Float"
// reads an integer and gives a float, "Float to Int" reads a float (4 bytes)
// and gives an integer, cut toward zero (noted when something was cut).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/Bank_Records.h"
#include "probe/Probe_Rules.h"

struct Data_Bytes {
    int Position = 0;
    std::vector<std::uint8_t> Bytes;
    std::vector<std::uint8_t> Known;   // per byte, the bits the answer supplies
};

// The bytes of an answer (registers, or bits as 0 / 1) in the data array.
Data_Bytes Data_Array_Bytes(const Probe_Rule& rule, const std::vector<std::uint16_t>& values);

struct Variable_Value {
    std::string Name;
    bool Complete = false;   // all it reads comes from this answer
    std::string Value;       // as the variable reads it; empty when there is none
    std::string Raw;         // the bytes it reads, after its swaps ("0x00FA")
    std::vector<int> Notes;  // Lang_Text indexes of what the value rests on
};

// The value of a variable from its bytes (Length bytes from its Position; a
// Digital (Bit) variable: the one byte at its Position).
Variable_Value Decode_Variable(const TIEC61850_Var& variable, std::vector<std::uint8_t> bytes);

// The variables that lie wholly or partly on the bytes, in list order. Only
// a variable that lies wholly on them has a value.
std::vector<Variable_Value> Variables_On(const std::vector<TIEC61850_Var>& variables, const Data_Bytes& data);
