// Reading what an answer means: where its bytes lie in the data array
// (registers high byte first, bits from the start bit on) and the value of
// each IEC 61850 variable on them, over a table of Type, Length, swap,
// conversion and factor combinations, with the notes that say where the
// device's byte order is assumed.
#include <gtest/gtest.h>

#include "probe/Probe_Texts.h"
#include "probe/Probe_Values.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Notes = std::vector<int>;

// The Data_Type codes for Bit, Int and Float, the Operation codes for the two conversions, and the
// Options bits for the two swaps, as these tests use them.
constexpr std::uint32_t Bit = 2, Int = 4, Float = 6;
constexpr std::uint16_t None = 0, Int_To_Float = 1, Float_To_Int = 2;
constexpr std::uint16_t Swap = 1, Swap_Word = 2;

// Makes a variable named V with the given Type and Length; position and start bit default to 0, so
// the decode cases can hand in their bytes directly.
TIEC61850_Var Variable(std::uint32_t type, int length, std::uint16_t operation = None, float factor = 1.0f,
                       std::uint16_t options = 0, int position = 0, int start_bit = 0)
{
    TIEC61850_Var variable;
    variable.Name = "V";
    variable.Data_Type = type;
    variable.Length = static_cast<std::uint32_t>(length);
    variable.Operation = operation;
    variable.Multiplication_Factor = factor;
    variable.Options = options;
    variable.Position = static_cast<std::uint32_t>(position);
    variable.Start_Bit = static_cast<std::uint32_t>(start_bit);
    return variable;
}

}   // namespace

TEST(Probe_Values, VariablesDecodeTheirBytesAsTypeSwapConversionAndFactorSay)
{
    // This note is added whenever a swap really changes the byte order, because the device's order
    // is then assumed.
    const int Assumed = Probe_Text::Swap_Assumed;
    // Worked: 00 FA with Swap becomes 0xFA00, signed -1536; 00 01 00 02 with Swap Word becomes
    // 0x00020001, which is 131073; 0x00FB times 0.5 is 125.5, cut to 125 with a Cut note; the
    // float 0x424A0000 is 50.5, cut to 50.
    struct Case {
        const char* what;
        TIEC61850_Var variable;
        Bytes bytes;
        std::string value, raw;
        Notes notes;
    } cases[] = {
        {"Int 2", Variable(Int, 2), {0x00, 0xFA}, "250", "0x00FA", {}},
        {"Int is signed", Variable(Int, 2), {0xFF, 0xFA}, "-6", "0xFFFA", {}},
        {"Int 1", Variable(Int, 1), {0x80}, "-128", "0x80", {}},
        {"Int 1 swap: nothing to swap", Variable(Int, 1, None, 1, Swap), {0x05}, "5", "0x05", {}},
        {"Int 2 swap", Variable(Int, 2, None, 1, Swap), {0x00, 0xFA}, "-1536", "0xFA00", {Assumed}},
        {"Int 2 swap word: one word", Variable(Int, 2, None, 1, Swap_Word), {0x00, 0xFA}, "250", "0x00FA", {}},
        {"Int 4", Variable(Int, 4), {0x00, 0x01, 0x00, 0x02}, "65538", "0x00010002", {}},
        {"Int 4 swap word", Variable(Int, 4, None, 1, Swap_Word), {0x00, 0x01, 0x00, 0x02}, "131073", "0x00020001",
         {Assumed}},
        {"Int 4 both swaps", Variable(Int, 4, None, 1, Swap | Swap_Word), {0x01, 0x02, 0x03, 0x04}, "67305985",
         "0x04030201", {Assumed}},
        {"Int 3 swap: not defined", Variable(Int, 3, None, 1, Swap), {0x01, 0x02, 0x03}, "66051", "0x010203",
         {Probe_Text::Swap_3_Bytes}},
        {"Int factor 2", Variable(Int, 2, None, 2.0f), {0x00, 0xFA}, "500", "0x00FA", {}},
        {"Int factor 0.5 cut", Variable(Int, 2, None, 0.5f), {0x00, 0xFB}, "125", "0x00FB", {Probe_Text::Cut}},
        {"Float", Variable(Float, 4), {0x42, 0x48, 0x00, 0x00}, "50", "0x42480000", {}},
        {"Float swap word", Variable(Float, 4, None, 1, Swap_Word), {0x00, 0x00, 0x42, 0x48}, "50", "0x42480000",
         {Assumed}},
        {"Float factor", Variable(Float, 4, None, 0.1f), {0x42, 0x48, 0x00, 0x00}, "5", "0x42480000", {}},
        {"Float needs 4 bytes", Variable(Float, 2), {0x42, 0x48}, "", "0x4248", {Probe_Text::Float_Length}},
        {"Int to Float with factor", Variable(Float, 2, Int_To_Float, 0.1f), {0x00, 0xFA}, "25", "0x00FA", {}},
        {"Int to Float negative", Variable(Float, 2, Int_To_Float, 0.5f), {0xFF, 0xFF}, "-0.5", "0xFFFF", {}},
        {"Float to Int cut", Variable(Int, 4, Float_To_Int), {0x42, 0x4A, 0x00, 0x00}, "50", "0x424A0000",
         {Probe_Text::Cut}},
        {"Float to Int negative", Variable(Int, 4, Float_To_Int), {0xC2, 0x48, 0x00, 0x00}, "-50", "0xC2480000", {}},
        {"Float to Int factor", Variable(Int, 4, Float_To_Int, 10.0f), {0x3F, 0xC0, 0x00, 0x00}, "15", "0x3FC00000",
         {}},
        {"Bit set", Variable(Bit, 1, None, 1, 0, 0, 3), {0x08}, "1", "0x08", {}},
        {"Bit clear, swaps ignored", Variable(Bit, 1, Float_To_Int, 5, Swap, 0, 2), {0x08}, "0", "0x08", {}},
    };
    // Raw shows the bytes in hex after any swap, and Value stays empty when the bytes cannot be
    // read as the Type, as with a 2-byte Float; a swap on 1 byte, or Swap Word on a single word,
    // changes nothing and adds no note.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Variable_Value value = Decode_Variable(c.variable, c.bytes);
        EXPECT_EQ(value.Value, c.value);
        EXPECT_EQ(value.Raw, c.raw);
        // Notes are compared as a whole list, so an extra or missing note fails the case.
        EXPECT_EQ(value.Notes, c.notes);
    }
}

