// The IEC 61850 variables table: Check_Data's rules and messages over
// their bounds, the rows it looks at, and the file's bytes, defaults and
// round trip.
#include <gtest/gtest.h>

#include "localisation/Lang_Text.h"
#include "support/Temp_Folder.h"
#include "tables/IEC61850_Variables_Table.h"

namespace {

// One variable row as its twelve text cells in grid column order. The defaults form an enabled row
// that passes every check, so each case changes only what it tests.
struct Variable {
    std::string enable = "Y", name = "Var", type = "Int", length = "4", read_only = "N", position = "0",
                start_bit = "", conversion = "None", factor = "None", swap = "N", swap_word = "N", mnemonic = "";
};

void Set_Variable(Grid_Data& grid, int row, const Variable& v)
{
    // The array order must match columns 1 to 12. The loop reads cells[c - 1] for each c below
    // IEC_Column_Count, so it relies on IEC_Column_Count being one more than the twelve entries.
    // Column 0 is left untouched.
    const std::string* cells[] = {&v.enable,     &v.name,    &v.type,       &v.length, &v.read_only, &v.position,
                                  &v.start_bit,  &v.conversion, &v.factor, &v.swap,   &v.swap_word, &v.mnemonic};
    for (int c = 1; c < IEC_Column_Count; ++c)
        grid.Set_Cell(c, row, *cells[c - 1]);
}

struct IEC61850_Table_Test : ::testing::Test {
    // Each test starts from the default texts and freshly initialised rows, and messages are
    // compared against those default texts.
    IEC61850_Table_Test() : grid(Make_IEC61850_Variables_Grid())
    {
        Load_Default_Texts(texts);
        grid.Init_Rows();
    }
    // The separator is passed through to the check. The factor cases show that both , and . are
    // accepted whichever separator is given.
    std::optional<std::string> Fault(char separator = ',') { return IEC61850_Variables_Fault(grid, texts, separator); }

