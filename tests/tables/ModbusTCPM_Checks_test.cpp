// The checks of the Modbus access rules: the slave address test, every rule
// of a read and of a write rule over its bounds with its exact message, the
// last-byte rule with its worked examples, and the walk over both grids.
#include <gtest/gtest.h>

#include "localisation/Lang_Text.h"
#include "tables/ModbusTCPM_SetAccess_Checks.h"

namespace {

// Holds the default texts and an access table whose Read and Write grids start from Init_Rows.
// Each test fills only the rows it needs.
struct Modbus_Checks : ::testing::Test {
    Text_Table texts;
    Modbus_Access_Table table;
    Modbus_Checks()
    {
        Load_Default_Texts(texts);
        table.Init_Rows();
    }

    // A rule that passes every check: a holding-register rule at byte 0.
    void Set_Valid_Rule(Modbus_Page page, int row)
    {
        Grid_Data& grid = table.Grid(page);
        // The columns from Enable to PollTime have the same number on both pages. Max Error,
        // Position, Bit and Mnemonic differ, so Page_Columns gives their numbers for the page.
        const Modbus_Page_Columns col = Page_Columns(page);
        grid.Set_Cell(Col_Enable, row, "Y");
        grid.Set_Cell(Col_IP_Address, row, "192.168.1.10");
        grid.Set_Cell(Col_Port, row, "502");
        grid.Set_Cell(Col_Slave_ID, row, "1");
        grid.Set_Cell(Col_Type, row, "Holding Register");
        grid.Set_Cell(Col_Address, row, "0");
        grid.Set_Cell(Col_NPoint, row, "10");
        grid.Set_Cell(Col_PollTime, row, "1000");
        grid.Set_Cell(col.MaxError, row, "3");
        grid.Set_Cell(col.Position, row, "0");
        grid.Set_Cell(col.Bit, row, "");
        grid.Set_Cell(col.Mnemonic, row, "rule");
    }

