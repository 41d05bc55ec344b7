// Data array bytes of an answer and the values of the variables on them.
#include "probe/Probe_Values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "probe/Probe_Texts.h"

namespace {

// Data_Type and Operation as the image stores them.
constexpr std::uint32_t Type_Digital_Bit = 2;
// Operation values 1 and 2 override what Type_Float alone decides, see Decode_Number; the two
// options are bit flags in Options and may be set together.
constexpr std::uint32_t Type_Float = 6;
constexpr std::uint16_t Int_To_Float = 1;
constexpr std::uint16_t Float_To_Int = 2;
constexpr std::uint16_t Option_Swap = 1;
constexpr std::uint16_t Option_Swap_Word = 2;

// Two upper-case hex digits per byte, first byte first, after one "0x": {0x00, 0xFA} gives
// "0x00FA"; pair holds the two digits and snprintf's terminator.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text = "0x";
    char pair[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

// The same in every locale: the window's process may have set its own.
std::string Float_Text(double value)
{
    char text[32];
    // std::to_chars ignores the locale; the value is printed as a float with 7 significant digits,
    // so 0.1f shows as 0.1.
    auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value), std::chars_format::general, 7);
    return std::string(text, end.ptr);
}

void Apply_Swaps(std::uint16_t options, std::vector<std::uint8_t>& bytes, std::vector<int>& notes)
{
    // Nothing to do without a swap option or for one byte; three bytes get only the Swap_3_Bytes
    // note and stay as they are.
    if ((options & (Option_Swap | Option_Swap_Word)) == 0 || bytes.size() == 1)
        return;
    if (bytes.size() == 3) {
        notes.push_back(Probe_Text::Swap_3_Bytes);
        return;
    }
    bool swapped = false;
    // Traced with both options on 11 22 33 44: Swap gives 22 11 44 33, then Swap Word 44 33 22 11.
    // Swap Word alone on two bytes changes nothing and adds no note.
    if (options & Option_Swap) {
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
        swapped = true;
    }
    if ((options & Option_Swap_Word) && bytes.size() == 4) {
        std::swap(bytes[0], bytes[2]);
        std::swap(bytes[1], bytes[3]);
        swapped = true;
    }
    if (swapped)
        notes.push_back(Probe_Text::Swap_Assumed);
}

