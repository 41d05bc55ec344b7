// ModbusTCPM_SetAccess.xml: the exact bytes written, round trips of full
// tables, the defaults of missing attributes, and the files whose reading
// stops early (a missing section or required attribute) or fails.
#include <gtest/gtest.h>

#include "support/Temp_Folder.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

// The exact text a save of a table with no filled rows must produce: both sections present but
// empty, then the SW_VERSION comment after the root element.
const char* Empty_File = "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read/><Modbus_Write/>"
                         "</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.003-->";

// A Read row that carries every attribute the Read grid saves, with Mnemonic "m" so tests can
// count the rows read by looking for "m". The extra text lands just before " />", so a test can
// add a repeated or unknown attribute to an otherwise complete row.
std::string Read_Row_Xml(const std::string& extra_attributes = "")
{
    return "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" "
           "Address=\"7\" NPoint=\"2\" PollTime=\"100\" MaxError=\"0\" Position=\"4\" Bit=\"\" Swap=\"N\" "
           "SwapWord=\"Y\" Index_Topic=\"-1\" Mnemonic=\"m\"" + extra_attributes + " />";
}

// Each test gets a new temporary folder and a table whose rows are set up in the constructor.
// file_state is shared by Load_Text and Saved_Text, so an Unreadable flag that a load sets is
// still there for the next save.
struct Modbus_File : ::testing::Test {
    Temp_Folder folder;
    std::filesystem::path file = folder / "ModbusTCPM_SetAccess.xml";
    Modbus_Access_Table table;
    Table_File_State file_state;
    Modbus_File() { table.Init_Rows(); }

    // Writes the text, clears the grids, then loads. Because Init_Rows runs before every load,
    // cells left by an earlier load in the same test cannot pass for cells this file supplied,
    // which the looped cases rely on.
    Modbus_Load Load_Text(const std::string& text)
    {
        folder.Write("ModbusTCPM_SetAccess.xml", text);
        table.Init_Rows();
        return Load_ModbusTCPM_SetAccess(table, file, file_state);
    }
    std::string Saved_Text()
    {
        // EXPECT rather than ASSERT, so a failed save still lets the test read and compare
        // whatever is on disk.
        EXPECT_TRUE(Save_ModbusTCPM_SetAccess(table, file, file_state).ok());
        return Temp_Folder::Read(file);
    }
    // Every cell of both grids, for comparing whole tables.
    std::vector<std::string> All_Cells() const
    {
        std::vector<std::string> cells;
        // Read grid first, then Write; rows from 1 to Row_Count and columns from 0. Two vectors
        // are equal only when every cell matches in this order.
        for (const Grid_Data* grid : {&table.Read, &table.Write})
            for (int r = 1; r <= grid->Row_Count(); ++r)
                for (int c = 0; c < grid->Column_Count(); ++c)
                    cells.push_back(grid->Cell(c, r));
        return cells;
    }
};

TEST_F(Modbus_File, EmptyTableWritesBothSections)
{
    // An empty table still writes both sections, as self-closing elements.
    EXPECT_EQ(Saved_Text(), Empty_File);
}

TEST_F(Modbus_File, RowsCarryTheirAttributesInOrderWithCellTextsExactly)
{
    // Each vector is indexed by column number. Entry 0 is never used because the loops start at
    // column 1. Read entry 14 is the topic column: it is set empty and is saved as
    // Index_Topic="-1" whatever it holds.
    const std::vector<std::string> read = {"", "N", "1.2.3.4", " 502", "1", "Coil Status", "0", "8", "10", "0",
                                           "3", "5", "", "Y", "", "a \"b\" <c> & d"};
    // The Write grid has no topic column. OnChange and OnCMD sit between PollTime and MaxError, as
    // the expected text shows.
    const std::vector<std::string> write = {"", "Y", "bad ip", "1", "2", "Holding Register", "3", "4", "0",
                                            "Y", "", "6", "7", "", "N", "", "w"};
    for (int c = 1; c < Modbus_Read_Columns; ++c)
        table.Read.Set_Cell(c, 1, read[static_cast<std::size_t>(c)]);
    for (int c = 1; c < Modbus_Write_Columns; ++c)
        table.Write.Set_Cell(c, 1, write[static_cast<std::size_t>(c)]);
    // Cell texts go out exactly as they are. " 502" keeps its leading space and "bad ip" is not
    // rejected. In the Mnemonic, quote, < and & are escaped, while > stays as typed.
    EXPECT_EQ(Saved_Text(),
              "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
              "<row Enable=\"N\" IP_Address=\"1.2.3.4\" Port=\" 502\" Slave_ID=\"1\" Type=\"Coil Status\" "
              "Address=\"0\" NPoint=\"8\" PollTime=\"10\" MaxError=\"0\" Position=\"3\" Bit=\"5\" Swap=\"\" "
              "SwapWord=\"Y\" Index_Topic=\"-1\" Mnemonic=\"a &quot;b&quot; &lt;c> &amp; d\"/>"
              "</Modbus_Read><Modbus_Write>"
              "<row Enable=\"Y\" IP_Address=\"bad ip\" Port=\"1\" Slave_ID=\"2\" Type=\"Holding Register\" "
              "Address=\"3\" NPoint=\"4\" PollTime=\"0\" OnChange=\"Y\" OnCMD=\"\" MaxError=\"6\" Position=\"7\" "
              "Bit=\"\" Swap=\"N\" SwapWord=\"\" Mnemonic=\"w\"/>"
              "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.003-->");
}

