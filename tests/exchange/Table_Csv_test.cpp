// A table as a CSV file: the exact messages of hostile files, the defaults
// of columns left out, and round trips of the three tables that give the
// same XML bytes, directly and after a spreadsheet program saved the file
// again (semicolons, LF, other column order and letter case, Windows-1252).
#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/Csv_Reader.h"
#include "exchange/Csv_Writer.h"
#include "exchange/Table_Exchange.h"
#include "localisation/Lang_Text.h"
#include "support/Temp_Folder.h"
#include "tables/IEC61850_Variables_Table.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

namespace {

// Imports the bytes into fresh grids with the default texts and turns the returned fault into its
// message. Import_Checked also runs the table's own row checks, as the last hostile cases show.
std::string Import_Message(Exchange_Table table, const std::string& bytes)
{
    Text_Table texts;
    Load_Default_Texts(texts);
    Exchange_Grids grids(table);
    Csv_Import_Report report;
    return Csv_Fault_Message(grids.Import_Checked(bytes, texts, report), texts);
}

// Builds a header line and count rows, each being the row text with its number 1..count appended,
// all ending in CRLF. Rows("Name", "V", 2) gives "Name\r\nV1\r\nV2\r\n", so row n is on line n +
// 1.
std::string Rows(const std::string& header, const std::string& row, int count)
{
    std::string text = header + "\r\n";
    for (int i = 1; i <= count; ++i)
        text += row + std::to_string(i) + "\r\n";
    return text;
}

// A literal's bytes, NULs included.
template <std::size_t N> std::string Bytes(const char (&text)[N])
{
    // N - 1 leaves out the literal's closing NUL but keeps the NULs inside it, where a plain const
    // char* would end the string.
    return std::string(text, N - 1);
}

// Eighteen columns. Messages name a field by its place here, for example NPoint 8, OnChange 10,
// Index_Topic 17 and Mnemonic 18.
const std::string Modbus_Header = "Section,Enable,IP_Address,Port,Slave_ID,Type,Address,NPoint,PollTime,OnChange,OnCMD,"
                                  "MaxError,Position,Bit,Swap,SwapWord,Index_Topic,Mnemonic";

struct Hostile_Case {
    Exchange_Table table;
    std::string bytes;
    std::string message;
};

TEST(Table_Csv, HostileFilesAreRefusedWithLineAndColumn)
{
    using T = Exchange_Table;
    const Hostile_Case cases[] = {
        {T::Variables, "", "Line 1: the file is empty: its first line must name the columns"},
        {T::Variables, "\xEF\xBB\xBF", "Line 1: the file is empty: its first line must name the columns"},
        {T::Variables, "Name,Typ\r\n", "Line 1, column 2: unknown column \"Typ\""},
        {T::Variables, "Name, NAME \r\n", "Line 1, column 2: column given twice: \"NAME\""},
        {T::Variables, "Type\r\nInt\r\n", "Line 1: missing column: \"Name\""},
        {T::Variables, "Name,Type\r\nA,Int,x\r\n", "Line 2, column 3: more fields than the first line names"},
        {T::Variables, "Name,Type\r\n\"A,Int\r\n", "Line 2, column 1: a quoted field is not closed"},
        {T::Variables, "Name,Type\r\n\"A\"x,Int\r\n",
         "Line 2, column 1: a closing quote must be followed by a separator or the end of the line"},
        {T::Variables, "Name,Type\r\nA,In\"t\r\n",
         "Line 2, column 2: a quote inside a field that does not begin with a quote"},
        {T::Variables, "\xEF\xBB\xBFName,Mnemonic\r\nA,caf\xE9\r\n", "Line 2, column 2: the text is not valid UTF-8"},
        {T::Variables, "Name,Mnemonic\r\n\"A\r\nB\",x\r\n ,note\r\n",
         "Line 4, column 1: the key column is blank, so this row and every row below it would not be saved: \"Name\""},
        {T::Variables, Rows("Name", "V", 51), "Line 52: more rows than the table holds, at most 50"},
        {T::Certificates, Rows("Certificate", "C", 11), "Line 12: more rows than the table holds, at most 10"},
        {T::Modbus, "Enable,IP_Address\r\n", "Line 1: missing column: \"Section\""},
        {T::Modbus, "Section,IP_Address,Mnemonic\r\nRead,1.2.3.4,x\r\n", "Line 1: missing column: \"Port\""},
        {T::Modbus, Modbus_Header + "\r\nReed,Y,1.2.3.4\r\n", "Line 2, column 1: Section must be Read or Write"},
        {T::Modbus, Modbus_Header + "\r\nRead,Y,1.2.3.4,502,1,Coil Status,0,1,1000,Y\r\n",
         "Line 2, column 10: a value in a column this section does not have: \"OnChange\""},
        {T::Modbus, Modbus_Header + "\r\nWrite,Y,1.2.3.4,502,1,Coil Status,0,1,1000,Y,N,0,0,0,N,N,-1\r\n",
         "Line 2, column 17: a value in a column this section does not have: \"Index_Topic\""},
        {T::Modbus, Rows(Modbus_Header, "Read,Y,1.2.3.4,502,1,Coil Status,0,1,1000,,,0,0,0,N,N,-1,m", 513),
         "Line 514: more rows than the table holds, at most 512"},
        // characters an XML file cannot hold, in any table, any column, quoted or not
        {T::Variables, "Name,Mnemonic\r\nA,x\x1B[2Jy\r\n",
         "Line 2, column 2: a character that the table's XML file cannot hold: U+001B"},
        {T::Variables, Bytes("Name,Mnemonic\r\nA,\"A\0B\"\r\n"),
         "Line 2, column 2: a character that the table's XML file cannot hold: U+0000"},
        {T::Variables, "Name,Mnemonic\r\n\"l1\r\nl2\",ok\r\nB,\x01\r\n",
         "Line 4, column 2: a character that the table's XML file cannot hold: U+0001"},
        {T::Variables, "Name\x0B,Mnemonic\r\n",
         "Line 1, column 1: a character that the table's XML file cannot hold: U+000B"},
        {T::Variables, "Name,Mnemonic\r\nA,\xEF\xBF\xBE\r\n",
         "Line 2, column 2: a character that the table's XML file cannot hold: U+FFFE"},
        {T::Variables, "Name;Mnemonic\r\nA;" + std::string(40, 'x') + "\xEF\xBF\xBF\r\n",
         "Line 2, column 2: a character that the table's XML file cannot hold: U+FFFF"},
        {T::Certificates, "Certificate,Mnemonic\r\nC,\x7F\x1F\r\n",
         "Line 2, column 2: a character that the table's XML file cannot hold: U+001F"},
        {T::Modbus, Modbus_Header + "\r\nRead,Y,1.2.3.4,502,1,Coil Status,0,1,1000,,,0,0,0,N,N,-1,\x1B]0;t\x07\r\n",
         "Line 2, column 18: a character that the table's XML file cannot hold: U+001B"},
        {T::Variables, Bytes("\xFF\xFE" "N\0a\0m\0e\0\r\0\n\0A\0\x1B\0"),
         "Line 2, column 1: a character that the table's XML file cannot hold: U+001B"},   // UTF-16 with its mark
        // UTF-16 without its byte-order mark
        {T::Variables, Bytes("N\0a\0m\0e\0\r\0\n\0"),
         "Line 1: the file is UTF-16 without a byte-order mark: save it as UTF-8, or as UTF-16 with a byte-order mark"},
        {T::Variables, Bytes("\0N\0a\0m\0e"),
         "Line 1: the file is UTF-16 without a byte-order mark: save it as UTF-8, or as UTF-16 with a byte-order mark"},
        // a header field is quoted up to its 60th character
        {T::Variables, "Name," + std::string(58, 'x') + "\xC3\xBC\xC3\xBC" + std::string(100000, 'y') + "\r\n",
         "Line 1, column 2: unknown column \"" + std::string(58, 'x') + "\xC3\xBC\xC3\xBC\xE2\x80\xA6\""},
        {T::Variables, "Name," + std::string(60, 'x') + "\r\n",
         "Line 1, column 2: unknown column \"" + std::string(60, 'x') + "\""},
        // the table's own checks, named by the file's line and column, before anything is taken in
        {T::Variables, "Name,Length,Position,Conversion,MultiplicationFactor\r\nA,4,0,None,1\r\nB,4,1438,None,1\r\n",
         "Line 3, column 3: Error row 2!! Position must be between 0 and 1437"},
        {T::Modbus, Modbus_Header + "\r\nRead,Y,10.0.0.1,502,1,Holding Register,0,abc,1000,,,0,0,,N,N,-1,m\r\n",
         "Line 2, column 8: Error row 1!! [Modbus Read] NPoint must be between 1 and 125"},
    };
    // The whole message must match. Output is cut to 80 bytes because one file holds over 100000.
    for (const Hostile_Case& c : cases)
        EXPECT_EQ(Import_Message(c.table, c.bytes), c.message) << c.bytes.substr(0, 80);
}

// Header names match in any letter case and order, semicolons are detected, and one apostrophe
// comes off each guarded field. Pump_2, on the file's fifth line, becomes row 2. Columns the file
// leaves out take the defaults checked below.
TEST(Table_Csv, ColumnsComeInAnyOrderAndLeftOutOnesTakeTheReadersDefault)
{
    Exchange_Grids grids(Exchange_Table::Variables);
    // Import returns its fault, which tests false when there is none.
    ASSERT_FALSE(grids.Import("mnemonic;NAME;position\n'0502 note;Pump_1;'0502\n\n;;\n;Pump_2\n"));
    const Grid_Data& grid = *grids.Pages()[0].Grid;
    EXPECT_EQ(grid.Cell(IEC_Col_Name, 1), "Pump_1");
    EXPECT_EQ(grid.Cell(IEC_Col_Position, 1), "0502");
    EXPECT_EQ(grid.Cell(IEC_Col_Mnemonic, 1), "0502 note");
    EXPECT_EQ(grid.Cell(IEC_Col_Name, 2), "Pump_2");   // blank lines and lines of separators are skipped
    for (int row : {1, 2}) {
        EXPECT_EQ(grid.Cell(IEC_Col_Enable, row), "Y");
        EXPECT_EQ(grid.Cell(IEC_Col_Read_Only, row), "N");
        EXPECT_EQ(grid.Cell(IEC_Col_Swap_Word, row), "N");
        EXPECT_EQ(grid.Cell(IEC_Col_Type, row), "");
    }
    // Only two rows are used, because the skipped lines made none.
    EXPECT_EQ(Used_Row_Count(grid, IEC_Col_Name), 2);
}

// The Section field sends each row to the Read page (page 0) or the Write page (page 1). The
// file's order Write, Read, Read leaves one Write row and the Read rows r1 and r2.
TEST(Table_Csv, ModbusRowsGoToTheirSectionInAnyOrder)
{
    Exchange_Grids grids(Exchange_Table::Modbus);
    const std::string read = "Read,Y,10.0.0.1,502,1,Input Register,0,1,1000,,,0,0,,N,N,-1,r";
    ASSERT_FALSE(grids.Import(Modbus_Header + "\r\nWrite,N,10.0.0.2,502,1,Coil Status,0,1,0,Y,,0,0,0,N,N,,w\r\n" + read
                              + "1\r\n" + read + "2\r\n"));
    const Grid_Data& read_grid = *grids.Pages()[0].Grid;
    const Grid_Data& write_grid = *grids.Pages()[1].Grid;
    EXPECT_EQ(Used_Row_Count(read_grid, Col_IP_Address), 2);
    EXPECT_EQ(read_grid.Cell(Read_Col_Mnemonic, 2), "r2");
    EXPECT_EQ(read_grid.Cell(Read_Col_Topic, 1), "");
    EXPECT_EQ(write_grid.Cell(Write_Col_Mnemonic, 1), "w");
    EXPECT_EQ(write_grid.Cell(Col_Enable, 1), "N");
    EXPECT_EQ(write_grid.Cell(Write_Col_OnCMD, 1), "");   // present but empty: stays empty
}

// An import over grids that hold rows leaves them as an import into fresh
// grids does: the file's rows, and every row after them in its first state
// (check boxes too), on each page.
TEST(Table_Csv, AnImportOverRowsLeavesNothingOfThem)
{
    // Each case imports a longer file, then a shorter one over it, and compares every page with a
    // fresh import of the shorter file.
    struct Case {
        Exchange_Table table;
        std::string longer, shorter;
    };
    const std::string read = "Read,N,10.0.0.1,502,1,Input Register,0,1,1000,,,0,0,,Y,Y,-1,r";
    const std::string write = "Write,N,10.0.0.2,502,1,Coil Status,0,1,0,Y,Y,0,0,0,Y,Y,,w";
    // The longer files set check boxes such as Enable to N, which the rows past the shorter file's
    // end must lose again. For Modbus, the shorter file also swaps the order of its sections.
    const Case cases[] = {
        {Exchange_Table::Variables, Rows("Mnemonic,Enable,Name", "note,N,Pump_", 5), Rows("Name", "Valve_", 2)},
        {Exchange_Table::Modbus, Rows(Modbus_Header, read, 3) + write + "1\r\n" + write + "2\r\n",
         Modbus_Header + "\r\n" + write + "9\r\n" + read + "8\r\n"},
        {Exchange_Table::Certificates, Rows("Enable,Certificate,Mnemonic", "N,cert,m", 4), Rows("Certificate", "c", 1)},
    };
    for (const Case& c : cases) {
        Exchange_Grids reused(c.table);
        ASSERT_FALSE(reused.Import(c.longer)) << Exchange_Table_Name(c.table);
        ASSERT_FALSE(reused.Import(c.shorter)) << Exchange_Table_Name(c.table);
        Exchange_Grids fresh(c.table);
        ASSERT_FALSE(fresh.Import(c.shorter)) << Exchange_Table_Name(c.table);
        // Contents() compares whole pages, so any cell left below the imported rows would fail
        // here.
        for (std::size_t p = 0; p < fresh.Pages().size(); ++p)
            EXPECT_TRUE(reused.Pages()[p].Grid->Contents() == fresh.Pages()[p].Grid->Contents())
                << Exchange_Table_Name(c.table) << ", page " << p;
    }
}

// A file of one section replaces that page only; a file of no rows at all
// empties every page. The report says which pages were replaced and where
// each row came from.
TEST(Table_Csv, APageTheFileHoldsNoRowsOfKeepsItsRows)
{
    // Three Read rows and two Write rows are in place before the partial import.
    const std::string read = "Read,Y,10.0.0.1,502,1,Input Register,0,1,1000,,,0,0,,N,N,-1,r";
    const std::string write = "Write,N,10.0.0.2,502,1,Coil Status,0,1,0,Y,,0,0,0,N,N,,w";
    Exchange_Grids grids(Exchange_Table::Modbus);
    ASSERT_FALSE(grids.Import(Rows(Modbus_Header, read, 3) + write + "1\r\n" + write + "2\r\n"));
    const Grid_Data& read_grid = *grids.Pages()[0].Grid;
    const Grid_Data& write_grid = *grids.Pages()[1].Grid;

    Csv_Import_Report report;
    ASSERT_FALSE(Import_Csv(Modbus_Header + "\r\n\r\n" + read + "9\r\n", grids.Pages(), &report));
    EXPECT_EQ(Used_Row_Count(read_grid, Col_IP_Address), 1);
    EXPECT_EQ(read_grid.Cell(Read_Col_Mnemonic, 1), "r9");
    EXPECT_EQ(Used_Row_Count(write_grid, Col_IP_Address), 2);
    EXPECT_EQ(write_grid.Cell(Write_Col_Mnemonic, 2), "w2");
    ASSERT_EQ(report.size(), 2u);
    EXPECT_TRUE(report[0].Replaced);
    EXPECT_FALSE(report[1].Replaced);
    EXPECT_EQ(report[0].Lines, std::vector<int>{3});
    EXPECT_EQ(report[0].Field_Of(Read_Col_Mnemonic), 18);
    EXPECT_EQ(Imported_Rows(report), 1);

    // A file of the header alone replaces both pages and leaves them empty, unlike a file that
    // holds rows for one page only.
    ASSERT_FALSE(Import_Csv(Modbus_Header + "\r\n", grids.Pages(), &report));
    EXPECT_TRUE(report[0].Replaced && report[1].Replaced);
    EXPECT_EQ(Used_Row_Count(read_grid, Col_IP_Address), 0);
    EXPECT_EQ(Used_Row_Count(write_grid, Col_IP_Address), 0);
}

// A table file edited by hand can hold raw control characters, which the
// XML reader lets through: its export then holds them too, and importing
// that export is refused by line and column, in every table.
TEST(Table_Csv, ControlCharactersOfAHandEditedFileAreRefusedOnTheWayBack)
{
    // The XML strings hold a raw ESC byte, which Load accepts.
    struct Case {
        Exchange_Table table;
        std::string xml, message;
    };
    const Case cases[] = {
        {Exchange_Table::Variables,
         "<IEC61850_Variables><row Name=\"A\"/><row Name=\"B\" Mnemonic=\"\x1B[2J\"/></IEC61850_Variables>",
         "Line 3, column 12: a character that the table's XML file cannot hold: U+001B"},
        {Exchange_Table::Modbus,
         "<T><Modbus_Read/><Modbus_Write><row IP_Address=\"10.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Coil Status\" "
         "Address=\"0\" NPoint=\"1\" PollTime=\"0\" OnChange=\"\" MaxError=\"0\" Position=\"0\" Bit=\"0\" "
         "Mnemonic=\"\x1B]0;x\x07\"/></Modbus_Write></T>",
         "Line 2, column 18: a character that the table's XML file cannot hold: U+001B"},
        {Exchange_Table::Certificates, "<TLS_Server_Known_Cert><row Certificate=\"C\x1B\"/></TLS_Server_Known_Cert>",
         "Line 2, column 2: a character that the table's XML file cannot hold: U+001B"},
    };
    Text_Table texts;
    Load_Default_Texts(texts);
    for (const Case& c : cases) {
        Temp_Folder folder;
        Exchange_Grids loaded(c.table);
        Table_File_State state;
        // Load returns a message only when the file cannot be read.
        std::optional<std::string> unreadable = loaded.Load(folder.Write("table.xml", c.xml), state);
        ASSERT_FALSE(unreadable) << *unreadable;
        Exchange_Grids imported(c.table);
        // Export writes the control character without complaint, and only the import of that
        // export is refused.
        EXPECT_EQ(Csv_Fault_Message(imported.Import(loaded.Export()), texts), c.message) << loaded.Export();
    }
}

// Cells are set by column, then row: column 1 is Enable, 2 is Certificate and 3 is Mnemonic.
TEST(Table_Csv, ExportWritesTheSavedRowsWithBomCrLfQuotingAndGuard)
{
    Exchange_Grids grids(Exchange_Table::Certificates);
    Grid_Data& grid = *grids.Pages()[0].Grid;
    grid.Set_Cell(2, 1, "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----");
    grid.Set_Cell(3, 1, "Plant, \"north\"");
    grid.Set_Checked(1, 2, false);
    grid.Set_Cell(2, 2, "0502");
    grid.Set_Cell(3, 2, "x;=1+1");
    grid.Set_Cell(2, 3, "x\t=1+1");
    grid.Set_Cell(3, 3, "a;b");
    grid.Set_Cell(3, 4, "below the end of the table");
    // The export starts with a UTF-8 byte-order mark and ends each row with CRLF. Row 4 has no
    // certificate, so it is not written. Guard and quotes are chosen independently. The
    // certificate starting with '-' and "x;=1+1" are guarded and quoted, "0502" is guarded but
    // bare, and "a;b" is quoted but not guarded.
    EXPECT_EQ(grids.Export(), "\xEF\xBB\xBF" "Enable,Certificate,Mnemonic\r\n"
                              "Y,\"'-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\",\"Plant, \"\"north\"\"\"\r\n"
                              "N,'0502,\"'x;=1+1\"\r\n"
                              "Y,\"'x\t=1+1\",\"a;b\"\r\n");
}

// The file as a spreadsheet program in an Italian or German locale saves it
// again: no byte-order mark, semicolons, LF, the columns in reverse order
// with their names in lower case.
std::string Spreadsheet_Resave(const std::string& csv)
{
    // Drops the three-byte UTF-8 mark that Export puts first, so the resaved file has none.
    const std::string text = csv.substr(3);
    Csv_Reader reader(text, ',');
    std::vector<std::string_view> views;
    std::string out;
    int line = 0;
    bool header = true;
    // Each record is written again with ';' as separator, with quotes only where Append_Csv_Field
    // puts them.
    while (reader.Next_Record(views, line)) {
        std::vector<std::string> fields(views.begin(), views.end());
        // Reversing changes the column order, which import must match by name.
        std::reverse(fields.begin(), fields.end());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Only the header's names are lowered; values keep their case.
            if (header)
                std::transform(fields[i].begin(), fields[i].end(), fields[i].begin(), ::tolower);
            if (i > 0)
                out += ';';
            Append_Csv_Field(out, fields[i], ';');
        }
        out += '\n';
        header = false;
    }
    return out;
}