TEST(Probe_Values, RegistersLieHighByteFirstAndBitsFromTheStartBit)
{
    // A register rule: each value gives two bytes, high byte first, from Position on, and every
    // bit of those bytes is known.
    Probe_Rule registers;
    registers.Function = Read_Holding_Registers;
    registers.Position = 10;
    Data_Bytes words = Data_Array_Bytes(registers, {0x0001, 0xA0FA});
    EXPECT_EQ(words.Position, 10);
    EXPECT_EQ(words.Bytes, (Bytes{0x00, 0x01, 0xA0, 0xFA}));
    EXPECT_EQ(words.Known, (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));

    // A bit rule fills only the bits it reads, and Known marks just those, so bits 0 to 5 of byte
    // 4 and bits 2 to 7 of byte 5 stay unknown.
    Probe_Rule bits;
    bits.Function = Read_Coils;
    bits.Position = 4;
    bits.Start_Bit = 6;
    // Points 0 ... 3 take bits 6 and 7 of byte 4, bits 0 and 1 of byte 5.
    Data_Bytes packed = Data_Array_Bytes(bits, {1, 0, 1, 1});
    EXPECT_EQ(packed.Bytes, (Bytes{0x40, 0x03}));
    EXPECT_EQ(packed.Known, (Bytes{0xC0, 0x03}));
}

TEST(Probe_Values, OnlyVariablesWhollyOnTheAnswerGetAValue)
{
    Probe_Rule rule;
    rule.Function = Read_Coils;
    rule.Position = 4;
    rule.Start_Bit = 6;
    Data_Bytes data = Data_Array_Bytes(rule, {1, 0, 1, 1});
    // Worked: point 0 is bit 6 of byte 4 and point 3 is bit 1 of byte 5, and both are filled; bit
    // 0 of byte 4 is not, and an Int at place 3 needs byte 3, which the answer does not reach.
    std::vector<TIEC61850_Var> variables = {
        Variable(Bit, 1, None, 1, 0, 4, 6),   // point 0
        Variable(Bit, 1, None, 1, 0, 5, 1),   // point 3
        Variable(Bit, 1, None, 1, 0, 4, 0),   // a bit this rule does not fill
        Variable(Int, 2, None, 1, 0, 3),      // reaches before the rule
        Variable(Int, 2, None, 1, 0, 8),      // elsewhere
    };
    variables[1].Name = "W";
    // A variable that touches no answered byte is left out, so the one at place 8 is absent and
    // four remain, in their given order.
    std::vector<Variable_Value> on = Variables_On(variables, data);
    ASSERT_EQ(on.size(), 4u);
    EXPECT_EQ(on[0].Value, "1");
    EXPECT_EQ(on[1].Name, "W");
    EXPECT_EQ(on[1].Value, "1");
    // Partly covered variables stay in the list with Complete false, no value and the Partly note.
    for (int partly : {2, 3}) {
        EXPECT_FALSE(on[partly].Complete);
        EXPECT_EQ(on[partly].Value, "");
        EXPECT_EQ(on[partly].Notes, Notes{Probe_Text::Partly});
    }
}