TEST_F(Modbus_File, SavingStopsAtTheFirstBlankAddress)
{
    // Row 2's address holds only a space and a tab. It counts as blank, so row 3 is not saved even
    // though it is filled.
    table.Read.Set_Cell(Col_IP_Address, 1, "1.1.1.1");
    table.Read.Set_Cell(Col_IP_Address, 2, " \t");
    table.Read.Set_Cell(Col_IP_Address, 3, "3.3.3.3");
    // Each grid ends at its own first blank address, independently of the other grid.
    table.Write.Set_Cell(Col_IP_Address, 2, "2.2.2.2");   // row 1 is blank: nothing of the Write grid
    std::string text = Saved_Text();
    EXPECT_NE(text.find("1.1.1.1"), std::string::npos);
    EXPECT_EQ(text.find("3.3.3.3"), std::string::npos);
    EXPECT_NE(text.find("<Modbus_Write/>"), std::string::npos);
}

TEST_F(Modbus_File, FullTablesComeBackUnchanged)
{
    // Every cell of both grids gets a distinct value, except the Read topic column, which a load
    // always empties. Addresses become 10.0.0.(r mod 256). Other cells hold r*100+c followed by a
    // space, a two-byte non-ASCII sequence and a newline; row 3, column 5 for example starts "305
    // ".
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write}) {
        Grid_Data& grid = table.Grid(page);
        for (int r = 1; r <= Modbus_Rows; ++r)
            for (int c = 1; c < grid.Column_Count(); ++c)
                if (!(page == Modbus_Page::Read && c == Read_Col_Topic))
                    grid.Set_Cell(c, r, c == Col_IP_Address ? "10.0.0." + std::to_string(r % 256)
                                                            : std::to_string(r * 100 + c) + " \xC3\xA9\n");
    }
    // The snapshot is taken before saving, then the grids are cleared and reloaded from that file.
    const std::vector<std::string> before = All_Cells();
    const std::string first = Saved_Text();
    table.Init_Rows();
    Modbus_Load load = Load_ModbusTCPM_SetAccess(table, file, file_state);
    // A complete file reports Found and Readable and leaves Message empty.
    EXPECT_TRUE(load.Found && load.Readable && load.Message.empty());
    // Every cell must come back unchanged, and the second save must be byte for byte the same as
    // the first.
    EXPECT_EQ(All_Cells(), before);
    EXPECT_EQ(Saved_Text(), first);
}