// UTF-8 to Windows-1252 for the Latin-1 letters the fixtures use.
std::string To_Windows_1252(const std::string& utf8)
{
    // For a C3 lead byte, the next byte minus 0x80 plus 0xC0 is the letter's code point, U+00C0 to
    // U+00FF. Windows-1252 stores that letter as this one byte: C3 BC (ü) gives 0xC0 + 0x3C =
    // 0xFC. All other bytes are copied as they are.
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte == 0xC3)
            out += static_cast<char>(0xC0 + (static_cast<unsigned char>(utf8[++i]) - 0x80));
        else
            out += utf8[i];
    }
    return out;
}

struct Round_Trip_Case {
    Exchange_Table table;
    std::string xml;
};

// The values are ones a spreadsheet would rewrite or run: "0502", "0,001", "1E5", " 12", "1/2", a
// Mnemonic starting with '=', and names starting with '-' or an apostrophe. There are also line
// breaks, quotes, commas, semicolons and accented letters, and some rows leave attributes out.
const Round_Trip_Case Round_Trips[] = {
    {Exchange_Table::Variables,
     "<IEC61850_Variables>"
     "<row Enable=\"Y\" Name=\"Pressure_7\" Type=\"Float\" Length=\"4\" ReadOnly=\"Y\" Position=\"0502\" StartBit=\"\" "
     "Conversion=\"Int to Float\" MultiplicationFactor=\"0,001\" Swap=\"N\" SwapWord=\"\" Mnemonic=\"=cmd|' /C calc'!A0\"/>"
     "<row Enable=\"N\" Name=\"-Level\" Type=\"Digital (Bit)\" Length=\"1\" ReadOnly=\"N\" Position=\"12\" StartBit=\"3\" "
     "Conversion=\"None\" MultiplicationFactor=\"1.50\" Swap=\"Y\" SwapWord=\"Y\" Mnemonic=\"L1&#10;L2, &quot;q&quot;\"/>"
     "<row Enable=\"\" Name=\"'apostrophe\" Type=\"Int\" Length=\"2\" Position=\" 12\" StartBit=\"1/2\" "
     "Conversion=\"None\" MultiplicationFactor=\"1E5\" SwapWord=\"N\" Mnemonic=\"Mai 3 \xC3\xBC;\xC3\x84\"/>"
     "</IEC61850_Variables>"},
    {Exchange_Table::Modbus,
     "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
     "<row Enable=\"Y\" IP_Address=\"192.168.001.010\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" "
     "Address=\"0\" NPoint=\"2\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"N\" "
     "Index_Topic=\"3\" Mnemonic=\"Pressure, &quot;main&quot; +A1\"/>"
     "<row Enable=\"N\" IP_Address=\"10.0.0.1\" Port=\"0502\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"1E3\" "
     "NPoint=\"8\" PollTime=\"100\" MaxError=\"2\" Position=\"1499\" Bit=\"0\" Mnemonic=\"\"/>"
     "</Modbus_Read><Modbus_Write>"
     "<row Enable=\"Y\" IP_Address=\"192.168.1.10\" Port=\"502\" Slave_ID=\"247\" Type=\"Coil Status\" Address=\"10\" "
     "NPoint=\"1\" PollTime=\"0\" OnChange=\"\" MaxError=\"0\" Position=\"100\" Bit=\"0\" Swap=\"N\" "
     "SwapWord=\"N\" Mnemonic=\"0,001 \xC3\xA9\"/>"
     "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>"},
    {Exchange_Table::Certificates,
     "<TLS_Server_Known_Cert>"
     "<row Enable=\"n\" Certificate=\"-----BEGIN CERTIFICATE-----&#13;&#10;MIIB+w==&#13;&#10;-----END CERTIFICATE-----\" "
     "Mnemonic=\"Operator \xC3\xB6\"/>"
     "<row Enable=\"N\" Certificate=\"  spaced  \"/>"
     "</TLS_Server_Known_Cert>"},
};