    std::string Fault_Of(Modbus_Page page, int row = 1)
    {
        // Checks one row on its own, with Modbus_Data_Bytes as the byte limit. A pass becomes an
        // empty string, so it can be compared with an empty expected message.
        return Check_Modbus_Row(page, table.Grid(page), row, Modbus_Data_Bytes, texts).value_or("");
    }
};

// Check_IP_Address returns true when the text is wrong. Exactly four dot-separated parts of
// decimal digits, each 0 to 255, pass, leading zeros included. Empty parts, signs, blanks at
// either end, a fifth part and overlong digit runs all fail.
TEST(Modbus_Check_IP_Address, AcceptsFourDecimalPartsOnly)
{
    const std::pair<const char*, bool> cases[] = {   // text, is an error
        {"192.168.1.125", false}, {"192.168.001.010", false}, {"0.0.0.0", false}, {"255.255.255.255", false},
        {"", true}, {"192.168.1", true}, {"192.168.1.300", true}, {"1.2.3.4.5", true}, {"1..3.4", true},
        {"1.2.3.", true}, {"a.2.3.4", true}, {"256.1.1.1", true}, {"-1.2.3.4", true}, {" 1.2.3.4", true},
        {"1.2.3.4 ", true}, {"1.2.3.+4", true}, {"1.2.3.99999999999", true}, {"....", true}, {"1234", true},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(Check_IP_Address(text), error) << '"' << text << '"';
}

// The arguments are bit type, Position, NPoint and Start Bit. The examples agree with Position + 2
// * NPoint - 1 for registers and Position + (Start Bit + NPoint - 1) / 8 for bits. For instance,
// 1499 + (1 + 7) / 8 = 1500, and 0 + (2147483647 + 1) / 8 = 268435456, which needs arithmetic
// wider than int.
TEST(Modbus_Last_Byte, WorkedExamples)
{
    EXPECT_EQ(Last_Byte_Used(false, 1499, 1, ""), 1500);    // one register takes two bytes
    EXPECT_EQ(Last_Byte_Used(false, 1498, 1, ""), 1499);
    EXPECT_EQ(Last_Byte_Used(true, 1499, 8, "0"), 1499);    // eight coils from bit 0 fill one byte
    EXPECT_EQ(Last_Byte_Used(true, 1499, 8, "1"), 1500);    // from bit 1 they spill into the next
    EXPECT_EQ(Last_Byte_Used(true, 0, 2000, "x"), 249);     // a start bit that is no number counts 0
    EXPECT_EQ(Last_Byte_Used(true, 0, 2, "2147483647"), 268435456);   // no overflow
}

// A page, plus the cells to change in row 1 after Set_Valid_Rule, as column and text pairs.
struct Row_Case {
    Modbus_Page page;
    std::vector<std::pair<int, const char*>> cells;   // changes to the valid rule
};

// Each case starts from a cleared table with a valid rule in row 1 of its page, then overwrites
// the listed cells. The read page refuses only an empty Type. It allows 125 points for registers
// but 2000 for coil and input status, matching Type trimmed and in any case, and it needs Bit 0 to
// 7 only for those bit types. Numbers with blanks, such as a Port of " 502", fail, and a rule
// whose last byte passes 1499 gets the too-many-bytes message.
TEST_F(Modbus_Checks, EachRuleOverItsBoundsWithItsMessage)
{
    using P = Modbus_Page;
    const char* R = "Error row 1!! [Modbus Read] ";
    const char* W = "Error row 1!! [Modbus Write] ";
    auto read = [&](const char* tail) { return std::string(R) + tail; };
    auto write = [&](const char* tail) { return std::string(W) + tail; };
    const std::string ip_r = read("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)");
    const std::vector<std::pair<Row_Case, std::string>> cases = {
        {{P::Read, {}}, ""},
        {{P::Read, {{Col_IP_Address, "192.168.1"}}}, ip_r},
        {{P::Read, {{Col_IP_Address, "192.168.1.300"}}}, ip_r},
        {{P::Read, {{Col_Port, "65535"}}}, ""},
        {{P::Read, {{Col_Port, "65536"}}}, read("Port must be between 0 and 65535")},
        {{P::Read, {{Col_Port, " 502"}}}, read("Port must be between 0 and 65535")},
        {{P::Read, {{Col_Slave_ID, "0"}}}, read("Slave ID must be between 1 and 247")},
        {{P::Read, {{Col_Slave_ID, "247"}}}, ""},
        {{P::Read, {{Col_Slave_ID, "248"}}}, read("Slave ID must be between 1 and 247")},
        {{P::Read, {{Col_Type, ""}}},
         read("Type must be Coil Status or Input Status or Holding Register or Input Register")},
        {{P::Read, {{Col_Type, "  "}}}, ""},   // only an empty Type cell is refused
        {{P::Read, {{Col_Address, "65536"}}}, read("Address must be between 0 and 65535")},
        {{P::Read, {{Col_NPoint, "125"}}}, ""},
        {{P::Read, {{Col_NPoint, "126"}}}, read("NPoint must be between 1 and 125")},
        {{P::Read, {{Col_NPoint, "0"}}}, read("NPoint must be between 1 and 125")},
        {{P::Read, {{Col_Type, "Coil Status"}, {Read_Col_Bit, "0"}, {Col_NPoint, "2000"}}}, ""},
        {{P::Read, {{Col_Type, " input status "}, {Read_Col_Bit, "0"}, {Col_NPoint, "2001"}}},
         read("NPoint must be between 1 and 2000")},
        {{P::Read, {{Col_PollTime, "0"}}}, read("Poll Time must be between 1 and 100000000")},
        {{P::Read, {{Col_PollTime, "100000000"}}}, ""},
        {{P::Read, {{Col_PollTime, "100000001"}}}, read("Poll Time must be between 1 and 100000000")},
        {{P::Read, {{Read_Col_MaxError, "0"}}}, ""},
        {{P::Read, {{Read_Col_MaxError, "-1"}}}, read("Max Error must be between 0 and 100000000")},
        {{P::Read, {{Read_Col_Position, "1500"}}}, read("Position must be between 0 and 1499")},
        {{P::Read, {{Read_Col_Position, ""}}}, read("Position must be between 0 and 1499")},
        {{P::Read, {{Col_Type, "Input Register"}, {Read_Col_Position, "1499"}, {Col_NPoint, "1"}}},
         read("Too many bytes to save starting from the Position indicate")},
        {{P::Read, {{Col_Type, "Input Register"}, {Read_Col_Position, "1498"}, {Col_NPoint, "1"}}}, ""},
        {{P::Read, {{Col_Type, "Input Status"}, {Read_Col_Position, "1499"}, {Col_NPoint, "8"},
                    {Read_Col_Bit, "1"}}},
         read("Too many bytes to save starting from the Position indicate")},
        {{P::Read, {{Col_Type, "Input Status"}, {Read_Col_Position, "1499"}, {Col_NPoint, "8"},
                    {Read_Col_Bit, "0"}}}, ""},
        {{P::Read, {{Col_Type, "Coil Status"}, {Read_Col_Bit, ""}}}, read("Bit must be between 0 and 7")},
        {{P::Read, {{Read_Col_Bit, "9"}}}, ""},   // the Start Bit of a register rule is free

        {{P::Write, {}}, ""},
        {{P::Write, {{Col_IP_Address, ""}}},
         write("Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)")},
        {{P::Write, {{Col_Port, "x"}}}, write("Port must be between 0 and 65535")},
        {{P::Write, {{Col_Slave_ID, "248"}}}, write("Slave ID must be between 1 and 247")},
        {{P::Write, {{Col_Type, ""}}}, write("Type must be Coil Status or Holding Register")},
        {{P::Write, {{Col_Address, "-1"}}}, write("Address must be between 0 and 65535")},
        {{P::Write, {{Col_Type, "Coil Status"}, {Write_Col_Bit, "0"}, {Col_NPoint, "1968"}}}, ""},
        {{P::Write, {{Col_Type, "Coil Status"}, {Write_Col_Bit, "0"}, {Col_NPoint, "1969"}}},
         write("NPoint must be between 1 and 1968")},
        {{P::Write, {{Col_NPoint, "123"}}}, ""},
        {{P::Write, {{Col_NPoint, "124"}}}, write("NPoint must be between 1 and 123")},
        {{P::Write, {{Col_Type, "Input Status"}, {Col_NPoint, "124"}}},   // only coils are bits here
         write("NPoint must be between 1 and 123")},
        {{P::Write, {{Col_PollTime, "0"}}}, ""},
        {{P::Write, {{Col_PollTime, "-1"}}}, write("Poll Time must be between 0 and 100000000")},
        {{P::Write, {{Write_Col_MaxError, "100000001"}}}, write("Max Error must be between 0 and 100000000")},
        {{P::Write, {{Write_Col_Position, "1500"}}}, write("Position must be between 0 and 1499")},
        {{P::Write, {{Col_Type, "Coil Status"}, {Write_Col_Bit, ""}}}, write("Bit must be between 0 and 7")},
        {{P::Write, {{Write_Col_Position, "1499"}, {Col_NPoint, "1"}}},
         write("Too many bytes to read starting from the Position indicate")},
        {{P::Write, {{Col_Type, "COIL STATUS"}, {Write_Col_Position, "1499"}, {Col_NPoint, "8"},
                     {Write_Col_Bit, "0"}}}, ""},
        {{P::Write, {{Write_Col_OnChange, "?"}, {Write_Col_OnCMD, ""}, {Write_Col_Swap, "x"}}}, ""},
    };
    // On the write page the limits change: Poll Time may be 0, registers allow 123 points and
    // coils 1968, and an Input Status rule is held to the register limit. OnChange, OnCMD and Swap
    // are not checked. n only labels the failing case.
    int n = 0;
    for (const auto& [rule, fault] : cases) {
        table.Init_Rows();
        Set_Valid_Rule(rule.page, 1);
        for (const auto& [column, text] : rule.cells)
            table.Grid(rule.page).Set_Cell(column, 1, text);
        EXPECT_EQ(Fault_Of(rule.page), fault) << "case " << n;
        ++n;
    }
}

// Rows 1 and 2 of both pages start valid and only row 2 of one page is spoiled. So First_Fault
// must pass over good rows and, for write faults, over the whole read grid. It reports the page,
// the cell of the failing rule and the same text Check_Data gives. A Position of 1499 with the
// valid rule's ten registers runs past the last byte, and that fault points at Position.
TEST_F(Modbus_Checks, EachFaultPointsAtThePageRowAndColumnOfItsRule)
{
    using P = Modbus_Page;
    const std::vector<std::pair<Row_Case, int>> cases = {
        {{P::Read, {{Col_IP_Address, "1.2.3"}}}, Col_IP_Address},
        {{P::Read, {{Col_Port, "x"}}}, Col_Port},
        {{P::Read, {{Col_Slave_ID, "0"}}}, Col_Slave_ID},
        {{P::Read, {{Col_Type, ""}}}, Col_Type},
        {{P::Read, {{Col_Address, "-1"}}}, Col_Address},
        {{P::Read, {{Col_NPoint, "0"}}}, Col_NPoint},
        {{P::Read, {{Col_PollTime, "0"}}}, Col_PollTime},
        {{P::Read, {{Read_Col_MaxError, "-1"}}}, Read_Col_MaxError},
        {{P::Read, {{Read_Col_Position, "1500"}}}, Read_Col_Position},
        {{P::Read, {{Col_Type, "Coil Status"}, {Read_Col_Bit, ""}}}, Read_Col_Bit},
        {{P::Read, {{Read_Col_Position, "1499"}}}, Read_Col_Position},   // too many bytes from there
        {{P::Write, {{Write_Col_MaxError, "-1"}}}, Write_Col_MaxError},
        {{P::Write, {{Write_Col_Position, "1500"}}}, Write_Col_Position},
        {{P::Write, {{Col_Type, "Coil Status"}, {Write_Col_Bit, ""}}}, Write_Col_Bit},
    };
    for (const auto& [rule, column] : cases) {
        table.Init_Rows();
        for (P page : {P::Read, P::Write})
            for (int row : {1, 2})
                Set_Valid_Rule(page, row);
        for (const auto& [changed, text] : rule.cells)
            table.Grid(rule.page).Set_Cell(changed, 2, text);
        std::optional<Modbus_Fault> fault = table.First_Fault(texts);
        ASSERT_TRUE(fault.has_value()) << column;
        EXPECT_EQ(fault->Page, rule.page) << column;
        EXPECT_EQ(fault->Cell, (Grid_Cell{column, 2}));
        EXPECT_EQ(fault->Message, table.Check_Data(texts).value_or(""));
    }
}

// The row number is written in plain decimal with no padding, whatever its size.
TEST_F(Modbus_Checks, MessageNamesTheRowInDecimal)
{
    for (int row : {1, 3, 512}) {
        Set_Valid_Rule(Modbus_Page::Read, row);
        table.Read.Set_Cell(Col_Slave_ID, row, "0");
        EXPECT_EQ(Fault_Of(Modbus_Page::Read, row),
                  "Error row " + std::to_string(row) + "!! [Modbus Read] Slave ID must be between 1 and 247");
    }
}

// Read rows are walked before write rows. Within a grid, only rows whose Enable trims to exactly Y
// are checked. The first row whose IP Address is blank after trimming ends that grid, whether it
// is enabled or not.
TEST_F(Modbus_Checks, TheTableWalksEnabledRowsToTheFirstBlankAddressReadGridFirst)
{
    EXPECT_EQ(table.Check_Data(texts), std::nullopt);   // a blank table passes

    Set_Valid_Rule(Modbus_Page::Read, 1);
    Set_Valid_Rule(Modbus_Page::Read, 2);
    table.Read.Set_Cell(Col_Enable, 2, "N");                 // disabled: its faults do not count
    table.Read.Set_Cell(Col_IP_Address, 2, "not an address");
    table.Read.Set_Cell(Col_Enable, 3, "Y");
    table.Read.Set_Cell(Col_IP_Address, 3, "  ");            // end of the table
    Set_Valid_Rule(Modbus_Page::Read, 4);
    table.Read.Set_Cell(Col_Port, 4, "-5");                  // below the end: never checked
    EXPECT_EQ(table.Check_Data(texts), std::nullopt);

    table.Read.Set_Cell(Col_Enable, 2, " Y ");               // enabled after trimming
    // The write grid's bad Port is not reported while the read grid still has a fault, because the
    // read grid is checked first.
    Set_Valid_Rule(Modbus_Page::Write, 1);
    table.Write.Set_Cell(Col_Port, 1, "70000");
    EXPECT_EQ(table.Check_Data(texts).value_or(""),
              "Error row 2!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)");

    table.Read.Set_Cell(Col_Enable, 2, "y");                 // only "Y" enables
    // With read row 2 switched off again, the read grid passes and the write grid's fault comes
    // out.
    EXPECT_EQ(table.Check_Data(texts).value_or(""),
              "Error row 1!! [Modbus Write] Port must be between 0 and 65535");
}

// Only the row number and the bound 125 come from the code. The rest of the message, including the
// page tag of the default wording, comes from the two replaced text entries.
TEST_F(Modbus_Checks, MessagesFollowTheLanguage)
{
    texts.Set(1338, "Fehler Zeile ");
    texts.Set(1344, "!! NPoint 1 bis ");
    Set_Valid_Rule(Modbus_Page::Read, 1);
    table.Read.Set_Cell(Col_NPoint, 1, "126");
    EXPECT_EQ(Fault_Of(Modbus_Page::Read), "Fehler Zeile 1!! NPoint 1 bis 125");
}

}   // namespace
