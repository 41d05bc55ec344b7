// The table file conventions: the exact bytes written, reading by position
// with per-attribute defaults, required attributes, and the load and save
// steps around an unreadable or unwritable file.
#include <gtest/gtest.h>

#include "Kit_Grid.h"
#include "support/Temp_Folder.h"
#include "table_kit/Table_File.h"

namespace {

// Serialises a grid the way a table file is written: Begin_Table_Document makes the root named T,
// Append_Grid_Rows adds the rows, and key_column picks the cell whose emptiness ends the rows. The
// tests pass 2, the Name column of the data grid.
std::string Written(const Grid_Data& grid, int key_column)
{
    pugi::xml_document doc;
    Append_Grid_Rows(Begin_Table_Document(doc, "T"), grid, key_column);
    return Xml_To_String(doc);
}

// A parse failure is recorded with EXPECT rather than ASSERT, so a bad text still returns a
// document and the calling test goes on to its own checks.
pugi::xml_document Parsed(const std::string& text)
{
    pugi::xml_document doc;
    EXPECT_TRUE(Load_Xml_Text(doc, text).ok());
    return doc;
}

// Attributes follow column order and are named after the columns. &, < and " are escaped, and CR
// and LF become character references. Blanks at either end are kept, so nothing is trimmed on the
// way out.
TEST(Table_File, WritesTableThenCommentAndOneRowPerUsedRow)
{
    Grid_Data grid = Make_Data_Grid();
    Set_Row(grid, 1, {"Y", " a&<\"b ", "", "h", "line1\r\nline2"});
    Set_Row(grid, 2, {"", "second", "N", "", ""});
    // Row 3 has an empty Name, so writing ends there and row 4 never appears. Row 2 is still
    // written, because only the key column decides, not an empty Enable.
    Set_Row(grid, 4, {"Y", "below the blank row", "", "", ""});
    EXPECT_EQ(Written(grid, 2),
              "<T>"
              "<row Enable=\"Y\" Name=\" a&amp;&lt;&quot;b \" Flag=\"\" Hidden=\"h\" Mnemonic=\"line1&#13;&#10;line2\"/>"
              "<row Enable=\"\" Name=\"second\" Flag=\"N\" Hidden=\"\" Mnemonic=\"\"/>"
              "</T><!--SW_VERSION = 1.003-->");
    // With no used rows the root closes itself, and the version comment still follows the root
    // rather than sitting inside it.
    EXPECT_EQ(Written(Make_Data_Grid(), 2), "<T/><!--SW_VERSION = 1.003-->");
}

// Column 1 of the box grid is a check box: its checked state, not its text, becomes Y or N. Rows
// start checked, which is why row 1 writes Y.
TEST(Table_File, CheckBoxCellsAreWrittenAsYOrN)
{
    Grid_Data grid = Make_Box_Grid();
    grid.Set_Cell(2, 1, "c1");
    grid.Set_Cell(2, 2, "c2");
    grid.Set_Checked(1, 2, false);
    EXPECT_EQ(Written(grid, 2),
              "<T><row Enable=\"Y\" Certificate=\"c1\" Mnemonic=\"\"/>"
              "<row Enable=\"N\" Certificate=\"c2\" Mnemonic=\"\"/></T><!--SW_VERSION = 1.003-->");
}

// Tabs, blanks at either end, a lone LF, CR LF pairs and UTF-8 bytes must all survive writing and
// then reading. Every row up to Kit_Rows is compared, so the unused rows must also read back as
// they were made.
TEST(Table_File, RoundTripKeepsEveryCellExactly)
{
    Grid_Data grid = Make_Data_Grid();
    Set_Row(grid, 1, {" Y", "\tname ", "x", "h\n", "  "});
    Set_Row(grid, 2, {"N", "\xE2\x82\xAC uro", "Y", "", "a\r\n\r\nb"});
    pugi::xml_document doc = Parsed(Written(grid, 2));
    Grid_Data back = Make_Data_Grid();
    Read_Grid_Rows(First_Node(doc), back);
    for (int r = 1; r <= Kit_Rows; ++r)
        EXPECT_EQ(Row_Texts(back, r), Row_Texts(grid, r)) << r;
}

// Children of the first node are taken in order whatever their element name, and the comment
// counts as one, so row 3 gets nothing but defaults. A missing Enable becomes Y and a missing Flag
// N, while a missing Mnemonic leaves the cell as it was, as the kept text in row 1 shows. Reading
// ends once Kit_Rows rows are filled, without setting Stopped.
TEST(Table_File, ReadsByPositionWithDefaultsForMissingAttributes)
{
    pugi::xml_document doc = Parsed(
        "<Anything><row Name=\"a\"/><whatever Enable=\"N\" Flag=\"Y\" Name=\"b\" Mnemonic=\"m\"/>"
        "<!-- a comment is a child too --><row Name=\"d\"/><row Name=\"beyond\"/></Anything>");
    Grid_Data grid = Make_Data_Grid();
    grid.Set_Cell(5, 1, "kept");
    Grid_Read_Result read = Read_Grid_Rows(First_Node(doc), grid);
    EXPECT_FALSE(read.Stopped);
    EXPECT_EQ(read.Rows_Read, Kit_Rows);
    EXPECT_EQ(Row_Texts(grid, 1), (std::vector<std::string>{"Y", "a", "N", "", "kept"}));
    EXPECT_EQ(Row_Texts(grid, 2), (std::vector<std::string>{"N", "b", "Y", "", "m"}));
    EXPECT_EQ(Row_Texts(grid, 3), (std::vector<std::string>{"Y", "", "N", "", ""}));
    EXPECT_EQ(Row_Texts(grid, 4), (std::vector<std::string>{"Y", "d", "N", "", ""}));
}

TEST(Table_File, UnknownAttributesAreSkippedAndTheFirstOfANameCounts)
{
    // A file naming an attribute twice is not XML and never reaches the
    // rows; a document built in memory may still hold one twice.
    const char* text =
        "<T><row Extra=\"x\" Name=\"first\" Enable=\"N\" Name=\"second\" Mnemonic=\"m\" Flag=\"Y\"/>"
        "<row Enable=\"N\" Enable=\"Y\" Name=\"n\" Flagged=\"Y\" Mnemonic=\"a\" Mnemonic=\"b\" Hidde=\"h\"/></T>";
    // Load_Xml_Text refuses the repeated names, so pugixml's own load_string, which accepts them,
    // builds the document. Unknown names such as Extra, Flagged and Hidde are skipped, and the
    // first Name, Enable and Mnemonic of a row win. Row 2's Flag falls back to N because Flagged
    // is not Flag.
    pugi::xml_document doc;
    EXPECT_EQ(Load_Xml_Text(doc, text).status, Xml_Load_Status::Not_Well_Formed);
    ASSERT_TRUE(doc.load_string(text));
    Grid_Data grid = Make_Data_Grid();
    Read_Grid_Rows(First_Node(doc), grid);
    EXPECT_EQ(Row_Texts(grid, 1), (std::vector<std::string>{"N", "first", "Y", "", "m"}));
    EXPECT_EQ(Row_Texts(grid, 2), (std::vector<std::string>{"N", "n", "N", "", "a"}));
}

TEST(Table_File, FirstTopLevelNodeIsTheTableWhateverItIs)
{
    // A declaration first: it is taken as the table and holds no rows.
    pugi::xml_document doc = Parsed("<?xml version=\"1.0\"?><T><row Name=\"a\"/></T>");
    Grid_Data grid = Make_Data_Grid();
    // First_Node returns the declaration node, which has no children, so no row is read and the T
    // element after it is never reached.
    EXPECT_EQ(Read_Grid_Rows(First_Node(doc), grid).Rows_Read, 0);
    EXPECT_EQ(grid.Cell(2, 1), "");
}

// Only the exact text N clears a check box; lowercase n, 0 and a missing Enable all leave it
// checked.
TEST(Table_File, CheckBoxReadingUnchecksOnlyOnN)
{
    pugi::xml_document doc = Parsed(
        "<T><row Enable=\"N\"/><row Enable=\"n\"/><row Enable=\"0\"/><row Certificate=\"c\"/></T>");
    Grid_Data grid = Make_Box_Grid();
    Read_Grid_Rows(First_Node(doc), grid);
    EXPECT_FALSE(grid.Checked(1, 1));
    EXPECT_TRUE(grid.Checked(1, 2));
    EXPECT_TRUE(grid.Checked(1, 3));
    EXPECT_TRUE(grid.Checked(1, 4));
    EXPECT_EQ(grid.Cell(1, 1), "");   // the state, not the text
}

TEST(Table_File, RequiredAttributeStopsReadingAndConversionsApply)
{
    // Indexes of Columns() match cell column numbers here: index 2 is Name and index 5 is
    // Mnemonic.
    std::vector<Grid_Column> columns = Make_Data_Grid().Columns();
    columns[2].Required = true;
    columns[5].From_File = [](const std::string& value) { return "<" + value + ">"; };
    columns[5].To_File = [](const std::string& cell) { return "=" + cell; };
    Grid_Data grid(columns, Kit_Rows);
    grid.Init_Rows();
    pugi::xml_document doc = Parsed("<T><row Name=\"a\" Mnemonic=\"m\"/><row Enable=\"N\"/><row Name=\"c\"/></T>");
    // Row 2 lacks the required Name, so reading stops there and row 3 is never read. Attributes
    // are taken in column order, so row 2's Enable was already stored when Name was found missing.
    // From_File wraps the read Mnemonic m as <m>, and To_File puts = in front on writing, giving
    // =<m>, escaped as =&lt;m>.
    Grid_Read_Result read = Read_Grid_Rows(First_Node(doc), grid);
    EXPECT_TRUE(read.Stopped);
    EXPECT_EQ(read.Stop_Row, 2);
    EXPECT_EQ(read.Missing_Attribute, "Name");
    EXPECT_EQ(Row_Texts(grid, 1), (std::vector<std::string>{"Y", "a", "N", "", "<m>"}));
    EXPECT_EQ(grid.Cell(1, 2), "N");   // read before the stop
    EXPECT_EQ(grid.Cell(2, 3), "");
    EXPECT_NE(Written(grid, 2).find("Mnemonic=\"=&lt;m>\""), std::string::npos);
}

// A missing file is a plain failure with no message and leaves the state unmarked. Only a file
// that exists but does not parse sets Unreadable.
TEST(Table_File, UnreadableFileIsReportedAndKeptAsBakBeforeTheFirstSave)
{
    Temp_Folder folder;
    std::filesystem::path file = folder / "T.xml";
    Table_File_State file_state;
    pugi::xml_document doc;

    Table_Load missing = Load_Table_File(doc, file, file_state);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.Message, "");
    EXPECT_FALSE(file_state.Unreadable);

