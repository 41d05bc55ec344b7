// The rule table of bank 2: the worked records, every field at its widest
// value, function codes and byte counts, which rows are taken, the
// fallbacks, the errors that end the compilation and the table's capacity.
#include <gtest/gtest.h>

#include <algorithm>

#include "Config_Fixture.h"

namespace {

// Records are 32 bytes each, so record n starts at bank 2 offset 1024 + 32 × n, and 1024 records
// run the table to offset 1024 + 32 768.
constexpr std::size_t Table = 1024;   // bank 2 offset of record 0

// A read rule whose record is worked out byte by byte below; the other read cases change or remove
// keys from it, so its values are the ones a case leaves untouched.
Key_Values Read_Rule()
{
    return {{"Enable", "Y"}, {"IP_Address", "192.168.0.20"}, {"Port", "502"}, {"Slave_ID", "1"},
            {"Type", "HOLDING REGISTER"}, {"Address", "0"}, {"NPoint", "10"}, {"PollTime", "1000"},
            {"MaxError", "3"}, {"Position", "0"}, {"Bit", "0"}, {"Swap", "N"}, {"SwapWord", "N"},
            {"Index_Topic", "-1"}, {"Mnemonic", "flow"}};
}

// A write rule with an empty Bit and both OnChange and OnCMD set to N, so its record carries no
// flags until a case changes them.
Key_Values Write_Rule()
{
    return {{"Enable", "Y"}, {"IP_Address", "10.0.0.7"}, {"Port", "1502"}, {"Slave_ID", "2"},
            {"Type", "Holding Register"}, {"Address", "100"}, {"NPoint", "1"}, {"PollTime", "0"},
            {"OnChange", "N"}, {"OnCMD", "N"}, {"MaxError", "0"}, {"Position", "10"}, {"Bit", ""},
            {"Swap", "N"}, {"SwapWord", "N"}, {"Mnemonic", "set"}};
}

// Keys listed in removed are taken out before the changes are applied, and the result is rendered
// as one row's attribute text.
std::string Row(const Key_Values& base, const Key_Values& changes = {}, const std::vector<std::string>& removed = {})
{
    return Attributes(With(Without(base, removed), changes));
}

// Copies the 32 bytes of the record at index from bank 2; an index past the taken rules gives the
// zero bytes of an unused record.
Bytes Record(const Bank_Images& images, std::size_t index)
{
    return Slice(images.Bank2, Table + 32 * index, 32);
}

TEST(Modbus_Rules, Worked_Read_Rule_Record)
{
    Config_Fixture config;
    // One read row and an empty write section, so the rule lands in record 0.
    config.Rules({Row(Read_Rule())}, {});
    Bank_Images images = config.Build();
    // The address is built from its parts as 192 × 2^24 + 168 × 2^16 + 0 × 2^8 + 20 = 0xC0A80014
    // and is stored low byte first; the byte count is NPoint 10 × 2 bytes per register = 20.
    EXPECT_EQ(Record(images, 0), (Bytes{
                                     0x00, 0x00,               // Position 0
                                     0x00, 0x00,               // Bit 0
                                     0xE8, 0x03, 0x00, 0x00,   // PollTime 1000
                                     0x01,                     // Slave_ID 1
                                     0x03,                     // function code 3 (holding register)
                                     0x00, 0x00,               // Address 0
                                     0x0A, 0x00,               // NPoint 10
                                     0xF6, 0x01,               // Port 502
                                     0x14, 0x00, 0xA8, 0xC0,   // 192.168.0.20 as one number
                                     0x00, 0x00, 0x00, 0x00,   // zero
                                     0x03, 0x00, 0x00, 0x00,   // MaxError 3
                                     0x00, 0x00,               // zero
                                     0x14,                     // 20 data bytes
                                     0x00,                     // no flags
                                 }));
    // The 32-bit count at bank 1 offset 72 holds the number of rules taken, here one.
    EXPECT_EQ(U32_At(images.Bank1, 72), 1u);
    // A record that no rule fills stays all zero.
    EXPECT_EQ(Record(images, 1), Bytes(32, 0));
}

TEST(Modbus_Rules, Worked_Write_Rule_Record)
{
    Config_Fixture config;
    // Lower-case y is accepted for OnChange and Swap in a write rule, and the Bit, PollTime and
    // MaxError values replace those of the base write rule.
    config.Rules({}, {Row(Write_Rule(), {{"OnChange", "y"}, {"OnCMD", "Y"}, {"Swap", "y"}, {"SwapWord", "Y"},
                                         {"Bit", "3"}, {"PollTime", "250"}, {"MaxError", "7"}})});
    // With one point the holding register write uses function code 6 and 1 × 2 = 2 data bytes, and
    // the flags add up to 1 + 4 + 8 + 16 = 29 = 0x1D.
    EXPECT_EQ(Record(config.Build(), 0), (Bytes{
                                             0x0A, 0x00,               // Position 10
                                             0x03, 0x00,               // Bit 3
                                             0xFA, 0x00, 0x00, 0x00,   // PollTime 250
                                             0x02,                     // Slave_ID 2
                                             0x06,                     // holding register, one point
                                             0x64, 0x00,               // Address 100
                                             0x01, 0x00,               // NPoint 1
                                             0xDE, 0x05,               // Port 1502
                                             0x07, 0x00, 0x00, 0x0A,   // 10.0.0.7
                                             0x00, 0x00, 0x00, 0x00,   // zero
                                             0x07, 0x00, 0x00, 0x00,   // MaxError 7
                                             0x00, 0x00,               // zero
                                             0x02,                     // 2 data bytes
                                             0x1D,                     // OnChange 1 + Swap 4 + SwapWord 8 + OnCMD 16
                                         }));
}

// One record expected in full: write chooses both the base rule and the section the row goes into,
// and changes are applied on top of that base.
struct Widest_Case {
    const char* name;
    bool write;
    Key_Values changes;
    Bytes record;
};

// Every multi-byte field at the widest value it takes: the dialog's limits
// (PollTime and MaxError up to 100 000 000, the 16-bit fields up to 65 535)
// and the largest whole number a file may hold. The bytes are written from
// the record's layout, so a field stored narrower than its width shows.
TEST(Modbus_Rules, Widest_Values_Fill_Every_Byte_Of_Their_Fields)
{
    // 100 000 000 is 0x05F5E100, stored as 00 E1 F5 05. The byte count at offset 30 keeps only its
    // low byte, so 65 535 × 2 = 131 070 = 0x1FFFE gives FE, and 65 534 × 2 = 131 068 = 0x1FFFC
    // gives FC.
    const Widest_Case cases[] = {
        {"read rule at the dialog's limits", false,
         {{"Position", "65535"}, {"Bit", "65535"}, {"PollTime", "100000000"}, {"Slave_ID", "247"},
          {"Address", "65535"}, {"NPoint", "65535"}, {"Port", "65535"}, {"IP_Address", "255.254.253.252"},
          {"MaxError", "100000000"}, {"Swap", "Y"}, {"SwapWord", "Y"}},
         {
             0xFF, 0xFF,               // Position 65535
             0xFF, 0xFF,               // Bit 65535
             0x00, 0xE1, 0xF5, 0x05,   // PollTime 100 000 000
             0xF7,                     // Slave_ID 247
             0x03,                     // holding register
             0xFF, 0xFF,               // Address 65535
             0xFF, 0xFF,               // NPoint 65535
             0xFF, 0xFF,               // Port 65535
             0xFC, 0xFD, 0xFE, 0xFF,   // 255.254.253.252
             0x00, 0x00, 0x00, 0x00,   // zero
             0x00, 0xE1, 0xF5, 0x05,   // MaxError 100 000 000
             0x00, 0x00,               // zero
             0xFE,                     // 131 070 data bytes, kept to 8 bits
             0x0C,                     // Swap 4 + SwapWord 8
         }},
        {"write rule at the dialog's limits", true,
         {{"Position", "65535"}, {"Bit", "65535"}, {"PollTime", "100000000"}, {"Slave_ID", "247"},
          {"Address", "65535"}, {"NPoint", "65534"}, {"Port", "65535"}, {"IP_Address", "10.20.30.40"},
          {"MaxError", "100000000"}, {"OnChange", "Y"}, {"OnCMD", "Y"}, {"Swap", "Y"}, {"SwapWord", "Y"}},
         {
             0xFF, 0xFF,               // Position 65535
             0xFF, 0xFF,               // Bit 65535
             0x00, 0xE1, 0xF5, 0x05,   // PollTime 100 000 000
             0xF7,                     // Slave_ID 247
             0x10,                     // holding register, many points: 16
             0xFF, 0xFF,               // Address 65535
             0xFE, 0xFF,               // NPoint 65534
             0xFF, 0xFF,               // Port 65535
             0x28, 0x1E, 0x14, 0x0A,   // 10.20.30.40
             0x00, 0x00, 0x00, 0x00,   // zero
             0x00, 0xE1, 0xF5, 0x05,   // MaxError 100 000 000
             0x00, 0x00,               // zero
             0xFC,                     // 131 068 data bytes, kept to 8 bits
             0x1D,                     // OnChange 1 + Swap 4 + SwapWord 8 + OnCMD 16
         }},
        {"read rule with the largest whole numbers", false,
         {{"PollTime", "2147483647"}, {"MaxError", "2147483647"}},
         {
             0x00, 0x00,               // Position 0
             0x00, 0x00,               // Bit 0
             0xFF, 0xFF, 0xFF, 0x7F,   // PollTime 2^31 - 1
             0x01,                     // Slave_ID 1
             0x03,                     // holding register
             0x00, 0x00,               // Address 0
             0x0A, 0x00,               // NPoint 10
             0xF6, 0x01,               // Port 502
             0x14, 0x00, 0xA8, 0xC0,   // 192.168.0.20
             0x00, 0x00, 0x00, 0x00,   // zero
             0xFF, 0xFF, 0xFF, 0x7F,   // MaxError 2^31 - 1
             0x00, 0x00,               // zero
             0x14,                     // 20 data bytes
             0x00,                     // no flags
         }},
        {"write rule with the largest whole numbers", true,
         {{"PollTime", "2147483647"}, {"MaxError", "2147483647"}},
         {
             0x0A, 0x00,               // Position 10
             0x00, 0x00,               // Bit empty: 0
             0xFF, 0xFF, 0xFF, 0x7F,   // PollTime 2^31 - 1
             0x02,                     // Slave_ID 2
             0x06,                     // holding register, one point
             0x64, 0x00,               // Address 100
             0x01, 0x00,               // NPoint 1
             0xDE, 0x05,               // Port 1502
             0x07, 0x00, 0x00, 0x0A,   // 10.0.0.7
             0x00, 0x00, 0x00, 0x00,   // zero
             0xFF, 0xFF, 0xFF, 0x7F,   // MaxError 2^31 - 1
             0x00, 0x00,               // zero
             0x02,                     // 2 data bytes
             0x00,                     // no flags
         }},
    };
    // Each case builds a fresh fixture, so no row from an earlier case reaches its images.
    for (const auto& c : cases) {
        Config_Fixture config;
        std::string row = Row(c.write ? Write_Rule() : Read_Rule(), c.changes);
        // The row goes to the read or the write section and the other section stays empty, so the
        // row fills record 0.
        config.Rules(c.write ? std::vector<std::string>{} : std::vector{row},
                     c.write ? std::vector{row} : std::vector<std::string>{});
        EXPECT_EQ(Record(config.Build(), 0), c.record) << c.name;
    }
}

// code is the expected byte at record offset 9, and byte_count is the expected byte at offset 30.
struct Code_Case {
    bool write;
    const char* type;
    const char* npoint;
    std::uint8_t code;
    std::uint8_t byte_count;
};

TEST(Modbus_Rules, Function_Code_And_Byte_Count_From_Type_And_NPoint)
{
    // Registers take two bytes per point, and coils or status bits take one bit per point rounded
    // up: 9 coils give (9 + 7) div 8 = 2, 125 registers give 250 and 3 input registers give 6.
    // Type is matched without regard to case but is not trimmed. An unknown or empty type gives
    // code 0, yet its byte count is still two per point (4 points give 8). Writes use 6 or 5 for a
    // single point and 16 or 15 for more; NPoint -1 gives -2, whose low byte is FE.
    const Code_Case cases[] = {
        {false, "Coil Status", "9", 1, 2},
        {false, "Input Status", "16", 2, 2},
        {false, "Holding Register", "125", 3, 250},
        {false, "holding register", "1", 3, 2},
        {false, " HOLDING REGISTER", "1", 0, 2},   // not trimmed: no code
        {false, "Input Register", "3", 4, 6},
        {false, "Input Register", "200", 4, 144},  // 400 kept to its low 8 bits
        {false, "Coil Status", "2000", 1, 250},
        {false, "", "4", 0, 8},
        {true, "HOLDING REGISTER", "1", 6, 2},
        {true, "HOLDING REGISTER", "10", 16, 20},
        {true, "COIL STATUS", "9", 15, 2},
        {true, "Coil Status", "1", 5, 1},
        {true, "Input Register", "1", 0, 2},        // no such write code
        {true, "Coil Status", "0", 15, 0},
        {true, "Coil Status", "2147483647", 15, 0}, // (2^31 - 1 + 7) div 8 = 2^28, low byte 0
        {false, "Holding Register", "-1", 3, 0xFE},
    };
    // Only the two bytes that depend on Type and NPoint are checked; the rest of the record
    // follows the base rule.
    for (const auto& c : cases) {
        Config_Fixture config;
        std::string row = Row(c.write ? Write_Rule() : Read_Rule(), {{"Type", c.type}, {"NPoint", c.npoint}});
        config.Rules(c.write ? std::vector<std::string>{} : std::vector{row},
                     c.write ? std::vector{row} : std::vector<std::string>{});
        Bytes record = Record(config.Build(), 0);
        // The failure output names both the type and NPoint, since several cases share a type.
        EXPECT_EQ(record[9], c.code) << c.type << " " << c.npoint;
        EXPECT_EQ(record[30], c.byte_count) << c.type << " " << c.npoint;
    }
}

TEST(Modbus_Rules, Taken_Rows_Fill_Records_Read_First)
{
    Config_Fixture config;
    // The first read row is taken, N leaves the second out, and " y " is taken after trimming and
    // ignoring case. In the write section a row without Enable is taken, an empty Enable or n is
    // not, and Y is.
    config.Rules({Row(Read_Rule(), {{"Address", "1"}}), Row(Read_Rule(), {{"Enable", "N"}, {"Address", "2"}}),
                  Row(Read_Rule(), {{"Enable", " y "}, {"Address", "3"}})},
                 {Row(Write_Rule(), {{"Address", "4"}}, {"Enable"}), Row(Write_Rule(), {{"Enable", ""}}),
                  Row(Write_Rule(), {{"Enable", "n"}}), Row(Write_Rule(), {{"Address", "5"}, {"Enable", "Y"}})});
    Bank_Images images = config.Build();
    // Four rows are taken: the read rows fill the first records in row order, and the write rows
    // follow them.
    EXPECT_EQ(U32_At(images.Bank1, 72), 4u);
    const std::uint32_t addresses[] = {1, 3, 4, 5};
    // Address is the 16-bit field at record offset 10, which tells the records apart.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(U16_At(Record(images, i), 10), addresses[i]) << "record " << i;
    // The 1020 records after the last taken one stay zero.
    EXPECT_EQ(Slice(images.Bank2, Table + 4 * 32, (1024 - 4) * 32), Bytes((1024 - 4) * 32, 0));
}

// offset and width locate the little-endian field read back from record 0, and expected is its
// value.
struct Fallback_Case {
    const char* name;
    bool write;
    Key_Values changes;
    std::vector<std::string> removed;
    std::size_t offset;
    std::size_t width;
    std::uint32_t expected;
};

TEST(Modbus_Rules, Optional_Attributes_Fall_Back)
{
    // A Port that is absent or not a number falls back to 502, and 70 000 keeps its low 16 bits:
    // 70 000 − 65 536 = 4464. Slave_ID 257 keeps its low byte, 1. Each address part is trimmed,
    // may carry leading zeros or a sign, and keeps only its low 8 bits, so 10, -1, 2^31 − 1 and 0
    // give 0x0AFFFF00. In a read rule Swap "y" adds nothing while SwapWord "y" adds 8; in a write
    // rule Swap "y" adds 4, and OnChange " Y" with its blank adds nothing.
    const Fallback_Case cases[] = {
        {"port not a number", false, {{"Port", "abc"}}, {}, 14, 2, 502},
        {"port absent", true, {}, {"Port"}, 14, 2, 502},
        {"port kept to 16 bits", false, {{"Port", "70000"}}, {}, 14, 2, 70000 & 0xFFFF},
        {"read position absent", false, {}, {"Position"}, 0, 2, 0},
        {"read bit empty", false, {{"Bit", ""}}, {}, 2, 2, 0},
        {"write bit empty", true, {{"Bit", ""}}, {}, 2, 2, 0},
        {"write poll time not a number", true, {{"PollTime", "abc"}}, {}, 4, 4, 0},
        {"write max error absent", true, {}, {"MaxError"}, 24, 4, 0},
        {"slave id kept to 8 bits", false, {{"Slave_ID", "257"}}, {}, 8, 1, 1},
        {"address with blanks around the parts", false, {{"IP_Address", " 192 . 168 .0. 20 "}}, {}, 16, 4, 0xC0A80014},
        {"address parts kept to 8 bits", false, {{"IP_Address", "256.1.2.3"}}, {}, 16, 4, 0x00010203},
        {"address parts of any length and sign", false, {{"IP_Address", "0000000010.-1.2147483647.000"}}, {}, 16, 4,
         0x0AFFFF00},
        {"read Swap must be exactly Y", false, {{"Swap", "y"}, {"SwapWord", "y"}}, {}, 31, 1, 8},
        {"read flags absent", false, {}, {"Swap", "SwapWord"}, 31, 1, 0},
        {"write flags upper case", true, {{"Swap", "y"}, {"OnChange", " Y"}}, {}, 31, 1, 4},
    };
    for (const auto& c : cases) {
        Config_Fixture config;
        std::string row = Row(c.write ? Write_Rule() : Read_Rule(), c.changes, c.removed);
        config.Rules(c.write ? std::vector<std::string>{} : std::vector{row},
                     c.write ? std::vector{row} : std::vector<std::string>{});
        // Get_Le assembles width bytes starting at offset, least significant first.
        EXPECT_EQ(Get_Le(Record(config.Build(), 0), c.offset, c.width), c.expected) << c.name;
    }
}

// attribute is the name the message must quote, and it is also the key that the disabled row fills
// with junk.
struct Error_Case {
    bool write;
    Key_Values changes;
    std::vector<std::string> removed;
    const char* attribute;
};

TEST(Modbus_Rules, Required_Attributes_End_The_Compilation_Naming_Row_And_Attribute)
{
    // Each case breaks one required attribute in one way: a value that is not a whole number
    // (NPoint "+1" and "1.5" included), an address with too few parts, too many parts or an empty
    // part, or the attribute missing or empty.
    const Error_Case cases[] = {
        {false, {{"PollTime", "abc"}}, {}, "PollTime"},
        {false, {}, {"MaxError"}, "MaxError"},
        {false, {{"IP_Address", "192.168.1"}}, {}, "IP_Address"},
        {false, {{"IP_Address", "1.2.3.4.5"}}, {}, "IP_Address"},
        {false, {{"IP_Address", "1..3.4"}}, {}, "IP_Address"},
        {false, {}, {"IP_Address"}, "IP_Address"},
        {false, {{"Slave_ID", ""}}, {}, "Slave_ID"},
        {false, {}, {"Type"}, "Type"},
        {false, {{"NPoint", "1.5"}}, {}, "NPoint"},
        {false, {}, {"Address"}, "Address"},
        {true, {}, {"Position"}, "Position"},
        {true, {{"NPoint", "+1"}}, {}, "NPoint"},
        {true, {}, {"Type"}, "Type"},
    };
    for (const auto& c : cases) {
        Config_Fixture config;
        std::string bad = Row(c.write ? Write_Rule() : Read_Rule(), c.changes, c.removed);
        std::string good = Row(c.write ? Write_Rule() : Read_Rule());
        // The disabled row carries junk in the same attribute, so a row left out by Enable is not
        // checked and cannot be the row the message names.
        std::string disabled = Row(c.write ? Write_Rule() : Read_Rule(), {{"Enable", "N"}, {c.attribute, "junk"}});
        std::vector<std::string> rows = {good, disabled, bad};   // the fault is on row 3
        // For write cases the read section holds a single good row, so the row number in the
        // message counts within the write section only.
        config.Rules(c.write ? std::vector<std::string>{good} : rows, c.write ? rows : std::vector<std::string>{});
        std::string message = config.Build_Error();
        const std::string section = c.write ? "Modbus_Write" : "Modbus_Read";
        // The message must name the file, the row within its section, and the attribute in double
        // quotes.
        EXPECT_NE(message.find("ModbusTCPM_SetAccess.xml"), std::string::npos) << message;
        EXPECT_NE(message.find("row 3 of " + section), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("\"") + c.attribute + "\""), std::string::npos) << message;
    }
}