std::uint32_t High_First(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t value = 0;
    for (std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

std::int64_t Signed_Of(std::uint32_t raw, std::size_t size)
{
    const unsigned bits = static_cast<unsigned>(size) * 8;
    std::int64_t value = raw;
    // Sign from the top bit of the given number of bytes: 0xFFFE on two bytes is 65534 - 65536 =
    // -2.
    if (bits < 64 && (raw >> (bits - 1)) & 1)
        value -= std::int64_t{1} << bits;
    return value;
}

// The integer a variable gives: cut toward zero, with a note when cut.
std::string Whole_Text(double value, std::vector<int>& notes)
{
    // Non-finite values and those outside the 64-bit integer range are printed as floats instead,
    // since converting them to int64 would be undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return Float_Text(value);
    double whole = std::trunc(value);
    if (whole != value)
        notes.push_back(Probe_Text::Cut);
    return std::to_string(static_cast<std::int64_t>(whole));
}

void Decode_Number(const TIEC61850_Var& variable, const std::vector<std::uint8_t>& bytes, Variable_Value& out)
{
    // The Operation decides over Data_Type: Float to Int reads a float and gives an integer, Int
    // to Float the reverse; with neither, a Float variable reads and gives a float and any other
    // type an integer.
    const bool float_source = variable.Operation == Float_To_Int
                              || (variable.Operation != Int_To_Float && variable.Data_Type == Type_Float);
    const bool float_target = variable.Operation == Int_To_Float
                              || (variable.Operation != Float_To_Int && variable.Data_Type == Type_Float);
    const std::uint32_t raw = High_First(bytes);
    const float factor = variable.Multiplication_Factor;
    // A float source needs exactly four bytes; otherwise only the note is set and Value stays
    // empty.
    if (float_source && bytes.size() != 4) {
        out.Notes.push_back(Probe_Text::Float_Length);
        return;
    }
    if (float_source) {
        float value = std::bit_cast<float>(raw) * factor;
        out.Value = float_target ? Float_Text(value) : Whole_Text(value, out.Notes);
        return;
    }
    const std::int64_t whole = Signed_Of(raw, bytes.size());
    if (float_target)
        out.Value = Float_Text(static_cast<float>(whole) * factor);
    else if (factor == 1.0f)
        out.Value = std::to_string(whole);
    else
        out.Value = Whole_Text(static_cast<double>(whole) * factor, out.Notes);
}

// Where the variable lies on the data: its bytes, and whether all of them
// (for a bit variable: its bit) come from the answer. False when it does
// not lie on the data at all.
bool Variable_Bytes(const TIEC61850_Var& variable, const Data_Bytes& data, std::vector<std::uint8_t>& bytes,
                    bool& complete)
{
    const bool bit = variable.Data_Type == Type_Digital_Bit;
    // first is the variable's offset into the answer's bytes and may be negative. Data at Position
    // 10 with four bytes: a variable at 12 of Length 4 lies only partly on it (ends at 6, past 4);
    // one at 8 of Length 2 ends at 0 and is not on it.
    const std::int64_t first = std::int64_t{variable.Position} - data.Position;
    const std::int64_t size = bit ? 1 : variable.Length;
    if ((bit && variable.Start_Bit > 7) || size < 1 || size > 4)
        return false;
    const std::int64_t end = static_cast<std::int64_t>(data.Bytes.size());
    if (first >= end || first + size <= 0)
        return false;
    complete = first >= 0 && first + size <= end;
    // Runs only while complete holds and stops after the first byte lacking a needed bit, so bytes
    // is whole only when complete is true; a bit variable needs just its own bit known, any other
    // all eight.
    for (std::int64_t i = first; complete && i < first + size; ++i) {
        std::uint8_t needed = bit ? static_cast<std::uint8_t>(1u << variable.Start_Bit) : 0xFF;
        complete = (data.Known[static_cast<std::size_t>(i)] & needed) == needed;
        bytes.push_back(data.Bytes[static_cast<std::size_t>(i)]);
    }
    return true;
}

}   // namespace

Data_Bytes Data_Array_Bytes(const Probe_Rule& rule, const std::vector<std::uint16_t>& values)
{
    Data_Bytes data;
    data.Position = rule.Position;
    if (!rule.Bits()) {
        for (std::uint16_t value : values) {
            data.Bytes.push_back(static_cast<std::uint8_t>(value >> 8));
            data.Bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        }
        data.Known.assign(data.Bytes.size(), 0xFF);
        return data;
    }
    // Bits take ceil((Start_Bit + points) / 8) bytes. Start_Bit 6 with five points takes two: bits
    // 6 and 7 of the first, 0 to 2 of the second, so Known is 0xC0, 0x07.
    const std::size_t count = (static_cast<std::size_t>(rule.Start_Bit) + values.size() + 7) / 8;
    data.Bytes.assign(count, 0);
    data.Known.assign(count, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::size_t bit = static_cast<std::size_t>(rule.Start_Bit) + i;
        auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
        data.Known[bit / 8] |= mask;
        if (values[i])
            data.Bytes[bit / 8] |= mask;
    }
    return data;
}

Variable_Value Decode_Variable(const TIEC61850_Var& variable, std::vector<std::uint8_t> bytes)
{
    Variable_Value out;
    out.Name = variable.Name;
    out.Complete = true;
    // A bit variable reads one bit of its single byte, without swaps; & 7 keeps the shift within
    // the byte.
    if (variable.Data_Type == Type_Digital_Bit) {
        out.Raw = Hex(bytes);
        out.Value = (bytes.at(0) >> (variable.Start_Bit & 7)) & 1 ? "1" : "0";
        return out;
    }
    // Swaps come before Raw, so Raw shows the bytes in the order they are read.
    Apply_Swaps(variable.Options, bytes, out.Notes);
    out.Raw = Hex(bytes);
    Decode_Number(variable, bytes, out);
    return out;
}

std::vector<Variable_Value> Variables_On(const std::vector<TIEC61850_Var>& variables, const Data_Bytes& data)
{
    std::vector<Variable_Value> values;
    for (const TIEC61850_Var& variable : variables) {
        std::vector<std::uint8_t> bytes;
        bool complete = false;
        if (!Variable_Bytes(variable, data, bytes, complete))
            continue;
        if (complete) {
            values.push_back(Decode_Variable(variable, bytes));
            continue;
        }
        // A variable only partly on the data gets just its name and the Partly note, with no value
        // and Complete false.
        Variable_Value partly;
        partly.Name = variable.Name;
        partly.Notes.push_back(Probe_Text::Partly);
        values.push_back(partly);
    }
    return values;
}
