// The update job file: every element and its text for the three update
// options with read-back on and off, the exact bytes of one job, and a second
// job that leaves nothing of the first.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Xml_Doc.h"
#include "support/Temp_Folder.h"
#include "update/Ethernet_Update_Job.h"

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

// The element names of a node's children with their texts, in document order.
Elements Children(pugi::xml_node node)
{
    Elements children;
    for (pugi::xml_node child : node.children())
        children.push_back({child.name(), child.type() == pugi::node_element ? Element_Text(child) : "?"});
    return children;
}

// These values index the three arrays in Expected_Operation, so their order must match those
// arrays.
enum Piece_Kind { Firmware, Bank1, Bank2 };

// One operation as the updater expects it.
Elements Expected_Operation(Piece_Kind kind, bool read_back, bool last)
{
    // The firmware comes from the master folder and the banks from the configuration folder's bin,
    // matching the folders Job() passes.
    const char* file[] = {"/prog/MASTER/Dod48210.sim", "/prog/PROJECTS/Sub 7/bin/bank1.bin",
                          "/prog/PROJECTS/Sub 7/bin/bank2.bin"};
    const char* start[] = {"0x8000", "0x07000", "0x80000"};
    const char* bank_type[] = {"1", "2", "2"};
    // Between operations, only the file, start address, bank type, read-back, CSS write and
    // GoToApp_After differ. CSS is written only for the firmware, and only the last operation goes
    // to the application afterwards.
    return {{"Ope_Protection_Enabled", ""},
            {"Ope_GoToBoot_Before", "0"},
            {"Ope_GoToApp_Before", "0"},
            {"Ope_IP_Address", ""},
            {"Ope_Port", "2008"},
            {"Ope_Port_Sec", "2007"},
            {"Ope_Erase_Memory", "0"},
            {"Ope_FileName", file[kind]},
            {"Ope_Start_Address", start[kind]},
            {"Ope_Memory_Type", "0"},
            {"Ope_Bank_Type", bank_type[kind]},
            {"Ope_Read_Back", read_back ? "1" : "0"},
            {"Ope_Write_CSS", kind == Firmware ? "1" : "0"},
            {"Ope_Address_CSS", "0x07A00"},
            {"Ope_Command_CSS", "0x02"},
            {"Ope_Write_Internal_Data", "0"},
            {"Ope_WID_Address", "0x07810"},
            {"Ope_WID_Command", "0x02"},
            {"Ope_WID_Data", "0x00, 0x00, 0x00, 0x01"},
            {"Ope_GoToApp_After", last ? "1" : "0"}};
}

Update_Job Job(Update_Option option, bool read_back)
{
    // The address keeps its leading zeros and the configuration folder has a space, so the tests
    // can check that both are written as given.
    return Update_Job{"192.168.0.010", option, read_back, "/prog/MASTER", "/prog/PROJECTS/Sub 7"};
}

TEST(Update_Job, Writes_The_Operations_Of_Each_Option_With_Every_Element)
{
    struct Case {
        Update_Option option;
        std::vector<Piece_Kind> pieces;
    };
    // The firmware comes before the banks, and bank1 before bank2.
    const Case cases[] = {{Update_Option::Firmware_And_Configuration, {Firmware, Bank1, Bank2}},
                          {Update_Option::Firmware, {Firmware}},
                          {Update_Option::Configuration, {Bank1, Bank2}}};
    for (const Case& c : cases) {
        for (bool read_back : {true, false}) {
            SCOPED_TRACE("option " + std::to_string(static_cast<int>(c.option)) + " read back "
                         + std::to_string(read_back));
            pugi::xml_document doc;
            Build_Update_Job(doc, Job(c.option, read_back));
            // Exactly one top-level node means nothing, not even a declaration, comes before the
            // root.
            ASSERT_EQ(std::distance(doc.begin(), doc.end()), 1);
            pugi::xml_node root = doc.first_child();
            EXPECT_STREQ(root.name(), "Ethernet_Update");
            Elements expected_root = {{"Version", "1000"},
                                      {"Title", "Zentrop - CS48210 Ethernet Update"},
                                      {"IP_Address_Dev", "192.168.0.010"},
                                      {"Application_Port", "10000"},
                                      {"Boot_Port", "2008"},
                                      {"Boot_Port_Sec", "2007"},
                                      {"Address_Protection", "0x07800"},
                                      {"Protections", ""},
                                      {"Operations", ""}};
            EXPECT_EQ(Children(root), expected_root);
            EXPECT_EQ(Children(root.child("Protections")), (Elements{{"Protection", "0x20E"}}));
            std::vector<pugi::xml_node> operations;
            for (pugi::xml_node operation : root.child("Operations").children()) {
                EXPECT_STREQ(operation.name(), "Operation");
                operations.push_back(operation);
            }
            // With firmware only, the firmware operation is also the last one, so its
            // GoToApp_After is 1.
            ASSERT_EQ(operations.size(), c.pieces.size());
            for (std::size_t i = 0; i < operations.size(); ++i)
                EXPECT_EQ(Children(operations[i]),
                          Expected_Operation(c.pieces[i], read_back, i + 1 == operations.size()));
        }
    }
}