TEST_F(Modbus_File, MissingOptionalAttributesTakeTheirDefaults)
{
    // The Read row lacks Swap, SwapWord and Index_Topic, and gives Enable last. The Write row
    // lacks Enable, OnCMD, Swap and SwapWord, and has OnChange present but empty. The root is
    // named T, and the load still succeeds.
    Modbus_Load load = Load_Text(
        "<T><Modbus_Read><row IP_Address=\"a\" Port=\"b\" Slave_ID=\"c\" Type=\"d\" Address=\"e\" NPoint=\"f\" "
        "PollTime=\"g\" MaxError=\"h\" Position=\"i\" Bit=\"j\" Mnemonic=\"k\" Enable=\"N\" /></Modbus_Read>"
        "<Modbus_Write><row IP_Address=\"a\" Port=\"b\" Slave_ID=\"c\" Type=\"d\" Address=\"e\" NPoint=\"f\" "
        "PollTime=\"g\" OnChange=\"\" MaxError=\"h\" Position=\"i\" Bit=\"j\" Mnemonic=\"k\" /></Modbus_Write></T>");
    EXPECT_TRUE(load.Readable);
    EXPECT_TRUE(load.Message.empty());
    EXPECT_EQ(table.Read.Cell(Col_Enable, 1), "N");   // attribute order in the file does not matter
    EXPECT_EQ(table.Read.Cell(Read_Col_Swap, 1), "N");
    EXPECT_EQ(table.Read.Cell(Read_Col_SwapWord, 1), "N");
    EXPECT_EQ(table.Read.Cell(Read_Col_Topic, 1), "");
    EXPECT_EQ(table.Read.Cell(Read_Col_Mnemonic, 1), "k");
    EXPECT_EQ(table.Write.Cell(Col_Enable, 1), "Y");
    // An attribute that is present but empty stays empty; only a missing attribute takes a
    // default.
    EXPECT_EQ(table.Write.Cell(Write_Col_OnChange, 1), "");
    // The defaults seen here are "N" for OnCMD, Swap and SwapWord, "Y" for Enable, and an empty
    // topic.
    EXPECT_EQ(table.Write.Cell(Write_Col_OnCMD, 1), "N");
    EXPECT_EQ(table.Write.Cell(Write_Col_Swap, 1), "N");
    EXPECT_EQ(table.Write.Cell(Write_Col_SwapWord, 1), "N");
    EXPECT_EQ(table.Write.Cell(Write_Col_Mnemonic, 1), "k");
}

TEST_F(Modbus_File, TopicIndexComesBackAsAnEmptyTopicAndIsSavedAsMinusOne)
{
    // The row's Index_Topic "-1" is replaced by "3". Each call of Read_Row_Xml returns the same
    // text, so the position found in one call is valid for the other.
    Load_Text("<T><Modbus_Read>" + Read_Row_Xml().replace(Read_Row_Xml().find("\"-1\""), 4, "\"3\"")
              + "</Modbus_Read><Modbus_Write /></T>");
    // The topic cell is left empty after the load, and the save writes -1 anyway.
    EXPECT_EQ(table.Read.Cell(Read_Col_Topic, 1), "");
    EXPECT_NE(Saved_Text().find("Index_Topic=\"-1\""), std::string::npos);

    // Topic indexes count from 0. An index past the end, or -1, gives an empty name. The name
    // lookup is case-sensitive and returns -1 when it finds nothing.
    table.Topics.List_Publish_Topic = {"alpha", "beta"};
    EXPECT_EQ(table.Topics.Get_Topic_From_Index(1), "beta");
    EXPECT_EQ(table.Topics.Get_Topic_From_Index(2), "");
    EXPECT_EQ(table.Topics.Get_Topic_From_Index(-1), "");
    EXPECT_EQ(table.Topics.Get_Index_From_Topic("beta"), 1);
    EXPECT_EQ(table.Topics.Get_Index_From_Topic("Beta"), -1);
}

// One file text, together with what the grids must hold after loading it and the reason the load
// must report. An empty reason means the file is readable.
struct Stop_Case {
    const char* name;
    std::string text;
    int read_rows;           // rows of the Read grid that hold the file's rule
    bool write_row;          // the Write grid's row 1 holds the file's rule
    const char* reason;
};