// The address is split at its dots before any part is read: a part that is
// not a number is named only when the dots are all there to find.
TEST(Modbus_Rules, Address_Refusals_Say_Which_Fault)
{
    // The expected texts quote the address as given. "abc" and "1.2.3" are reported as having too
    // few parts, while "x.2", an empty last part, a fifth part and a part too large for a whole
    // number are reported as not four whole numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "\"abc\" has fewer than four parts"},
        {"1.2.3", "\"1.2.3\" has fewer than four parts"},
        {"x.2", "\"x.2\" is not an address of four whole numbers"},
        {"1.2.3.", "\"1.2.3.\" is not an address of four whole numbers"},
        {"1.2.3.4.5", "\"1.2.3.4.5\" is not an address of four whole numbers"},
        {"1.2.3.99999999999", "\"1.2.3.99999999999\" is not an address of four whole numbers"},
    };
    // Only the problem text is checked here; the file and row naming are covered by the cases
    // above.
    for (const auto& [address, problem] : cases) {
        Config_Fixture config;
        config.Rules({Row(Read_Rule(), {{"IP_Address", address}})}, {});
        std::string message = config.Build_Error();
        EXPECT_NE(message.find(problem), std::string::npos) << message;
    }
}

TEST(Modbus_Rules, Error_Message_Quotes_The_Text_Shortly)
{
    Config_Fixture config;
    // The PollTime is 100 nines followed by x, 101 characters in all, so it is not a whole number
    // and is too long to quote in full.
    config.Rules({Row(Read_Rule(), {{"PollTime", std::string(100, '9') + "x"}})}, {});
    std::string message = config.Build_Error();
    // Only the first 40 characters are quoted, followed by three dots, which keeps the whole
    // message under 300 characters.
    EXPECT_NE(message.find("\"" + std::string(40, '9') + "...\" is not a whole number"), std::string::npos) << message;
    EXPECT_LT(message.size(), 300u);
}