// The bytes of a configuration-only job without read-back for the folders
// of Job(), written out by hand.
std::string Configuration_Job_Bytes(const std::string& address)
{
    // Both bank operations share this head and tail; only the file, the start address and
    // GoToApp_After differ between them. Elements follow each other with no whitespace, and empty
    // ones are self-closing.
    const std::string operation_tail =
        "<Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>2</Ope_Bank_Type>"
        "<Ope_Read_Back>0</Ope_Read_Back><Ope_Write_CSS>0</Ope_Write_CSS>"
        "<Ope_Address_CSS>0x07A00</Ope_Address_CSS><Ope_Command_CSS>0x02</Ope_Command_CSS>"
        "<Ope_Write_Internal_Data>0</Ope_Write_Internal_Data><Ope_WID_Address>0x07810</Ope_WID_Address>"
        "<Ope_WID_Command>0x02</Ope_WID_Command><Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data>";
    const std::string operation_head =
        "<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
        "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/><Ope_Port>2008</Ope_Port>"
        "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory>";
    return
        "<Ethernet_Update><Version>1000</Version><Title>Zentrop - CS48210 Ethernet Update</Title>"
        "<IP_Address_Dev>" + address + "</IP_Address_Dev><Application_Port>10000</Application_Port>"
        "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec>"
        "<Address_Protection>0x07800</Address_Protection><Protections><Protection>0x20E</Protection>"
        "</Protections><Operations>"
        + operation_head + "<Ope_FileName>/prog/PROJECTS/Sub 7/bin/bank1.bin</Ope_FileName>"
        + "<Ope_Start_Address>0x07000</Ope_Start_Address>" + operation_tail
        + "<Ope_GoToApp_After>0</Ope_GoToApp_After></Operation>" + operation_head
        + "<Ope_FileName>/prog/PROJECTS/Sub 7/bin/bank2.bin</Ope_FileName>"
        + "<Ope_Start_Address>0x80000</Ope_Start_Address>" + operation_tail
        + "<Ope_GoToApp_After>1</Ope_GoToApp_After></Operation></Operations></Ethernet_Update>";
}

TEST(Update_Job, Bytes_Are_Raw_Without_Declaration)
{
    // The whole text is compared byte for byte, so any declaration, indentation or line break
    // would fail the test.
    EXPECT_EQ(Update_Job_Text(Job(Update_Option::Configuration, false)), Configuration_Job_Bytes("192.168.0.010"));
}

TEST(Update_Job, Texts_Are_Escaped_And_Relative_Folders_Made_Absolute)
{
    // The address holds < and &, which must come out escaped. The master folder is relative, so it
    // is resolved against the current working directory.
    Update_Job job{"a<b&c", Update_Option::Firmware, true, "MASTER", "/x"};
    std::string text = Update_Job_Text(job);
    EXPECT_NE(text.find("<IP_Address_Dev>a&lt;b&amp;c</IP_Address_Dev>"), std::string::npos);
    std::string expected_file = (std::filesystem::current_path() / "MASTER" / "Dod48210.sim").string();
    EXPECT_NE(text.find("<Ope_FileName>" + expected_file + "</Ope_FileName>"), std::string::npos);
}

TEST(Update_Job, A_Second_Job_Leaves_Nothing_Of_The_First)
{
    Temp_Folder folder;
    // Reusing the same document means the second write must replace its contents, not add to them.
    pugi::xml_document doc;   // the dialog keeps one document for the whole run
    ASSERT_TRUE(Write_Update_Job(doc, Job(Update_Option::Firmware_And_Configuration, true), folder.Path()));
    Update_Job second = Job(Update_Option::Configuration, false);
    second.IP_Address_Dev = "10.0.0.7";
    ASSERT_TRUE(Write_Update_Job(doc, second, folder.Path()));
    // The file always has the fixed name Ethernet_Update.xml inside the given folder, and it holds
    // the second job alone.
    EXPECT_EQ(Temp_Folder::Read(folder / "Ethernet_Update.xml"), Configuration_Job_Bytes("10.0.0.7"));
    EXPECT_EQ(Update_Job_File(folder.Path()), folder / "Ethernet_Update.xml");
}

TEST(Update_Job, A_Job_That_Cannot_Be_Written_Reports_Why)
{
    Temp_Folder folder;
    pugi::xml_document doc;
    Write_Result written =
        Write_Update_Job(doc, Job(Update_Option::Firmware, true), folder / "no such folder");
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.reason.empty());
}

TEST(Update_Job, Option_Index_Outside_The_List_Is_Refused)
{
    Update_Option option = Update_Option::Firmware;
    // Index 2 selects Configuration, the last valid index.
    EXPECT_TRUE(Update_Option_From_Index(2, option));
    EXPECT_EQ(option, Update_Option::Configuration);
    EXPECT_FALSE(Update_Option_From_Index(3, option));
    EXPECT_FALSE(Update_Option_From_Index(-1, option));
    // A refused index leaves the option as it was.
    EXPECT_EQ(option, Update_Option::Configuration);
}

} // namespace
