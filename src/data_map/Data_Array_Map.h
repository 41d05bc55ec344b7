// The data array map: where the Modbus side and the IEC 61850 side meet in
// the device's internal data array. Every enabled row of the three lanes
// (read rules fill the array, write rules drain it, variables use it) has a
// footprint, a range of bits; the analysis lays the three lanes over the
// same 1500 bytes and finds what does not meet: read rules or variables over
// the same bits, variables no rule serves, rules no variable uses, variables
// only partly served, and rows outside the array. Findings are advice only;
// nothing here refuses a save or a compile. The analysis is linear in the
// number of rows plus the size of the array (plus the pairs it reports).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tables/ModbusTCPM_SetAccess_Table.h"

inline constexpr int Data_Array_Bytes = Modbus_Data_Bytes;   // the rules' NByte_IN and NByte_OUT
inline constexpr std::int64_t Data_Array_Bits = std::int64_t{Data_Array_Bytes} * 8;

enum class Map_Lane { Read, Write, Variables };
inline constexpr int Map_Lane_Count = 3;
inline constexpr std::array<Map_Lane, Map_Lane_Count> Map_Lanes = {Map_Lane::Read, Map_Lane::Write,
                                                                  Map_Lane::Variables};
inline int Lane_Index(Map_Lane lane) { return static_cast<int>(lane); }

// Bits First ... Last of the array, both included; bit b is bit b mod 8 of
// byte b div 8. Empty when Last < First.
struct Bit_Range {
    std::int64_t First = 0;
    std::int64_t Last = -1;
    bool Empty() const { return Last < First; }
    std::int64_t Size() const { return Empty() ? 0 : Last - First + 1; }
    friend bool operator==(const Bit_Range&, const Bit_Range&) = default;
};

// The byte of a bit index, rounding down, so that a bit before the array
// lies in a negative byte.
inline std::int64_t Byte_Of_Bit(std::int64_t bit)
{
    return bit >= 0 ? bit / 8 : -((-bit + 7) / 8);
}

// The part of a range that lies inside the array.
Bit_Range Inside_Array(Bit_Range bits);

// One enabled row and the bits it touches.
struct Footprint {
    Map_Lane Lane = Map_Lane::Read;
    int Row = 0;              // the row number its dialog shows
    // The rule's Mnemonic, the variable's Name. Made from a grid, it views
    // the grid's cell; in a Data_Array_Map it views the map's own copy.
    std::string_view Label;
    Bit_Range Bits;           // as the row asks, possibly outside the array
    bool Bit_Addressed = false;   // a coil or input rule, a "Digital (Bit)" variable
    // A row whose Position or size is not valid (not a number, negative, no
    // point) has no place: it is reported and otherwise left out of the
    // lanes. A placed row that runs past the end of the array is reported,
    // and its part inside the array takes part in the lanes.
    bool Placed() const { return !Bits.Empty() && Bits.First >= 0; }
    bool Outside() const { return !Placed() || Inside_Array(Bits) != Bits; }
    // The bits it takes in the lanes: its part inside the array, if placed.
    Bit_Range Mapped_Bits() const { return Placed() ? Inside_Array(Bits) : Bit_Range{}; }
};

enum class Finding_Kind {
    Outside_Array,      // error: a row runs past the end of the array, or has no valid place in it
    Read_Overlap,       // warning: two read rules fill the same bits (the last poll wins)
    Variable_Overlap,   // warning: two variables use the same bits
    Not_Connected,      // warning: no read rule fills and no write rule drains any bit of a variable
    Partly_Covered,     // warning: the rules of one lane cover only part of a variable
    Unused_Rule,        // note: no variable uses any bit of a rule
};

enum class Severity { Note, Warning, Error };
Severity Severity_Of(Finding_Kind kind);

struct Map_Finding {
    Finding_Kind Kind = Finding_Kind::Outside_Array;
    Bit_Range Bits;                          // the bits concerned
    Map_Lane Cover_Lane = Map_Lane::Read;    // Partly_Covered: the lane that covers only part
    // The rows involved, kept by the map (Data_Array_Map::Rows_Of).
    std::uint32_t Rows_Start = 0;
    std::uint32_t Rows_Count = 0;
};

// What the picture shows of one byte: per lane, how many of its bits some
// row touches and whether a bit is touched twice where that is a finding
// (read rules, variables; never write rules, which may drain the same bits
// for different slaves); and whether a variable uses a bit of it that no
// rule fills or drains.
struct Byte_Cell {
    std::array<std::uint8_t, Map_Lane_Count> Bits_Used{};
    std::array<bool, Map_Lane_Count> Overlap{};
    bool Unconnected = false;
};

struct Finding_Counts {
    int Errors = 0, Warnings = 0, Notes = 0;
};

// The map owns the texts of its footprints' labels, so it may be moved but
// not copied (a copy's labels would view the original).
struct Data_Array_Map {
    Data_Array_Map() = default;
    Data_Array_Map(Data_Array_Map&&) = default;
    Data_Array_Map& operator=(Data_Array_Map&&) = default;
    Data_Array_Map(const Data_Array_Map&) = delete;
    Data_Array_Map& operator=(const Data_Array_Map&) = delete;

    // Read rules, write rules, then variables, each in row order.
    std::vector<Footprint> Footprints;
    // Errors first, then the warnings (overlaps, unconnected, partly
    // covered variables), then the notes; within a kind by place.
    std::vector<Map_Finding> Findings;
    std::vector<Byte_Cell> Bytes;   // Data_Array_Bytes cells

    // Indexes into Footprints of the rows a finding is about, the row it
    // concerns first (an overlap: the two rows in row order; a partly
    // covered variable: the variable, then the rules that touch it).
    std::span<const std::size_t> Rows_Of(const Map_Finding& finding) const;
    const Footprint& Row_Of(const Map_Finding& finding, std::size_t i = 0) const
    {
        return Footprints[Rows_Of(finding)[i]];
    }

    Finding_Counts Counts() const;
    // The footprints that touch a byte, in the order of Footprints.
    std::vector<std::size_t> Rows_At_Byte(int byte) const;

    std::vector<std::size_t> Finding_Rows;   // the rows of all findings, one after another
    std::vector<char> Label_Texts;           // the labels' texts, one after another
};

// Lays the footprints over the array and finds what does not meet.
Data_Array_Map Build_Data_Array_Map(std::vector<Footprint> footprints);