TEST_F(Modbus_File, ReadingStopsAtAMissingSectionOrRequiredAttributeKeepingWhatWasRead)
{
    const std::string row = Read_Row_Xml();
    const std::string no_port = "<row Enable=\"N\" IP_Address=\"9.9.9.9\" Slave_ID=\"1\" Type=\"x\" Address=\"0\" "
                                "NPoint=\"1\" PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"\" Mnemonic=\"\" />";
    const std::string write = "<Modbus_Write><row Enable=\"Y\" IP_Address=\"8.8.8.8\" Port=\"1\" Slave_ID=\"1\" "
                              "Type=\"Coil Status\" Address=\"0\" NPoint=\"1\" PollTime=\"0\" OnChange=\"N\" "
                              "MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"w\" /></Modbus_Write>";
    // In every stopped case, rows before the gap stay and nothing after it is read. A missing Read
    // section loses the Write section too, and a bad Read row 2 leaves the Write row unread.
    const Stop_Case cases[] = {
        {"complete", "<T><Modbus_Read>" + row + row + "</Modbus_Read>" + write + "</T>", 2, true, ""},
        {"no read section", "<T>" + write + "</T>", 0, false, "the element Modbus_Read is missing"},
        {"no write section", "<T><Modbus_Read>" + row + "</Modbus_Read></T>", 1, false,
         "the element Modbus_Write is missing"},
        {"read row 2 lacks Port", "<T><Modbus_Read>" + row + no_port + row + "</Modbus_Read>" + write + "</T>", 1,
         false, "row 2 of Modbus_Read lacks the attribute Port"},
        {"write row lacks OnChange", "<T><Modbus_Read>" + row + "</Modbus_Read><Modbus_Write><row IP_Address=\"1\""
         " Port=\"1\" Slave_ID=\"1\" Type=\"1\" Address=\"1\" NPoint=\"1\" PollTime=\"1\" /></Modbus_Write></T>",
         1, false, "row 1 of Modbus_Write lacks the attribute OnChange"},
        {"declaration first", "<?xml version=\"1.0\"?><T><Modbus_Read>" + row + "</Modbus_Read>" + write + "</T>",
         0, false, "the element Modbus_Read is missing"},
    };
    for (const Stop_Case& c : cases) {
        // file_state is reset for each case, so Unreadable reflects only this load.
        file_state = {};
        Modbus_Load load = Load_Text(c.text);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(load.Found);
        EXPECT_EQ(load.Readable, std::string(c.reason).empty());
        EXPECT_EQ(load.Reason, c.reason);
        // The message is the path, then ": not readable: ", then the reason, and it is empty when
        // the file is readable.
        EXPECT_EQ(load.Message, load.Readable ? "" : file.string() + ": not readable: " + c.reason);
        EXPECT_EQ(file_state.Unreadable, !load.Readable);
        // Rows 1 to 3 hold "m" up to read_rows and are blank past it.
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(table.Read.Cell(Read_Col_Mnemonic, r), r <= c.read_rows ? "m" : "") << r;
        EXPECT_EQ(table.Write.Cell(Write_Col_Mnemonic, 1), c.write_row ? "w" : "");
    }
    // The row that stopped the reading keeps the cells read before the gap.
    Load_Text(cases[3].text);
    // Inside the stopped row, cells whose columns come before Port (Enable, IP_Address) are
    // filled. Slave_ID, which comes after Port in column order, stays blank even though the file
    // gives it.
    EXPECT_EQ(table.Read.Cell(Col_IP_Address, 2), "9.9.9.9");
    EXPECT_EQ(table.Read.Cell(Col_Enable, 2), "N");
    EXPECT_EQ(table.Read.Cell(Col_Slave_ID, 2), "");
}

TEST_F(Modbus_File, AFileThatStoppedEarlyIsKeptAsBakBeforeTheFirstSave)
{
    // A file with no Write section stops early and marks the state Unreadable.
    const std::string text = "<T><Modbus_Read>" + Read_Row_Xml() + "</Modbus_Read></T>";
    Load_Text(text);
    ASSERT_TRUE(file_state.Unreadable);
    // The first save writes a complete file, with both sections.
    EXPECT_EQ(Saved_Text().find("<Modbus_Write/>") != std::string::npos, true);
    // The same save keeps the earlier text as NAME.bak and then clears Unreadable.
    EXPECT_EQ(Temp_Folder::Read(folder / "ModbusTCPM_SetAccess.xml.bak"), text);
    EXPECT_FALSE(file_state.Unreadable);
}

TEST_F(Modbus_File, MissingAndMalformedFiles)
{
    table.Init_Rows();
    // No file at all is not an error: Found is false, Readable is true and there is no message.
    Modbus_Load missing = Load_ModbusTCPM_SetAccess(table, file, file_state);
    EXPECT_FALSE(missing.Found);
    EXPECT_TRUE(missing.Readable);
    EXPECT_TRUE(missing.Message.empty());
    // Every row stays blank but enabled, down to the last one, row 512.
    EXPECT_EQ(table.Read.Cell(Col_Enable, 512), "Y");   // blank rows, every one enabled
    EXPECT_EQ(table.Write.Cell(Col_Enable, 1), "Y");

    // The closing tag is cut short, so the text is not well-formed XML.
    Modbus_Load broken = Load_Text("<T><Modbus_Read>" + Read_Row_Xml() + "</Modbus_Read");
    EXPECT_TRUE(broken.Found);
    EXPECT_FALSE(broken.Readable);
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the given prefix.
    EXPECT_EQ(broken.Message.rfind(file.string() + ": not readable: ", 0), 0u) << broken.Message;
    // Unlike a file that stops early, a malformed file leaves nothing of its rows in the grid.
    EXPECT_EQ(table.Read.Cell(Read_Col_Mnemonic, 1), "");
}