TEST(Modbus_Rules, More_Rules_Than_The_Table_Holds_Are_Refused)
{
    Config_Fixture config;
    // 512 taken read rules and 512 taken write rules fill the 1024 records exactly.
    std::vector<std::string> read(512, Row(Read_Rule())), write(512, Row(Write_Rule()));
    config.Rules(read, write);
    Bank_Images full = config.Build();
    EXPECT_EQ(U32_At(full.Bank1, 72), 1024u);
    // Record 1023 holds a write rule because read rules come first; its address 100 is the base
    // write rule's.
    EXPECT_EQ(U16_At(Record(full, 1023), 10), 100u);   // the last write rule fills the last record

    write.push_back(Row(Write_Rule()));
    // The disabled row shows that the limit counts only taken rows: 512 + 513 = 1025 taken, one
    // over the 1024 records.
    write.push_back(Row(Write_Rule(), {{"Enable", "N"}}));   // not taken, not counted
    config.Rules(read, write);
    std::string message = config.Build_Error();
    // The message states both the number of taken rules and the table's capacity.
    EXPECT_NE(message.find("1025"), std::string::npos) << message;
    EXPECT_NE(message.find("1024"), std::string::npos) << message;
}

TEST(Modbus_Rules, Missing_Sections_Or_File_Give_No_Rules)
{
    Config_Fixture config;
    // Only a Modbus_Write section is present; the missing Modbus_Read section gives no read rules
    // and no error.
    config.folder.Write("ModbusTCPM_SetAccess.xml",
                        Config_Fixture::Table("PROFINET_Master_to_Modbus_TCP_Master",
                                              "<Modbus_Write>" + Config_Fixture::Rows({Row(Write_Rule())})
                                                  + "</Modbus_Write>"));
    Bank_Images images = config.Build();
    EXPECT_EQ(U32_At(images.Bank1, 72), 1u);
    // The single write rule has one point on a holding register, so its function code is 6.
    EXPECT_EQ(Record(images, 0)[9], 6);

    // A file with no table gives zero rules. Build is called again on the same fixture, so the
    // file is read anew on each call.
    config.folder.Write("ModbusTCPM_SetAccess.xml", "<Rules/>");
    EXPECT_EQ(U32_At(config.Build().Bank1, 72), 0u);

    // With no file at all, the count and the whole table are zero and the build still succeeds.
    std::filesystem::remove(config.files.ModbusTCPM_SetAccess);
    images = config.Build();
    EXPECT_EQ(U32_At(images.Bank1, 72), 0u);
    EXPECT_EQ(Slice(images.Bank2, Table, 32 * 1024), Bytes(32 * 1024, 0));
}