    Text_Table texts;
    Grid_Data grid;
};

// Every case is placed in row 3 under two valid rows and checked with both separators, so each
// message names row 3. Length must be 1 to 4 and Position 0 to 1437 as plain integers; blank or
// padded text fails. Start Bit is required only when Type is exactly Digital (Bit), case included.
// A factor of None is matched trimmed and in any case; any other factor must be a number with one
// decimal mark, so 1.000,5 fails. Length is checked before Position, and only rows whose Enable
// trims to Y are checked.
TEST_F(IEC61850_Table_Test, EachRuleOverItsBoundsWithItsMessage)
{
    struct Case {
        const char* what;
        Variable v;
        std::string message;   // empty: passes
    };
    // Copies the default Variable and lets the lambda change it, so each case names only its
    // difference.
    auto with = [](auto change) {
        Variable v;
        change(v);
        return v;
    };
    const std::string row = "Error row 3";
    const Case cases[] = {
        {"valid", Variable{}, ""},
        {"length 1", with([](Variable& v) { v.length = "1"; }), ""},
        {"length 0", with([](Variable& v) { v.length = "0"; }), row + "!! Length must be between 1 and 4"},
        {"length 5", with([](Variable& v) { v.length = "5"; }), row + "!! Length must be between 1 and 4"},
        {"length blank", with([](Variable& v) { v.length = ""; }), row + "!! Length must be between 1 and 4"},
        {"length with blank", with([](Variable& v) { v.length = " 2"; }), row + "!! Length must be between 1 and 4"},
        {"position 1437", with([](Variable& v) { v.position = "1437"; }), ""},
        {"position 1438", with([](Variable& v) { v.position = "1438"; }),
         row + "!! Position must be between 0 and 1437"},
        {"position -1", with([](Variable& v) { v.position = "-1"; }), row + "!! Position must be between 0 and 1437"},
        {"position blank", with([](Variable& v) { v.position = ""; }), row + "!! Position must be between 0 and 1437"},
        {"bit without start bit", with([](Variable& v) { v.type = "Digital (Bit)"; }),
         row + "!! Start Bit must be Selected "},
        {"bit with blank start bit", with([](Variable& v) { v.type = "Digital (Bit)"; v.start_bit = " "; }),
         row + "!! Start Bit must be Selected "},
        {"bit, length 2", with([](Variable& v) { v.type = "Digital (Bit)"; v.start_bit = "7"; v.length = "2"; }), ""},
        {"other case is no bit", with([](Variable& v) { v.type = "DIGITAL (BIT)"; }), ""},
        {"float without start bit", with([](Variable& v) { v.type = "Float"; }), ""},
        {"blank type", with([](Variable& v) { v.type = ""; }), ""},
        {"no conversion", with([](Variable& v) { v.conversion = " "; }), row + "!! Conversion must be Selected "},
        {"bit, no conversion", with([](Variable& v) { v.type = "Digital (Bit)"; v.start_bit = "0"; v.conversion = ""; }),
         row + "!! Conversion must be Selected "},
        {"factor none", with([](Variable& v) { v.factor = " nOnE "; }), ""},
        {"factor 0,5", with([](Variable& v) { v.factor = "0,5"; }), ""},
        {"factor 0.5", with([](Variable& v) { v.factor = "0.5"; }), ""},
        {"factor 1.000,5", with([](Variable& v) { v.factor = "1.000,5"; }), row + "!! Molt. Factor must be a valid Float"},
        {"factor abc", with([](Variable& v) { v.factor = "abc"; }), row + "!! Molt. Factor must be a valid Float"},
        {"factor blank", with([](Variable& v) { v.factor = ""; }), row + "!! Molt. Factor must be a valid Float"},
        {"length before position", with([](Variable& v) { v.length = "9"; v.position = "x"; }),
         row + "!! Length must be between 1 and 4"},
        {"disabled row unchecked", with([](Variable& v) { v.enable = "N"; v.length = "x"; v.position = "9999"; }), ""},
        {"empty Enable unchecked", with([](Variable& v) { v.enable = ""; v.length = "x"; }), ""},
        {"Enable with blanks", with([](Variable& v) { v.enable = " Y "; v.length = "x"; }),
         row + "!! Length must be between 1 and 4"},
    };
    // Init_Rows before each run clears whatever the previous case left in rows 1 to 3.
    for (const Case& c : cases) {
        for (char separator : {',', '.'}) {
            grid.Init_Rows();
            Set_Variable(grid, 1, Variable{});
            Set_Variable(grid, 2, Variable{});
            Set_Variable(grid, 3, c.v);
            EXPECT_EQ(Fault(separator).value_or(""), c.message) << c.what << " with " << separator;
        }
    }
}

// IEC61850_Variables_Fault_At gives the cell to select along with the fault: the column of the
// rule that failed, in row 2 here. Its message is the same one the text-only check returns.
TEST_F(IEC61850_Table_Test, EachFaultPointsAtTheRowAndColumnOfItsRule)
{
    const std::pair<void (*)(Variable&), int> cases[] = {
        {[](Variable& v) { v.length = "0"; }, IEC_Col_Length},
        {[](Variable& v) { v.position = "1438"; }, IEC_Col_Position},
        {[](Variable& v) { v.type = "Digital (Bit)"; }, IEC_Col_Start_Bit},
        {[](Variable& v) { v.conversion = ""; }, IEC_Col_Conversion},
        {[](Variable& v) { v.factor = "abc"; }, IEC_Col_Molt_Factor},
    };
    for (const auto& [change, column] : cases) {
        Variable bad;
        change(bad);
        grid.Init_Rows();
        Set_Variable(grid, 1, Variable{});
        Set_Variable(grid, 2, bad);
        std::optional<Grid_Fault> fault = IEC61850_Variables_Fault_At(grid, texts, ',');
        ASSERT_TRUE(fault.has_value()) << column;
        EXPECT_EQ(fault->Cell, (Grid_Cell{column, 2}));
        EXPECT_EQ(fault->Message, Fault().value_or(""));
    }
}

// Checking ends at the first row whose Name is blank, so row 3's bad Length is hidden behind the
// empty row 2. Once row 2 is named it is checked with its fresh cells, and its empty Length fails
// before anything else.
TEST_F(IEC61850_Table_Test, RowsBelowABlankNameAreNotChecked)
{
    Variable bad;
    bad.length = "0";
    Set_Variable(grid, 1, Variable{});
    Set_Variable(grid, 3, bad);
    EXPECT_FALSE(Fault().has_value());
    grid.Set_Cell(IEC_Col_Name, 2, "now used");
    EXPECT_EQ(Fault().value_or(""), "Error row 2!! Length must be between 1 and 4");   // a fresh row: Length empty
}

// With every row named, the walk reaches the last of the IEC61850_Variable_Rows rows. The message
// counts rows from 1, so it names row 50.
TEST_F(IEC61850_Table_Test, FaultsAreCountedInTheRowNumberOf50)
{
    for (int r = 1; r <= IEC61850_Variable_Rows; ++r)
        Set_Variable(grid, r, Variable{});
    Variable bad;
    bad.position = "1438";
    Set_Variable(grid, 50, bad);
    EXPECT_EQ(Fault().value_or(""), "Error row 50!! Position must be between 0 and 1437");
}

// Row 2 was only named, so its other cells are as Init_Rows left them: Enable Y and the rest
// empty. Row 3 has no Name, so writing ends there and row 4 is dropped. The factor is written as
// typed, comma included, and > stays unescaped in attributes.
TEST_F(IEC61850_Table_Test, WritesTheTwelveAttributesInOrder)
{
    Variable v;
    v.name = " Temp & <1> ";
    v.factor = "0,25";
    v.mnemonic = "room";
    Set_Variable(grid, 1, v);
    grid.Set_Cell(IEC_Col_Name, 2, "fresh");   // an inserted row: Read Only, Swap, Swap Word empty
    grid.Set_Cell(IEC_Col_Name, 4, "beyond the blank row");
    pugi::xml_document doc;
    Write_IEC61850_Variables(doc, grid);
    EXPECT_EQ(Xml_To_String(doc),
              "<IEC61850_Variables>"
              "<row Enable=\"Y\" Name=\" Temp &amp; &lt;1> \" Type=\"Int\" Length=\"4\" ReadOnly=\"N\" Position=\"0\" "
              "StartBit=\"\" Conversion=\"None\" MultiplicationFactor=\"0,25\" Swap=\"N\" SwapWord=\"N\" "
              "Mnemonic=\"room\"/>"
              "<row Enable=\"Y\" Name=\"fresh\" Type=\"\" Length=\"\" ReadOnly=\"\" Position=\"\" StartBit=\"\" "
              "Conversion=\"\" MultiplicationFactor=\"\" Swap=\"\" SwapWord=\"\" Mnemonic=\"\"/>"
              "</IEC61850_Variables><!--SW_VERSION = 1.003-->");
}

// Rows the file does not reach end up as fresh rows, so row 5's old Name is gone. A missing
// attribute gets a default only for Enable (Y) and for ReadOnly, Swap and SwapWord (N). Type,
// Length, Position, Conversion and the factor stay empty when missing, and an attribute that is
// present but empty stays empty. Values such as DIGITAL (BIT) or Odd are kept exactly as written.
TEST_F(IEC61850_Table_Test, LoadingFillsDefaultsOnlyWhereTheyAreDocumented)
{
    Temp_Folder folder;
    auto file = folder.Write("IEC61850_Variables.xml",
                             "<IEC61850_Variables><row Name=\"A\" Type=\"DIGITAL (BIT)\" Position=\"12\"/>"
                             "<row Enable=\"N\" Name=\"B\" ReadOnly=\"Y\" Swap=\"\" SwapWord=\"Y\" Conversion=\"Odd\"/>"
                             "</IEC61850_Variables><!--SW_VERSION = 1.003-->");
    grid.Set_Cell(IEC_Col_Name, 5, "left over from an earlier showing");
    Table_File_State file_state;
    Table_Load load = Load_IEC61850_Variables_File(file, grid, file_state);
    ASSERT_TRUE(load.ok());
    // Collects columns 1 to 12 of a row, the same span Set_Variable fills.
    auto row = [&](int r) {
        std::vector<std::string> cells;
        for (int c = 1; c < IEC_Column_Count; ++c)
            cells.push_back(grid.Cell(c, r));
        return cells;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(row(1), (V{"Y", "A", "DIGITAL (BIT)", "", "N", "12", "", "", "", "N", "N", ""}));
    EXPECT_EQ(row(2), (V{"N", "B", "", "", "Y", "", "", "Odd", "", "", "Y", ""}));
    EXPECT_EQ(row(3), (V{"Y", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(grid.Cell(IEC_Col_Name, 5), "");
}

TEST_F(IEC61850_Table_Test, FileRoundTripKeepsFiftyRowsAndDropsTheRest)
{
    // Fifty-two rows are written, two more than the grid holds.
    std::string text = "<IEC61850_Variables>";
    for (int r = 1; r <= 52; ++r)
        text += "<row Enable=\"Y\" Name=\"V" + std::to_string(r) +
                "\" Type=\"Float\" Length=\"4\" ReadOnly=\"N\" Position=\"" + std::to_string(r * 4) +
                "\" StartBit=\"\" Conversion=\"Int to Float\" MultiplicationFactor=\"1.5\" Swap=\"Y\" "
                "SwapWord=\"N\" Mnemonic=\"line1&#10;line2\"/>";
    text += "</IEC61850_Variables><!--SW_VERSION = 1.003-->";
    Temp_Folder folder;
    auto file = folder.Write("IEC61850_Variables.xml", text);
    Table_File_State file_state;
    ASSERT_TRUE(Load_IEC61850_Variables_File(file, grid, file_state).ok());
    EXPECT_EQ(grid.Cell(IEC_Col_Name, 50), "V50");
    // The &#10; reference reads back as a newline in the cell.
    EXPECT_EQ(grid.Cell(IEC_Col_Mnemonic, 1), "line1\nline2");
    pugi::xml_document doc;
    Write_IEC61850_Variables(doc, grid);
    // Writing back must give the file's bytes with rows V51 and V52 cut out. So the first fifty
    // rows, the LF reference and the trailing version comment must all round trip exactly.
    std::string expected = text;
    std::size_t row51 = expected.find("<row Enable=\"Y\" Name=\"V51\"");
    expected.erase(row51, expected.find("</IEC61850_Variables>") - row51);
    EXPECT_EQ(Xml_To_String(doc), expected);
}

TEST_F(IEC61850_Table_Test, BrokenFileLeavesBlankRowsAndAMessage)
{
    Temp_Folder folder;
    // The root and the row are never closed, so the file does not parse.
    auto file = folder.Write("IEC61850_Variables.xml", "<IEC61850_Variables><row Name=\"A\">");
    Table_File_State file_state;
    Table_Load load = Load_IEC61850_Variables_File(file, grid, file_state);
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.Message.find("IEC61850_Variables.xml: not readable: "), std::string::npos);
    // The grid is left as fresh rows, a blank Name with Enable Y, and the state is marked
    // Unreadable.
    EXPECT_EQ(grid.Cell(IEC_Col_Name, 1), "");
    EXPECT_EQ(grid.Cell(IEC_Col_Enable, 1), "Y");
    EXPECT_TRUE(file_state.Unreadable);
}

// A row past the fifty the grid shows is still XML to be checked: naming an
// attribute twice there refuses the file as a broken one.
TEST_F(IEC61850_Table_Test, ARepeatedAttributeBeyondTheShownRowsRefusesTheFile)
{
    std::string text = "<IEC61850_Variables>";
    for (int i = 0; i < IEC61850_Variable_Rows; ++i)
        text += "<row Enable=\"Y\" Name=\"V" + std::to_string(i) + "\"/>";
    // The repeated Name sits in the fifty-first row, which the grid never shows. The whole
    // document is still refused, the message gives the cause, and no row is filled, not even row
    // 1.
    text += "<row Name=\"X\" Name=\"Y\"/></IEC61850_Variables>";
    Temp_Folder folder;
    auto file = folder.Write("IEC61850_Variables.xml", text);
    Table_File_State file_state;
    Table_Load load = Load_IEC61850_Variables_File(file, grid, file_state);
    EXPECT_EQ(load.Xml.status, Xml_Load_Status::Not_Well_Formed);
    EXPECT_EQ(load.Message, file.string() + ": not readable: an attribute twice in <row>");
    EXPECT_EQ(grid.Cell(IEC_Col_Name, 1), "");
    EXPECT_TRUE(file_state.Unreadable);
}

} // namespace