// A row naming an attribute twice makes the file not XML wherever it lies:
// in a row read, past the grid's rows, after a row that stops the reading,
// in the section a missing one keeps from being read, under a name of no
// column. Each reads as a malformed file does: blank grids, the box,
// NAME.bak before the first save over it.
TEST_F(Modbus_File, ARepeatedAttributeInAnyRowReadsAsAMalformedFile)
{
    // twice repeats Port, which the row already carries.
    const std::string row = Read_Row_Xml(), twice = Read_Row_Xml(" Port=\"9\"");
    const std::string no_port = "<row IP_Address=\"9.9.9.9\" Slave_ID=\"1\" />";
    std::string full;
    // full fills every grid row, so a repeated attribute after it lies past the last row the grid
    // can hold.
    for (int i = 0; i < Modbus_Rows; ++i)
        full += row;
    const std::string write_twice = "<Modbus_Write>" + twice + "</Modbus_Write>";
    // In order, the repeated attribute sits in: a row that is read; a row past the grid; a row
    // after one that stops the reading; the Write section behind a stopped Read section; the Write
    // section alone; and an attribute name that matches no column.
    const std::string texts[] = {
        "<T><Modbus_Read>" + row + twice + "</Modbus_Read><Modbus_Write/></T>",
        "<T><Modbus_Read>" + full + twice + "</Modbus_Read><Modbus_Write/></T>",
        "<T><Modbus_Read>" + row + no_port + twice + "</Modbus_Read><Modbus_Write/></T>",
        "<T><Modbus_Read>" + row + no_port + "</Modbus_Read>" + write_twice + "</T>",
        "<T>" + write_twice + "</T>",
        "<T><Modbus_Read>" + Read_Row_Xml(" Note=\"a\" Note=\"b\"") + "</Modbus_Read><Modbus_Write/></T>",
    };
    for (const std::string& text : texts) {
        file_state = {};
        Modbus_Load load = Load_Text(text);
        EXPECT_TRUE(load.Found);
        EXPECT_FALSE(load.Readable);
        EXPECT_EQ(load.Reason, "an attribute twice in <row>") << text.substr(0, 200);
        EXPECT_EQ(load.Message, file.string() + ": not readable: an attribute twice in <row>");
        EXPECT_TRUE(file_state.Unreadable);
        // Neither the first row nor the partly read row 2 keeps any cell, so the whole file is
        // rejected before any row is taken.
        EXPECT_EQ(table.Read.Cell(Read_Col_Mnemonic, 1), "");
        EXPECT_EQ(table.Read.Cell(Col_IP_Address, 2), "");
    }
    // The last load left the state Unreadable, so this save keeps texts[5] as the .bak file.
    Saved_Text();
    EXPECT_EQ(Temp_Folder::Read(folder / "ModbusTCPM_SetAccess.xml.bak"), texts[5]);
}

TEST_F(Modbus_File, RowsBeyondTheFiveHundredTwelfthAreDropped)
{
    std::string rows;
    // Three rows more than the grid can hold.
    for (int i = 0; i < Modbus_Rows + 3; ++i)
        rows += Read_Row_Xml();
    Modbus_Load load = Load_Text("<T><Modbus_Read>" + rows + "</Modbus_Read><Modbus_Write /></T>");
    EXPECT_TRUE(load.Readable);
    // The last grid row is filled, and the rows beyond it are dropped without an error.
    EXPECT_EQ(table.Read.Cell(Read_Col_Mnemonic, Modbus_Rows), "m");
    std::string saved = Saved_Text();
    std::size_t count = 0;
    // Each match restarts the search one character later, counting every "<row " in the saved
    // text.
    for (std::size_t at = saved.find("<row "); at != std::string::npos; at = saved.find("<row ", at + 1))
        ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(Modbus_Rows));
}

}   // namespace
