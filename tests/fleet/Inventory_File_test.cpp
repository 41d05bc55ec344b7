// The inventory file: what it reads, what it refuses (with the line and the
// message), that what it writes reads back the same, and the first
// inventory drawn from the configurations.
#include <gtest/gtest.h>

#include "compiler/Bank_Images.h"
#include "fleet/Fleet_Fixture.h"
#include "fleet/Fleet_Inventory.h"
#include "fleet/Inventory_File.h"
#include "images/Last_Update.h"
#include "state/Active_Configuration.h"
#include "localisation/Lang_Text.h"
#include "support/Temp_Folder.h"

namespace {

// The header is the exact column line plus its CRLF, 40 bytes in all. The round-trip test compares
// the first 40 bytes of a written file with it.
const char* const Header = "configuration,address,option,wave,note\r\n";

TEST(Inventory_File, Reads_Rows_With_Defaults_And_Trimmed_Fields)
{
    Inventory_Read read = Read_Inventory(std::string(Header)
                                         + "North, 10.0.0.7 ,2,1,\"first, canary\"\r\n"
                                           "\r\n"
                                           "South;x,10.0.0.8\r\n");
    ASSERT_FALSE(read.Fault) << static_cast<int>(read.Fault.Kind);
    ASSERT_EQ(read.Rows.size(), 2u);
    EXPECT_EQ(read.Rows[0].Configuration, "North");
    EXPECT_EQ(read.Rows[0].Address, "10.0.0.7");
    EXPECT_EQ(read.Rows[0].Option, 2);
    EXPECT_EQ(read.Rows[0].Wave, 1);
    EXPECT_EQ(read.Rows[0].Line, 2);
    EXPECT_EQ(read.Rows[0].Note, "first, canary");
    EXPECT_EQ(read.Rows[1].Configuration, "South;x");
    // South gives only two fields, so option and wave take their defaults.
    EXPECT_EQ(read.Rows[1].Option, Inventory_Default_Option);
    EXPECT_EQ(read.Rows[1].Wave, Inventory_No_Wave);
    EXPECT_EQ(read.Rows[1].Line, 4);
}

TEST(Inventory_File, Refuses_Each_Wrong_Field_Naming_Its_Line)
{
    struct Case {
        const char* bytes;
        Inventory_Fault_Kind kind;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"configuration,address\r\nA,10.0.0.1\r\n", Inventory_Fault_Kind::Bad_Header, 1,
         "line 1: the first line must name the columns configuration, address, option, wave, note"},
        {"", Inventory_Fault_Kind::Bad_Header, 1, nullptr},
        {",10.0.0.1,0,,\r\n", Inventory_Fault_Kind::Missing_Configuration, 2, "line 2: the configuration is missing"},
        {"A,10.0.0.300\r\n", Inventory_Fault_Kind::Bad_Address, 2,
         "line 2: '10.0.0.300' is not a device address (four numbers from 0 to 255)"},
        {"A,10.0.0.1,3\r\n", Inventory_Fault_Kind::Bad_Option, 2, "line 2: the update option '3' is not 0, 1 or 2"},
        {"A,10.0.0.1,0,0\r\n", Inventory_Fault_Kind::Bad_Wave, 2, nullptr},
        {"A,10.0.0.1,0,x\r\n", Inventory_Fault_Kind::Bad_Wave, 2, nullptr},
        {"A,10.0.0.1,0,1,note,extra\r\n", Inventory_Fault_Kind::Too_Many_Fields, 2, nullptr},
        {"A,10.0.0.1\r\nB,10.0.0.2\r\nC,10.0.0.1\r\n", Inventory_Fault_Kind::Duplicate_Address, 4,
         "line 4: the device address 10.0.0.1 is given already on line 2"},
        {"A,\"10.0.0.1\r\n", Inventory_Fault_Kind::Csv, 0, nullptr},
    };
    Text_Table texts;
    Load_Default_Texts(texts);
    for (const Case& c : cases) {
        // A header fault is read as given; every other case follows a right header.
        const std::string input = c.kind == Inventory_Fault_Kind::Bad_Header ? std::string(c.bytes)
                                                                            : Header + std::string(c.bytes);
        Inventory_Read read = Read_Inventory(input);
        EXPECT_EQ(read.Fault.Kind, c.kind) << c.bytes;
        // Any fault leaves no rows, so a file with one bad line yields nothing to use.
        EXPECT_TRUE(read.Rows.empty()) << c.bytes;
        if (c.line > 0) {
            EXPECT_EQ(read.Fault.Line, c.line) << c.bytes;
        }
        if (c.message) {
            EXPECT_EQ(Inventory_Fault_Message(read.Fault, texts), c.message);
        }
        // Every fault kind must give some text, even those whose exact wording is not pinned
        // above.
        EXPECT_FALSE(Inventory_Fault_Message(read.Fault, texts).empty()) << c.bytes;
    }
}

