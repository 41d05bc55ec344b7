// The data array map over small configurations: the footprint of each kind
// of row, every kind of finding in byte and bit cases and at the edge of the
// array, disabled and unsaved rows left out, and the picture's byte cells.
#include <gtest/gtest.h>

#include "Map_Fixture.h"
#include "data_map/Map_Footprints.h"

namespace {

// Fills fresh sources from the lines and builds the map from them; each call is independent of the
// others.
Data_Array_Map Map_For(const Map_Configuration& configuration)
{
    Map_Sources sources;
    Fill_Sources(sources, configuration);
    return Map_Of(sources);
}

// Type names as the rule grids hold them; the footprint cases show the match ignores case and
// outer spaces.
const std::string HR = "Holding Register";
const std::string IR = "Input Register";
const std::string CS = "Coil Status";
const std::string IS = "Input Status";
const std::string Digital = "Digital (Bit)";

// Position is a byte offset; a register point takes 2 bytes; a bit type starts at Position*8 +
// Start Bit with one bit per point, e.g. coil 10/bit 6 with 4 points gives bits 86-89.
TEST(Map_Footprints, EachKindOfRowCoversWhatTheDeviceMoves)
{
    struct Case {
        const char* what;
        Map_Configuration configuration;
        Bit_Range bits;
        bool bit_addressed;
    };
    // A non-numeric Position counts as -1: one register then covers bytes -1 to 0, i.e. bits -8 to
    // 7. On the write page only Coil Status is a bit type, so Input Status there is treated as one
    // register.
    const Case cases[] = {
        {"registers: two bytes a point", {{{HR, "20", "2", "", "r"}}, {}, {}}, {160, 191}, false},
        {"input registers, Start Bit ignored", {{{IR, "0", "1", "5", "r"}}, {}, {}}, {0, 15}, false},
        {"coils from a start bit", {{{CS, "10", "4", "6", "r"}}, {}, {}}, {86, 89}, true},
        {"inputs, start bit not a number counts 0", {{{IS, "10", "3", "x", "r"}}, {}, {}}, {80, 82}, true},
        {"write coils", {{}, {{" coil status ", "3", "1", "7", "w"}}, {}}, {31, 31}, true},
        {"write: input status is no bit type there", {{}, {{IS, "3", "1", "7", "w"}}, {}}, {24, 39}, false},
        {"variable of Length bytes", {{}, {}, {{"Float", "4", "100", "3", "v"}}}, {800, 831}, false},
        {"bit variable, Length ignored", {{}, {}, {{" digital (BIT) ", "4", "100", "3", "v"}}}, {803, 803}, true},
        {"position not a number", {{{HR, "abc", "1", "", "r"}}, {}, {}}, {-8, 7}, false},
    };
    for (const Case& c : cases) {
        const Data_Array_Map map = Map_For(c.configuration);
        ASSERT_EQ(map.Footprints.size(), 1u) << c.what;
        EXPECT_EQ(map.Footprints[0].Bits, c.bits) << c.what;
        EXPECT_EQ(map.Footprints[0].Bit_Addressed, c.bit_addressed) << c.what;
        // Rows are numbered from 1 as Fill_Sources places them.
        EXPECT_EQ(map.Footprints[0].Row, 1) << c.what;
    }
}

// A row counts only if Enable, with spaces trimmed, is exactly "Y": "N", "y" and blank are left
// out, while " Y " is kept.
TEST(Map_Footprints, OnlyEnabledRowsAboveTheEndOfTheTableCount)
{
    Map_Sources sources;
    Map_Configuration configuration;
    configuration.read = {{HR, "0", "1", "", "on"},        {HR, "2", "1", "", "off", "N"},
                          {HR, "4", "1", "", "lower", "y"}, {HR, "6", "1", "", "padded", " Y "},
                          {HR, "8", "1", "", "blank", ""}};
    configuration.variables = {{"Int", "2", "0", "", "a"}, {"Int", "2", "2", "", "b", "N"}};
    Fill_Sources(sources, configuration);
    // A rule below a row without a slave address is neither checked nor saved.
    Put_Rule(sources.Rules.Read, Modbus_Page::Read, 7, {HR, "10", "1", "", "below the end"});
    const Data_Array_Map map = Map_Of(sources);
    std::vector<std::string> labels;
    for (const Footprint& footprint : map.Footprints)
        labels.emplace_back(footprint.Label);
    EXPECT_EQ(labels, (std::vector<std::string>{"on", "padded", "a"}));
    // Row keeps the grid row (4) even though the footprint is second in the list.
    EXPECT_EQ(map.Footprints[1].Row, 4);
}

struct Finding_Case {
    const char* what;
    Map_Configuration configuration;
    std::vector<std::string> lines;
};

// Each case lists, in order, the exact lines Finding_Lines must return; an empty list means no
// finding at all.
const Finding_Case Finding_Cases[] = {
    {"a variable exactly filled", {{{HR, "20", "2", "", "Reg"}}, {}, {{"Float", "4", "20", "", "Flow"}}}, {}},
    {"read rules over the same bytes",
     {{{HR, "20", "2", "", "Flow"}, {HR, "22", "2", "", "Pressure"}}, {}, {{"Int", "4", "20", "", "V"}, {"Int", "2", "24", "", "W"}}},
     {"warning: read rules 1 and 2 both fill bytes 22-23 (Flow, Pressure)"}},
    {"three read rules over one register meet pairwise",
     {{{HR, "0", "1", "", ""}, {HR, "0", "1", "", ""}, {HR, "1", "1", "", ""}}, {}, {{"Int", "3", "0", "", "V"}}},
     {"warning: read rules 1 and 2 both fill bytes 0-1", "warning: read rules 1 and 3 both fill byte 1",
      "warning: read rules 2 and 3 both fill byte 1"}},
    {"coils side by side in one byte do not overlap; one across both does",
     {{{CS, "10", "4", "0", "Low"}, {CS, "10", "4", "4", "High"}, {IS, "10", "2", "3", "Mid"}}, {},
      {{"Int", "1", "10", "", "Byte"}}},
     {"warning: read rules 1 and 3 both fill bit 3 of byte 10 (Low, Mid)",
      "warning: read rules 2 and 3 both fill bit 4 of byte 10 (High, Mid)"}},
    {"write rules may send the same bytes",
     {{}, {{HR, "30", "1", "", "A"}, {HR, "30", "1", "", "B"}}, {{"Int", "2", "30", "", "V"}}}, {}},
    {"variables over the same bit",
     {{{HR, "30", "1", "", "Reg"}}, {}, {{"Int", "2", "30", "", "Level"}, {Digital, "1", "31", "5", "Alarm"}}},
     {"warning: variables 1 and 2 both use bit 5 of byte 31 (Level, Alarm)"}},
    {"a variable no rule serves",
     {{{HR, "0", "1", "", "Reg"}}, {}, {{"Int", "2", "0", "", "Served"}, {"Int", "2", "40", "", "Temp"}}},
     {"warning: variable 2 is not connected: no read rule fills and no write rule drains bytes 40-41 (Temp)"}},
    {"a bit variable no rule serves",
     {{{CS, "5", "1", "0", "Coil"}}, {}, {{Digital, "1", "5", "0", "On"}, {Digital, "1", "5", "1", "Off"}}},
     {"warning: variable 2 is not connected: no read rule fills and no write rule drains bit 1 of byte 5 (Off)"}},
    {"a variable served only by a write rule is connected",
     {{}, {{HR, "60", "1", "", "Out"}}, {{"Int", "2", "60", "", "Set"}}}, {}},
    {"rules no variable uses",
     {{{HR, "100", "1", "", "Spare"}}, {{CS, "200", "3", "2", ""}}, {}},
     {"note: read rule 1 is unused: no variable uses bytes 100-101 (Spare)",
      "note: write rule 1 is unused: no variable uses bits 2-4 of byte 200"}},
    {"a Float over one register",
     {{{HR, "20", "1", "", "Reg"}}, {}, {{"Float", "4", "20", "", "Flow"}}},
     {"warning: variable 1 at bytes 20-23 is only partly filled by read rule 1 (Flow, Reg)"}},
    {"two registers from two rules fill a Float whole",
     {{{HR, "20", "1", "", ""}, {HR, "22", "1", "", ""}}, {}, {{"Float", "4", "20", "", "Flow"}}}, {}},
    {"two rules leaving a gap",
     {{{HR, "20", "1", "", ""}, {HR, "23", "1", "", ""}}, {}, {{"Float", "4", "20", "", "Flow"}}},
     {"warning: variable 1 at bytes 20-23 is only partly filled by read rules 1, 2 (Flow)"}},
    {"coils drain half a byte",
     {{}, {{CS, "50", "4", "0", "Coils"}}, {{"Int", "1", "50", "", "Cmd"}}},
     {"warning: variable 1 at byte 50 is only partly drained by write rule 1 (Cmd, Coils)"}},
    {"the last byte of the array is inside it",
     {{{CS, "1499", "8", "0", "Last"}}, {}, {{Digital, "1", "1499", "7", "Top"}, {"Int", "1", "1499", "", "All"}}},
     {"warning: variables 1 and 2 both use bit 7 of byte 1499 (Top, All)"}},
    {"rows past the end of the array, their inside part still mapped",
     {{{HR, "1499", "1", "", "Edge"}, {IS, "1499", "8", "1", "Bits"}}, {}, {{"Int", "4", "1497", "", "Tail"}}},
     {"error: read rule 1 runs past the end of the data array (bytes 1499-1500) (Edge)",
      "error: read rule 2 runs past the end of the data array (bits 1499.1-1500.0) (Bits)",
      "error: variable 1 runs past the end of the data array (bytes 1497-1500) (Tail)",
      "warning: read rules 1 and 2 both fill bits 1-7 of byte 1499 (Edge, Bits)",
      "warning: variable 1 at bytes 1497-1499 is only partly filled by read rules 1, 2 (Tail, Edge, Bits)"}},
    {"rows without a valid place",
     {{{HR, "abc", "1", "", "NaN"}, {HR, "10", "0", "", "None"}}, {}, {{"Int", "", "10", "", "No length"}}},
     {"error: read rule 1 has no valid Position or size in the data array (NaN)",
      "error: read rule 2 has no valid Position or size in the data array (None)",
      "error: variable 1 has no valid Position or size in the data array (No length)"}},
};

// One loop checks the text, row numbers and ranges of every finding kind.
TEST(Map_Findings, EveryKindWithItsRowsAndItsRange)
{
    for (const Finding_Case& c : Finding_Cases)
        EXPECT_EQ(Finding_Lines(Map_For(c.configuration)), c.lines) << c.what;
}

// Footprints are listed read rules, then write rules, then variables: A=0, B=1, Spare=2, Coils=3,
// V=4, Alone=5.
TEST(Map_Findings, CountsLeaveNotesApartAndCellsShowTheLanes)
{
    Map_Configuration configuration;
    configuration.read = {{HR, "0", "2", "", "A"}, {HR, "2", "1", "", "B"}, {HR, "100", "1", "", "Spare"}};
    configuration.write = {{CS, "0", "4", "0", "Coils"}};
    configuration.variables = {{"Int", "4", "0", "", "V"}, {"Int", "1", "8", "", "Alone"}};
    const Data_Array_Map map = Map_For(configuration);
    const Finding_Counts counts = map.Counts();
    EXPECT_EQ(counts.Errors, 0);
    // B at bytes 2-3 overlaps A at 0-3; V (0-3) is drained only at bits 0-3 of byte 0; Alone at
    // byte 8 is served by no rule.
    EXPECT_EQ(counts.Warnings, 3);   // overlap, partly drained, not connected
    // The unused Spare rule is a note, counted apart from the warnings.
    EXPECT_EQ(counts.Notes, 1);

    ASSERT_EQ(map.Bytes.size(), static_cast<std::size_t>(Data_Array_Bytes));
    const Byte_Cell& first = map.Bytes[0];
    // Bits used in byte 0 for each lane: the read rule covers 8 bits, the coils 4 and variable V
    // 8.
    EXPECT_EQ(first.Bits_Used, (std::array<std::uint8_t, 3>{8, 4, 8}));
    EXPECT_FALSE(first.Overlap[Lane_Index(Map_Lane::Read)]);
    EXPECT_TRUE(map.Bytes[2].Overlap[Lane_Index(Map_Lane::Read)]);
    EXPECT_FALSE(first.Unconnected);
    EXPECT_TRUE(map.Bytes[8].Unconnected);
    // Unconnected marks only variable bytes; the unused Spare rule at 100 does not set it.
    EXPECT_FALSE(map.Bytes[100].Unconnected);
    // Byte 2 is touched by A, B and V, i.e. footprints 0, 1 and 4.
    EXPECT_EQ(map.Rows_At_Byte(2), (std::vector<std::size_t>{0, 1, 4}));
    EXPECT_TRUE(map.Rows_At_Byte(1400).empty());
}

// A byte the picture marks as an overlap lies in a finding of that lane:
// red always has a line in the list that explains it.
bool Overlap_Explained(const Data_Array_Map& map, int byte, Map_Lane lane)
{
    // The byte's bit range is [byte*8, byte*8+7], e.g. byte 21 is bits 168-175; the cast to 64
    // bits is done before the multiply.
    const Bit_Range cell{std::int64_t{byte} * 8, std::int64_t{byte} * 8 + 7};
    // A finding explains the mark when it is an overlap kind, its row's lane matches and its bit
    // range intersects the byte.
    for (const Map_Finding& finding : map.Findings)
        if ((finding.Kind == Finding_Kind::Read_Overlap || finding.Kind == Finding_Kind::Variable_Overlap)
            && map.Row_Of(finding).Lane == lane && finding.Bits.First <= cell.Last && finding.Bits.Last >= cell.First)
            return true;
    return false;
}

// Overlapping write rules give neither a finding nor a marked byte, while overlapping read rules
// or variables give both.
TEST(Map_Findings, EveryOverlapThePictureMarksIsAFinding)
{
    struct Case {
        const char* what;
        Map_Configuration configuration;
        int overlap_findings;
    };
    const Case cases[] = {
        {"two write rules drain the same registers (two slaves get the same data)",
         {{}, {{HR, "10", "2", "", "To A"}, {HR, "10", "2", "", "To B"}}, {{"Int", "4", "10", "", "V"}}}, 0},
        {"two write rules drain the same coils",
         {{}, {{CS, "4", "3", "1", "To A"}, {CS, "4", "2", "2", "To B"}}, {{Digital, "1", "4", "2", "Bit"}}}, 0},
        {"two read rules fill the same registers",
         {{{HR, "10", "2", "", "A"}, {HR, "12", "1", "", "B"}}, {}, {{"Int", "4", "10", "", "V"}}}, 1},
        {"two variables over the same bytes",
         {{{HR, "0", "4", "", "A"}}, {}, {{"Int", "4", "0", "", "V"}, {"Int", "2", "2", "", "W"}}}, 1},
    };
    for (const Case& c : cases) {
        const Data_Array_Map map = Map_For(c.configuration);
        int overlaps = 0;
        for (const Map_Finding& finding : map.Findings)
            overlaps += finding.Kind == Finding_Kind::Read_Overlap || finding.Kind == Finding_Kind::Variable_Overlap;
        EXPECT_EQ(overlaps, c.overlap_findings) << c.what;
        int marked = 0;
        for (int byte = 0; byte < Data_Array_Bytes; ++byte)
            for (Map_Lane lane : Map_Lanes)
                if (map.Bytes[static_cast<std::size_t>(byte)].Overlap[Lane_Index(lane)]) {
                    ++marked;
                    EXPECT_TRUE(Overlap_Explained(map, byte, lane)) << c.what << ", byte " << byte;
                }
        // Marks and overlap findings must come together: none of one means none of the other.
        EXPECT_EQ(marked > 0, c.overlap_findings > 0) << c.what;
    }
}

// Whole bytes read as "byte"/"bytes", a range within one byte as bits of that byte, and an
// unaligned range across bytes as byte.bit pairs: 84 = 10*8+4 and 91 = 11*8+3 give "bits
// 10.4-11.3".
TEST(Map_Text, RangesReadAsBytesOrBits)
{
    const Text_Table texts = English();
    struct Case {
        Bit_Range bits;
        const char* text;
    } cases[] = {
        {{0, 7}, "byte 0"},          {{160, 191}, "bytes 20-23"},       {{83, 83}, "bit 3 of byte 10"},
        {{80, 83}, "bits 0-3 of byte 10"}, {{84, 91}, "bits 10.4-11.3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Range_Text(c.bits, texts), c.text);
}

TEST(Map_Text, HoveringAByteNamesEveryRowThatTouchesIt)
{
    Map_Configuration configuration;
    configuration.read = {{HR, "20", "2", "", "Flow"}};
    configuration.variables = {{Digital, "1", "21", "3", "Alarm"}, {"Int", "1", "22", "", "Next"}};
    const Data_Array_Map map = Map_For(configuration);
    const Text_Table texts = English();
    // Each row touching the byte is named with its full range, not only the part inside byte 21;
    // byte 30 has no row.
    EXPECT_EQ(Byte_Text(map, 21, texts), "Byte 21\nread rule 1 (Flow): bytes 20-23\nvariable 1 (Alarm): bit 3 of byte 21");
    EXPECT_EQ(Byte_Text(map, 30, texts), "Byte 30\nNo row uses this byte");
}

}   // namespace