TEST(Modbus_Rules, Attributes_In_Any_Order_Read_The_Same_And_A_Repeated_One_Is_Refused)
{
    // The attributes are reversed and an unknown Comment attribute is inserted in fourth place;
    // the record must depend only on the names and values.
    Key_Values reversed = Read_Rule();
    std::reverse(reversed.begin(), reversed.end());
    reversed.insert(reversed.begin() + 3, {"Comment", "hand-edited"});
    Config_Fixture ordered, shuffled;
    ordered.Rules({Row(Read_Rule())}, {});
    shuffled.Rules({Attributes(reversed)}, {});
    EXPECT_EQ(Record(shuffled.Build(), 0), Record(ordered.Build(), 0));

    // An attribute named twice is not XML: the file is refused, never read
    // in part.
    Config_Fixture twice;
    // The full attribute list already holds PollTime, so appending another makes it appear twice
    // in the same element.
    twice.Rules({Attributes(Read_Rule()) + " PollTime=\"5\""}, {});
    const std::string message = twice.Build_Error();
    // The message names the file and says it cannot be read as XML, instead of naming a row or an
    // attribute.
    EXPECT_NE(message.find("ModbusTCPM_SetAccess.xml: cannot be read as XML"), std::string::npos) << message;
}

// Wherever the repeated attribute lies (a row no rule is taken from, a row
// after one that ends the compilation, a name no rule knows, below a row,
// in a section the rules are not read from) the file is refused as not
// XML, and a row read before it does not speak first.
TEST(Modbus_Rules, A_Repeated_Attribute_Anywhere_Refuses_The_File)
{
    // bad_read alone would end the compilation at its PollTime, and twice repeats Port.
    const std::string bad_read = Row(Read_Rule(), {{"PollTime", "x"}});
    const std::string twice = Row(Read_Rule()) + " Port=\"1\"";
    // In order, the repeat lies on a disabled row, on a row after a failing row, in a write
    // section after a failing read row, on an unknown name, on a child element below a failing
    // row, in a second Modbus_Read section, and in a section named Other.
    const std::vector<std::string> files = {
        Config_Fixture::Table("R", "<Modbus_Read><row " + Row(Read_Rule(), {{"Enable", "N"}}) + " Bit=\"1\"/></Modbus_Read>"),
        Config_Fixture::Table("R", "<Modbus_Read><row " + bad_read + "/><row " + twice + "/></Modbus_Read>"),
        Config_Fixture::Table("R", "<Modbus_Read><row " + bad_read + "/></Modbus_Read><Modbus_Write><row "
                                       + Row(Write_Rule()) + " Bit=\"1\"/></Modbus_Write>"),
        Config_Fixture::Table("R", "<Modbus_Read><row " + Row(Read_Rule()) + " Note=\"a\" Note=\"b\"/></Modbus_Read>"),
        Config_Fixture::Table("R", "<Modbus_Read><row " + bad_read + "><x a=\"1\" a=\"2\"/></row></Modbus_Read>"),
        Config_Fixture::Table("R", "<Modbus_Read><row " + bad_read + "/></Modbus_Read><Modbus_Read><row " + twice
                                       + "/></Modbus_Read>"),
        Config_Fixture::Table("R", "<Modbus_Read/><Other><row " + twice + "/></Other>"),
    };
    for (const std::string& text : files) {
        Config_Fixture config;
        config.folder.Write("ModbusTCPM_SetAccess.xml", text);
        const std::string message = config.Build_Error();
        // After the "<" the message goes on to name the element that holds the repeat.
        EXPECT_NE(message.find("ModbusTCPM_SetAccess.xml: cannot be read as XML (an attribute twice in <"),
                  std::string::npos)
            << message;
    }
}

TEST(Modbus_Rules, Rows_Are_Element_Children_Whatever_Their_Name)
{
    Config_Fixture config;
    // The section holds a comment, a child named rule and a child named row; the comment is
    // skipped and both elements count as rows.
    config.folder.Write("ModbusTCPM_SetAccess.xml",
                        Config_Fixture::Table("PROFINET_Master_to_Modbus_TCP_Master",
                                              "<Modbus_Read><!-- note --><rule " + Row(Read_Rule()) + "/>"
                                                  + "<row " + Row(Read_Rule(), {{"PollTime", "x"}})
                                                  + "/></Modbus_Read><Modbus_Write/>"));
    // The rule element is row 1 and is valid, so the failing PollTime is reported on row 2.
    std::string message = config.Build_Error();
    EXPECT_NE(message.find("row 2 of Modbus_Read"), std::string::npos) << message;   // the comment is no row
}

} // namespace
