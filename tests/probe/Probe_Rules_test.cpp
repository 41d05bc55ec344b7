// Probe rules from grid rows: the read each Type gives on each page (a
// write rule reads its own target), the address read without octal, the
// data array place, the reasons a row is not asked, the rows a sweep
// takes, and the time-out the parameters give.
#include <gtest/gtest.h>

#include "localisation/Lang_Text.h"
#include "parameters/ParGen_Keys.h"
#include "probe/Probe_Rules.h"
#include "probe/Probe_Texts.h"

namespace {

// Fixture: default texts and a Modbus table whose rows Init_Rows prepares on both pages.
struct Probe_Rules : ::testing::Test {
    Text_Table texts;
    Modbus_Access_Table table;
    Probe_Rules()
    {
        Load_Default_Texts(texts);
        table.Init_Rows();
    }

    // Fills a whole row the way a user would type it: the IP has leading zeros, and Bit 3 and Swap
    // Y are set for every type, so the tests can see which types use them.
    void Set_Rule(Modbus_Page page, int row, const std::string& type, const std::string& ip = "192.168.001.010")
    {
        Grid_Data& grid = table.Grid(page);
        const Modbus_Page_Columns col = Page_Columns(page);
        const bool read = page == Modbus_Page::Read;
        grid.Set_Cell(Col_IP_Address, row, ip);
        grid.Set_Cell(Col_Port, row, "1502");
        grid.Set_Cell(Col_Slave_ID, row, "7");
        grid.Set_Cell(Col_Type, row, type);
        grid.Set_Cell(Col_Address, row, "100");
        grid.Set_Cell(Col_NPoint, row, "8");
        grid.Set_Cell(Col_PollTime, row, "1000");
        grid.Set_Cell(col.MaxError, row, "0");
        grid.Set_Cell(col.Position, row, "20");
        grid.Set_Cell(col.Bit, row, "3");
        // The Read and Write pages keep Swap in different columns; Swap_Word is never set here, so
        // it must come out false.
        grid.Set_Cell(read ? Read_Col_Swap : Write_Col_Swap, row, "Y");
        grid.Set_Cell(col.Mnemonic, row, "pump");
    }
};

}   // namespace

// Type text matches regardless of case and surrounding spaces; on the Write page a type maps to
// the matching read, and only the bit types take Start_Bit from the Bit cell.
TEST_F(Probe_Rules, EachTypeGivesItsReadAndAWriteRuleReadsItsTarget)
{
    struct Case {
        Modbus_Page page;
        const char* type;
        int function;
        int start_bit;
    } cases[] = {
        {Modbus_Page::Read, "Coil Status", Read_Coils, 3},
        {Modbus_Page::Read, "input status", Read_Discrete_Inputs, 3},
        {Modbus_Page::Read, " Holding Register ", Read_Holding_Registers, 0},
        {Modbus_Page::Read, "Input Register", Read_Input_Registers, 0},
        {Modbus_Page::Write, "Coil Status", Read_Coils, 3},
        {Modbus_Page::Write, "Holding Register", Read_Holding_Registers, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Set_Rule(c.page, 1, c.type);
        Probe_Rule rule = Probe_Rule_From_Row(c.page, table.Grid(c.page), 1, texts);
        EXPECT_EQ(rule.Fault, "");
        EXPECT_EQ(rule.Function, c.function);
        // The parts 001 and 010 are read as decimal 1 and 10, not as octal.
        EXPECT_EQ(rule.Ip, "192.168.1.10");
        EXPECT_EQ(rule.Port, 1502);
        EXPECT_EQ(rule.Slave_ID, 7);
        EXPECT_EQ(rule.Address, 100);
        EXPECT_EQ(rule.NPoint, 8);
        EXPECT_EQ(rule.Position, 20);
        EXPECT_EQ(rule.Start_Bit, c.start_bit);
        EXPECT_TRUE(rule.Swap);
        EXPECT_FALSE(rule.Swap_Word);
        EXPECT_EQ(rule.Mnemonic, "pump");
    }
}

TEST_F(Probe_Rules, RowsThatCannotBeAskedSayWhy)
{
    Set_Rule(Modbus_Page::Read, 1, "Holding Register", "192.168.1");
    // An address with three parts is a fault whose text places the row number between two texts.
    EXPECT_EQ(Probe_Rule_From_Row(Modbus_Page::Read, table.Read, 1, texts).Fault, texts[1338] + "1" + texts[1339]);
    // Input Register cannot be a write target, so the Write page rejects it as an unknown type.
    Set_Rule(Modbus_Page::Write, 2, "Input Register");   // not a write target
    EXPECT_EQ(Probe_Rule_From_Row(Modbus_Page::Write, table.Write, 2, texts).Fault, texts[Probe_Text::Type_Unknown]);
}

// Row 2 is switched off by Enable N, and row 5 lies below the blank row 4, so the sweep stops at
// row 4 and gives rows 1 and 3 in order.
TEST_F(Probe_Rules, ASweepTakesTheEnabledRowsDownToTheEndOfThePage)
{
    Set_Rule(Modbus_Page::Read, 1, "Holding Register");
    Set_Rule(Modbus_Page::Read, 2, "Coil Status");
    table.Read.Set_Cell(Col_Enable, 2, "N");
    Set_Rule(Modbus_Page::Read, 3, "Input Register");
    Set_Rule(Modbus_Page::Read, 5, "Input Register");   // below the blank row 4
    std::vector<Probe_Rule> rules = Enabled_Probe_Rules(Modbus_Page::Read, table.Read, texts);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].Row, 1);
    EXPECT_EQ(rules[1].Row, 3);
}

TEST(Probe_Timeout, TheParametersTimeOutWhenSetElseOneSecond)
{
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"250", 250}, {"100000", 100000}, {"0", 1000}, {"100001", 1000}, {"", 1000}, {"abc", 1000}};
    for (const Case& c : cases) {
        // Each case starts from the values used when there is no file, with only the time-out key
        // replaced.
        ParGen_Values values = ParGen_No_File_Values();
        values[ParGen_Index("Modbus_TCP_Master_TimeOut")] = c.text;
        EXPECT_EQ(Probe_Timeout_Ms(values), c.expected) << c.text;
    }
}
