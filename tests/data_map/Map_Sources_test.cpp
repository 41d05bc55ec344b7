// The map read from a configuration's files by the dialogs' readers: the
// Enable attribute of each file as its dialog reads it, files that cannot be
// read, and the JSON the command line gives other tools.
#include <gtest/gtest.h>

#include "Map_Fixture.h"
#include "data_map/Map_Json.h"
#include "state/Shell_State.h"
#include "support/Temp_Folder.h"

namespace {

// Builds one rule row of the Modbus rules file: one holding register placed at byte Position.
// `enable` is pasted straight after "<row", so it is either empty or a whole attribute led by a
// space, such as " Enable=\"N\"".
std::string Rule_Row(const std::string& enable, const std::string& position, const std::string& mnemonic)
{
    return "<row" + enable + " IP_Address=\"127.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\""
           " Address=\"0\" NPoint=\"1\" PollTime=\"100\" OnChange=\"N\" MaxError=\"0\" Position=\"" + position
           + "\" Bit=\"\" Mnemonic=\"" + mnemonic + "\"/>";
}

// Builds one variable row, a two-byte Int at the given Position. `enable` takes the same form as
// in Rule_Row.
std::string Variable_Row(const std::string& enable, const std::string& position, const std::string& name)
{
    return "<row" + enable + " Name=\"" + name + "\" Type=\"Int\" Length=\"2\" Position=\"" + position + "\"/>";
}

struct Map_Files : ::testing::Test {
    Map_Files()
    {
        // The folder is set before Set_Files so that the paths in Configuration.Files, which
        // Labels loads from, lead into the temporary folder the tests write to.
        state.Configuration.Dir = folder.Path();
        Set_Files(state.Configuration);
    }
    // Loads the files again on each call and keeps the load problems and the built map in the
    // fixture for the test to check. It returns the footprints' labels in the map's order, which
    // the tests expect as read rules, then write rules, then variables.
    std::vector<std::string> Labels()
    {
        Map_Sources sources;
        problems = Load_Map_Sources(state.Configuration.Files, sources);
        map = Map_Of(sources);
        std::vector<std::string> labels;
        for (const Footprint& footprint : map.Footprints)
            labels.emplace_back(footprint.Label);
        return labels;
    }
    Temp_Folder folder;
    Shell_State state;
    std::vector<std::string> problems;
    Data_Array_Map map;
};

TEST_F(Map_Files, EnableIsReadAsEachDialogReadsIt)
{
    // A row without the attribute is enabled; otherwise only "Y", blanks around it allowed.
    const std::string enables[] = {"", " Enable=\"Y\"", " Enable=\" Y \"", " Enable=\"N\"", " Enable=\"y\"",
                                   " Enable=\"\""};
    std::string read, write, variables;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // Positions 0, 2, 4 and so on keep the two-byte rows of one lane apart. The read rule,
        // write rule and variable of the same index share their bytes, so the enabled rows give no
        // findings.
        read += Rule_Row(enables[i], std::to_string(2 * i), "r" + n);
        write += Rule_Row(enables[i], std::to_string(2 * i), "w" + n);
        variables += Variable_Row(enables[i], std::to_string(2 * i), "v" + n);
    }
    folder.Write("ModbusTCPM_SetAccess.xml", "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>" + read
                                                 + "</Modbus_Read><Modbus_Write>" + write
                                                 + "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>");
    folder.Write("IEC61850_Variables.xml", "<IEC61850_Variables>" + variables + "</IEC61850_Variables>");
    // Only indexes 0 to 2 stay: no attribute, "Y" and " Y ". The values "N", lowercase "y" and an
    // empty value disable their rows in all three lanes alike.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"r0", "r1", "r2", "w0", "w1", "w2", "v0", "v1", "v2"}));
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(map.Findings.empty());
}