// Saves the grids to saved.xml in the folder, which each call overwrites, and returns the file's
// bytes.
std::string Saved(const Exchange_Grids& grids, const Temp_Folder& folder)
{
    Table_File_State state;
    EXPECT_TRUE(grids.Save(folder / "saved.xml", state).ok());
    return Temp_Folder::Read(folder / "saved.xml");
}

// The reference is what the loaded grids save, not the input XML. Each of the three files must
// import without fault, save the same bytes and export the same CSV again.
TEST(Table_Csv, RoundTripsGiveTheSameXmlBytesAlsoThroughASpreadsheet)
{
    Text_Table texts;
    Load_Default_Texts(texts);
    for (const Round_Trip_Case& c : Round_Trips) {
        Temp_Folder folder;
        Exchange_Grids loaded(c.table);
        Table_File_State state;
        ASSERT_FALSE(loaded.Load(folder.Write("table.xml", c.xml), state));
        const std::string xml = Saved(loaded, folder);
        const std::string csv = loaded.Export();
        const std::string resaved = Spreadsheet_Resave(csv);
        // The Windows-1252 copy has no mark and holds bytes that are not UTF-8, so import must
        // read it as Windows-1252.
        for (const std::string& file : {csv, resaved, To_Windows_1252(resaved)}) {
            Exchange_Grids imported(c.table);
            Csv_Fault fault = imported.Import(file);
            ASSERT_FALSE(fault) << Csv_Fault_Message(fault, texts) << "\n" << file;
            EXPECT_EQ(Saved(imported, folder), xml) << file;
            EXPECT_EQ(imported.Export(), csv);
        }
    }
}

} // namespace