    folder.Write("T.xml", "<T><row");
    Table_Load broken = Load_Table_File(doc, file, file_state);
    EXPECT_FALSE(broken.ok());
    // rfind at position 0 checks that the message starts with the path and the reason.
    EXPECT_EQ(broken.Message.rfind(file.string() + ": not readable: ", 0), 0u) << broken.Message;
    EXPECT_TRUE(file_state.Unreadable);

    pugi::xml_document fresh;
    Begin_Table_Document(fresh, "T");
    // The first save after an unreadable load copies the broken bytes to T.xml.bak before writing,
    // then clears Unreadable.
    ASSERT_TRUE(Save_Table_File(fresh, file, file_state).ok());
    EXPECT_EQ(Temp_Folder::Read(folder / "T.xml.bak"), "<T><row");
    EXPECT_EQ(Temp_Folder::Read(file), "<T/><!--SW_VERSION = 1.003-->");
    EXPECT_FALSE(file_state.Unreadable);

    // A later save does not replace the backup with the good file.
    ASSERT_TRUE(Save_Table_File(fresh, file, file_state).ok());
    // Unreadable is now false, so the second save makes no backup and the broken bytes stay in
    // T.xml.bak.
    EXPECT_EQ(Temp_Folder::Read(folder / "T.xml.bak"), "<T><row");
}

TEST(Table_File, FailedSaveNamesTheFile)
{
    Temp_Folder folder;
    // The parent folder does not exist, so writing fails and the message starts with the path
    // followed by not written.
    std::filesystem::path file = folder / "no_such_folder" / "T.xml";
    Table_File_State file_state;
    pugi::xml_document doc;
    Begin_Table_Document(doc, "T");
    Table_Save saved = Save_Table_File(doc, file, file_state);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.Message.rfind(file.string() + ": not written: ", 0), 0u) << saved.Message;
}

} // namespace