TEST_F(Map_Files, MissingFilesGiveEmptyLanes)
{
    // With no file written nothing is loaded, and a missing file is not counted as a problem.
    EXPECT_TRUE(Labels().empty());
    EXPECT_TRUE(problems.empty());
}

TEST_F(Map_Files, FilesThatCannotBeReadAreNamedAndWhatWasReadStays)
{
    // The variables file breaks off inside its first row.
    folder.Write("IEC61850_Variables.xml", "<IEC61850_Variables><row");
    // The rules file is well-formed XML but has no Modbus_Write element.
    folder.Write("ModbusTCPM_SetAccess.xml", "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
                                                 + Rule_Row("", "0", "kept")
                                                 + "</Modbus_Read></PROFINET_Master_to_Modbus_TCP_Master>");
    // The read row parsed before the missing element was noticed stays in the map.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"kept"}));
    ASSERT_EQ(problems.size(), 2u);
    // Only the prefix is checked, since position 0 means the problem starts with the file path;
    // the parser's own text after it is not fixed here.
    EXPECT_EQ(problems[0].find(state.Configuration.Files.IEC61850_Variables.string() + ": not readable: "), 0u);
    EXPECT_EQ(problems[1], state.Configuration.Files.ModbusTCPM_SetAccess.string()
                               + ": not readable: the element Modbus_Write is missing");
}

TEST(Map_Json, LanesAndFindingsForOtherTools)
{
    Map_Sources sources;
    Map_Configuration configuration;
    // Worked numbers for the expected JSON: the read rule starts at byte 20, bit 20 × 8 = 160, and
    // as one holding register ends at bit 175 in byte 21. The write entry starts at bit 6 of byte
    // 30, 30 × 8 + 6 = 246, and runs two bits to 247.
    configuration.read = {{"Holding Register", "20", "1", "", "Reg"}};
    configuration.write = {{"Coil Status", "30", "2", "6", "Out \"A\""}};
    // The variable spans bytes 20-23 (bits 160-191), of which the read rule fills only 20-21; that
    // gives the partly_covered warning. No variable reaches byte 30, so the write rule becomes the
    // unused_rule note.
    configuration.variables = {{"Float", "4", "20", "", "Flow"}};
    Fill_Sources(sources, configuration);
    const std::string expected =
        R"json({"array_bytes": 1500,
 "lanes": {"read": [
    {"row": 1, "name": "Reg", "first_bit": 160, "last_bit": 175, "first_byte": 20, "last_byte": 21, "bit_addressed": false, "outside": false}], "write": [
    {"row": 1, "name": "Out \"A\"", "first_bit": 246, "last_bit": 247, "first_byte": 30, "last_byte": 30, "bit_addressed": true, "outside": false}], "variables": [
    {"row": 1, "name": "Flow", "first_bit": 160, "last_bit": 191, "first_byte": 20, "last_byte": 23, "bit_addressed": false, "outside": false}]},
 "findings": [
  {"kind": "partly_covered", "severity": "warning", "rows": [{"lane": "variables", "row": 1, "name": "Flow"}, {"lane": "read", "row": 1, "name": "Reg"}], "first_bit": 160, "last_bit": 191, "first_byte": 20, "last_byte": 23, "lane": "read", "text": "variable 1 at bytes 20-23 is only partly filled by read rule 1 (Flow, Reg)"},
  {"kind": "unused_rule", "severity": "note", "rows": [{"lane": "write", "row": 1, "name": "Out \"A\""}], "first_bit": 246, "last_bit": 247, "first_byte": 30, "last_byte": 30, "text": "write rule 1 is unused: no variable uses bits 6-7 of byte 30 (Out \"A\")"}],
 "summary": {"errors": 0, "warnings": 1, "notes": 1}}
)json";
    // The comparison is exact, so key order, spacing, line breaks and the escaped quotes in "Out
    // \"A\"" are all part of the expected output.
    EXPECT_EQ(Map_Json(Map_Of(sources), English()), expected);
}

}   // namespace