TEST(Inventory_File, Written_File_Reads_Back_The_Same)
{
    // The sixth field is the line number. It is left at 0 because the loop below never compares
    // it. The first note holds a comma and quotes, and the second row has a space in its name and
    // an empty note, so the writer's quoting must read back unchanged.
    const std::vector<Inventory_Row> rows = {
        {"North", "10.0.0.7", 2, 1, "canary, \"first\"", 0},
        {"South station", "192.168.1.20", 0, Inventory_No_Wave, "", 0},
    };
    Temp_Folder folder;
    ASSERT_TRUE(Write_Inventory_File(folder / "inventory.csv", rows));
    Outcome<Inventory_Read> read = Read_Inventory_File(folder / "inventory.csv");
    ASSERT_TRUE(read);
    ASSERT_FALSE(read->Fault);
    ASSERT_EQ(read->Rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(read->Rows[i].Configuration, rows[i].Configuration);
        EXPECT_EQ(read->Rows[i].Address, rows[i].Address);
        EXPECT_EQ(read->Rows[i].Option, rows[i].Option);
        EXPECT_EQ(read->Rows[i].Wave, rows[i].Wave);
        EXPECT_EQ(read->Rows[i].Note, rows[i].Note);
    }
    EXPECT_EQ(Temp_Folder::Read(folder / "inventory.csv").substr(0, 40), std::string(Header));
}

TEST(Inventory_File, Missing_File_Is_An_Error)
{
    Temp_Folder folder;
    // A file that cannot be read gives a failed Outcome, not an Inventory_Read carrying a fault.
    EXPECT_FALSE(Read_Inventory_File(folder / "none.csv"));
}

}   // namespace

namespace {

// The first inventory: the address of the last update where there is one,
// else the IEC 61850 address of the parameters; a note says which, or that
// there is none to give.
TEST(Fleet_Inventory, Addresses_From_The_Last_Update_Else_From_The_Parameters)
{
    Temp_Folder folder;
    // This gives three configurations: "fresh" with no update, "updated", which gets a kept last
    // update, and "empty", whose ParGen.xml gives no address.
    fleet_test::Write_Configuration(folder / "fresh", fleet_test::Distinct_Converter(0));
    fleet_test::Write_Configuration(folder / "updated", fleet_test::Distinct_Converter(1));
    Bank_Images images;
    ASSERT_TRUE(Build_Bank_Images(Configuration_Files_In(folder / "updated"), images));
    // Keep_Last_Update takes images built from the same folder's configuration files, so the build
    // must come first.
    ASSERT_TRUE(Keep_Last_Update(folder / "updated", images, {"192.168.7.9", "2026-12-01 10:22"}));
    fleet_test::Write_Text(folder / "empty/ParGen.xml", "<Par_Gen><x></Par_Gen>");
    Text_Table texts;
    Load_Default_Texts(texts);

    const std::vector<Inventory_Row> rows = Inventory_From(Find_Configurations({folder.Path()}).found, texts);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Configuration, "empty");
    EXPECT_EQ(rows[0].Address, "");
    EXPECT_EQ(rows[0].Note, "no device address: enter one");
    EXPECT_EQ(rows[1].Address, "10.10.0.1");
    EXPECT_EQ(rows[1].Note, "IEC 61850 address of the parameters: review");
    EXPECT_EQ(rows[2].Address, "192.168.7.9");
    EXPECT_EQ(rows[2].Note, "address of the last update");
    // An address taken from the last update still gets the default option.
    EXPECT_EQ(rows[2].Option, Inventory_Default_Option);
}

}   // namespace
