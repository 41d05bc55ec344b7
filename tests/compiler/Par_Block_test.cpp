// Bank 1: the parameter block's initial state, its fields from ParGen.xml
// with their fallbacks and older keys, the switches, the text fields, the
// numbers at their widest and the checksum.
#include <gtest/gtest.h>

#include "compiler/Par_Block.h"
#include "Config_Fixture.h"

namespace {

// One field of the expected block: bytes laid down at a fixed offset in bank 1, with every other
// byte left zero.
struct Golden_Field {
    // Byte position in the 2048-byte bank; offset plus bytes.size() must stay within 2044 or the
    // copy in Expect_Block runs into the checksum or past the buffer.
    std::size_t offset;
    // Stored least significant byte first, so the number 9600 (0x2580) is written as {0x80, 0x25,
    // 0x00, 0x00}.
    Bytes bytes;
};

// The checksum as the device computes it: the sum of bytes 0 to 2043.
// Worked out here, not by the compiler, so that both must agree.
std::uint32_t Byte_Sum(const Bytes& block)
{
    // A 32-bit sum cannot wrap here: at most 2044 bytes of 255 give 521 220.
    std::uint32_t sum = 0;
    // The count stops at 2044 so that the four checksum bytes never count towards their own value.
    for (std::size_t i = 0; i < 2044; ++i)
        sum += block[i];
    // Expect_Block stores this value in bytes 2044 to 2047; the Address_Fields test compares it
    // with the compiler's checksum.
    return sum;
}

// Compares the whole block with the fields listed; every other byte before
// the checksum must be zero, and the checksum must be the byte sum.
void Expect_Block(const Bytes& bank1, const std::vector<Golden_Field>& fields)
{
    // ASSERT stops the test before the loop below indexes a shorter block out of range.
    ASSERT_EQ(bank1.size(), 2048u);
    // Starts all zero, so any byte the compiler writes that no listed field names shows up as a
    // mismatch.
    Bytes expected(2048, 0);
    for (const auto& field : fields)
        std::copy(field.bytes.begin(), field.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(field.offset));
    // The expected checksum comes from the expected bytes, so a wrong field also makes the
    // checksum bytes differ.
    const std::uint32_t sum = Byte_Sum(expected);
    // Little-endian split: byte 2044 takes the lowest 8 bits and byte 2047 the highest.
    expected[2044] = sum & 0xFF;
    expected[2045] = (sum >> 8) & 0xFF;
    expected[2046] = (sum >> 16) & 0xFF;
    expected[2047] = (sum >> 24) & 0xFF;
    // Every byte is checked rather than stopping at the first failure, and each failure names its
    // offset.
    for (std::size_t i = 0; i < 2048; ++i)
        EXPECT_EQ(bank1[i], expected[i]) << "byte " << i;
}

// The fields every image carries whatever ParGen.xml holds.
std::vector<Golden_Field> Fixed_Fields()
{
    // Each value is little-endian; the trailing comments give the number or address it encodes.
    return {
        {0, {0x90, 0xD0, 0x03, 0x00}},           // 250000
        {4, {0x90, 0xD0, 0x03, 0x00}},           // 250000
        {12, {0x80, 0x25, 0x00, 0x00}},          // 9600
        {52, {0x10, 0x27}},                      // 10000
        {54, {0x11, 0x27}},                      // 10001
        {56, {0x11, 0x27}},                      // 10001
        {196, {0x00, 0x04, 0x08, 0x00}},         // rule table at 0x80400
        {436, {8, 8, 8, 8, 8, 8, 8, 8}},
        {1512, {0x00, 0x84, 0x08, 0x00}},        // IEC 61850 section at 0x88400
    };
}

// Takes the first list by value, appends the second and returns the result; the caller's lists are
// left as they are.
std::vector<Golden_Field> Plus(std::vector<Golden_Field> fields, const std::vector<Golden_Field>& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// A fixture with no ParGen.xml at all still yields a full block: the fixed fields plus the Modbus
// address defaults.
TEST(Par_Block, Without_ParGen_The_Block_Keeps_Its_Initial_State)
{
    Config_Fixture config;
    Bank_Images images = config.Build();
    // Only the Modbus address block is set beyond the fixed fields; every other byte must stay
    // zero.
    Expect_Block(images.Bank1, Plus(Fixed_Fields(), {
        // 192.168.2.205, mask 255.255.255.0, gateway off
        {40, {0xC0, 0xA8, 0x02, 0xCD, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        // IEC 61850 side, names, DNS, time-outs and Image_Version all zero
    }));
}

// The default ParGen.xml fills the time-outs, both address blocks, the server name and
// Image_Version; the gateway octets stay at 0xFF because its switch is off.
TEST(Par_Block, Default_ParGen_Gives_The_Documented_Block)
{
    Config_Fixture config;
    config.ParGen(Default_ParGen());
    Bank_Images images = config.Build();
    // 1000 is 0x3E8 and 100 is 0x64, both stored in four little-endian bytes.
    Expect_Block(images.Bank1, Plus(Fixed_Fields(), {
        {32, {0xE8, 0x03, 0x00, 0x00}},                                                   // time-out 1000
        {36, {0x64, 0x00, 0x00, 0x00}},                                                   // cyclic 100
        {40, {0xC0, 0xA8, 0x00, 0x05, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},   // Modbus side, gateway off
        {64, {0xE8, 0x03, 0x00, 0x00}},                                                   // empty NTP poll time: 1000
        {388, {0xC0, 0xA8, 0x00, 0x0A, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // IEC 61850 side, gateway off
        {1396, {'G', 'a', 't', 'e', 'w', 'a', 'y'}},                                     // server name
        {1644, {'1', '.', '0', '0', '3'}},                                               // Image_Version
    }));
}

// Works on a Par_Block directly, with no compilation, so the checksum rule is tested apart from
// the fields.
TEST(Par_Block, Checksum_Sums_The_First_2044_Bytes)
{
    Par_Block block;
    block.Bytes[10] = 0x05;
    block.Bytes[2000] = 0xFF;
    block.Bytes[2046] = 0x77;   // inside the checksum field: not counted
    // 0x05 + 0xFF = 260 = 0x104, stored as {0x04, 0x01, 0x00, 0x00}; the 0x77 at 2046 is
    // overwritten and not added.
    Set_Checksum(block);
    EXPECT_EQ(Bytes(block.Bytes.begin() + 2044, block.Bytes.end()), (Bytes{0x04, 0x01, 0x00, 0x00}));

    // Every byte 0xFF, the checksum bytes included, shows that only the first 2044 are summed.
    block.Bytes.fill(0xFF);     // the sum wraps at 2^32 only far beyond this
    EXPECT_EQ(Par_Block_Checksum(block), 2044u * 255u);
    // 521 220 = 0x7F404, stored as {0x04, 0xF4, 0x07, 0x00}: the third byte is non-zero, so a
    // store cut to 16 bits fails.
    Set_Checksum(block);        // 521 220: more than 16 bits, all of it stored
    EXPECT_EQ(Bytes(block.Bytes.begin() + 2044, block.Bytes.end()), (Bytes{0x04, 0xF4, 0x07, 0x00}));
}

// The numbers of the block at the widest values they take: the dialog's
// limits, then the largest whole number a file may hold. Written from the
// layout, so a field stored narrower than its width shows.
TEST(Par_Block, Widest_Values_Fill_Every_Byte_Of_Their_Fields)
{
    // One scenario: ParGen keys to override and the fields they must produce.
    struct Widest_Case {
        const char* name;
        Key_Values changes;
        std::vector<Golden_Field> fields;
    };
    // The second case sets all three numbers to 0x7FFFFFFF so that all four bytes of each field
    // are non-zero.
    const Widest_Case cases[] = {
        {"the dialog's limits",
         {{"Modbus_TCP_Master_TimeOut", "100000"}, {"Modbus_TCP_Master_Cyclic", "10000"},
          {"NTP_Poll_Time", "10000000"}},
         {{32, {0xA0, 0x86, 0x01, 0x00}},     // time-out 100 000
          {36, {0x10, 0x27, 0x00, 0x00}},     // cyclic 10 000
          {64, {0x80, 0x96, 0x98, 0x00}}}},   // NTP poll time 10 000 000
        {"the largest whole numbers",
         {{"Modbus_TCP_Master_TimeOut", "2147483647"}, {"Modbus_TCP_Master_Cyclic", "2147483647"},
          {"NTP_Poll_Time", "2147483647"}},
         {{32, {0xFF, 0xFF, 0xFF, 0x7F}},
          {36, {0xFF, 0xFF, 0xFF, 0x7F}},
          {64, {0xFF, 0xFF, 0xFF, 0x7F}}}},
    };
    for (const auto& c : cases) {
        // Adds the case name to any failure inside this loop pass.
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so nothing from the previous case carries over.
        Config_Fixture config;
        config.ParGen(With(Default_ParGen(), c.changes));
        // The common expectations come last in the list and so win over the case's own fields
        // wherever both cover the same bytes.
        Expect_Block(config.Build().Bank1, Plus(Fixed_Fields(), Plus(c.fields, {
            {40, {0xC0, 0xA8, 0x00, 0x05, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},   // Modbus side, gateway off
            {388, {0xC0, 0xA8, 0x00, 0x0A, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // IEC 61850 side, gateway off
            {1396, {'G', 'a', 't', 'e', 'w', 'a', 'y'}},                                     // server name
            {1644, {'1', '.', '0', '0', '3'}},                                               // Image_Version
        })));
    }
}

// One fallback scenario: keys to delete from the default ParGen, keys to set afterwards, and the
// bytes expected at one offset.
struct Octet_Case {
    const char* name;
    Key_Values changes;
    std::vector<std::string> removed;
    std::size_t offset;
    Bytes expected;
};

// The cases show the rules: a switch is on only for exactly "1"; an address octet keeps the low
// byte of its number; a present but non-numeric current key gives the default and is not replaced
// by its older key; a missing key or one with child elements falls back to the older key, then to
// the default.
TEST(Par_Block, Address_Fields_Fall_Back_Key_By_Key)
{
    // Worked number: "300" is 0x12C, so its low byte 0x2C = 44 is stored; "-1" keeps 0xFF = 255.
    const Octet_Case cases[] = {
        {"gateway on", {{"IEC61850_Server_EN_GAT", "1"}}, {}, 396, {0xC0, 0xA8, 0x00, 0x01}},
        {"switch ' 1' is off", {{"IEC61850_Server_EN_GAT", " 1"}}, {}, 396, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"switch '01' is off", {{"IEC61850_Server_EN_GAT", "01"}}, {}, 396, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"older switch on", {{"Ethernet_EN_GAT", "1"}}, {"IEC61850_Server_EN_GAT"}, 396, {0xC0, 0xA8, 0x00, 0x01}},
        {"current switch wins", {{"Ethernet_EN_GAT", "1"}}, {}, 396, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"no switch at all", {}, {"IEC61850_Server_EN_GAT"}, 396, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"300 keeps its low byte", {{"IEC61850_Server_IP1", "300"}}, {}, 388, {44, 168, 0, 10}},
        {"negative keeps its low byte", {{"IEC61850_Server_IP4", "-1"}}, {}, 388, {192, 168, 0, 255}},
        {"not a number gives the default", {{"IEC61850_Server_IP2", "abc"}, {"Ethernet_IP2", "7"}}, {}, 388,
         {192, 168, 0, 10}},
        {"older key when the current one is missing",
         {{"Ethernet_IP1", "10"}, {"Ethernet_IP2", "1"}, {"Ethernet_IP3", "2"}, {"Ethernet_IP4", "3"}},
         {"IEC61850_Server_IP1", "IEC61850_Server_IP2", "IEC61850_Server_IP3", "IEC61850_Server_IP4"}, 388,
         {10, 1, 2, 3}},
        {"older mask", {{"Ethernet_SM4", "128"}}, {"IEC61850_Server_SM4"}, 392, {255, 255, 255, 128}},
        {"default when both are missing", {}, {"IEC61850_Server_SM1"}, 392, {255, 255, 255, 0}},
        {"element with child elements counts as missing",
         {{"IEC61850_Server_IP3", "<b>5</b>"}, {"Ethernet_IP3", "9"}}, {}, 388, {192, 168, 9, 10}},
        {"Modbus side has no older keys", {{"Ethernet_IP1", "10"}}, {"Modbus_TCP_Master_IP1"}, 40,
         {192, 168, 0, 5}},
        {"Modbus gateway on", {{"Modbus_TCP_Master_EN_GAT", "1"}, {"Modbus_TCP_Master_GAT4", "254"}}, {}, 48,
         {192, 168, 0, 254}},
        {"DNS on reads both servers", {{"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Primary_DNS1", "1"}}, {}, 1420,
         {1, 8, 8, 8}},
        {"DNS on, secondary missing", {{"Eth_Conn_Enable_DNS", "1"}},
         {"Eth_Conn_Secondary_DNS1", "Eth_Conn_Secondary_DNS2", "Eth_Conn_Secondary_DNS3", "Eth_Conn_Secondary_DNS4"},
         1340, {8, 8, 4, 4}},
        {"DNS off leaves zeros", {{"Eth_Conn_Primary_DNS1", "1"}}, {}, 1420, {0, 0, 0, 0}},
        {"older DNS switch is not read", {{"IEC61850_Server_EN_DNS", "1"}, {"IEC61850_Server_DNS1", "4"}},
         {"Eth_Conn_Enable_DNS"}, 1420, {0, 0, 0, 0}},
        {"DHCP flag", {{"Eth_Conn_DHCP_Cable", "1"}}, {}, 1256, {1, 0}},
        {"DHCP 'true' is off", {{"Eth_Conn_DHCP_Cable", "true"}}, {}, 1256, {0, 0}},
        {"time-out as 32 bits", {{"Modbus_TCP_Master_TimeOut", "100000"}}, {}, 32, {0xA0, 0x86, 0x01, 0x00}},
        {"negative cyclic in 32 bits", {{"Modbus_TCP_Master_Cyclic", "-2"}}, {}, 36, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"cyclic not a number", {{"Modbus_TCP_Master_Cyclic", " 5"}}, {}, 36, {100, 0, 0, 0}},
        {"NTP poll time", {{"NTP_Poll_Time", "3600"}}, {}, 64, {0x10, 0x0E, 0, 0}},
    };
    for (const auto& c : cases) {
        Config_Fixture config;
        // Keys are removed first and then set, so a case can drop the current key and still supply
        // its older one.
        config.ParGen(With(Without(Default_ParGen(), c.removed), c.changes));
        Bank_Images images = config.Build();
        // Only the slice at the case's offset is compared; the other bytes of bank 1 are not
        // checked here.
        EXPECT_EQ(Slice(images.Bank1, c.offset, c.expected.size()), c.expected) << c.name;
        // The compiler's stored checksum must equal the sum recomputed over the built block,
        // whatever the case changed.
        EXPECT_EQ(U32_At(images.Bank1, 2044), Byte_Sum(images.Bank1)) << c.name;
    }
}

// Text fields keep only the low byte of each Unicode code point, are cut to their width and are
// zero-terminated inside it.
TEST(Par_Block, Names_Are_Cut_Low_Byte_Texts)
{
    struct Name_Case {
        Key_Values changes;
        std::size_t offset;
        Bytes expected;
    };
    // Worked cases: 20 letters are cut to 15 plus a zero at 1396 + 15; "Caf\xC3\xA9" is UTF-8 for
    // U+00E9 and keeps 0xE9; the euro sign U+20AC keeps 0xAC; an empty name writes zeros.
    const Name_Case cases[] = {
        {{{"IEC61850_Server_Name_Of_Server", "ABCDEFGHIJKLMNOPQRST"}}, 1396,
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0}},
        {{{"IEC61850_Server_Name_Of_Server", "Caf\xC3\xA9"}}, 1396, {'C', 'a', 'f', 0xE9, 0}},
        {{{"IEC61850_Server_Name_Of_Server", "\xE2\x82\xAC" "1"}}, 1396, {0xAC, '1', 0}},
        {{{"IEC61850_Server_Name_Of_Server", ""}}, 1396, {0, 0}},
        {{{"Eth_Conn_Device_Name", std::string(40, 'd')}}, 1300, Bytes(31, 'd')},
    };
    for (const auto& c : cases) {
        Config_Fixture config;
        config.ParGen(With(Default_ParGen(), c.changes));
        Bank_Images images = config.Build();
        EXPECT_EQ(Slice(images.Bank1, c.offset, c.expected.size()), c.expected);
    }
    // A 40-character device name fills 31 bytes from 1300, and 1300 + 31 = 1331 must still be the
    // zero terminator.
    Config_Fixture config;
    config.ParGen(With(Default_ParGen(), {{"Eth_Conn_Device_Name", std::string(40, 'd')}}));
    EXPECT_EQ(config.Build().Bank1[1331], 0);   // byte 32 of the device name field stays zero

    // When the name key is missing, the server name falls back to "Gateway".
    Config_Fixture missing;
    missing.ParGen(Without(Default_ParGen(), {"IEC61850_Server_Name_Of_Server"}));
    EXPECT_EQ(Slice(missing.Build().Bank1, 1396, 8), (Bytes{'G', 'a', 't', 'e', 'w', 'a', 'y', 0}));
}

// A server name sets the address field at bank 1 offset 60 to 0x80000 and writes the text at the
// start of bank 2.
TEST(Par_Block, NTP_Server_Name_Sets_Its_Address_And_Bank2_Field)
{
    Config_Fixture config;
    config.ParGen(With(Default_ParGen(), {{"NTP_Server_URL", "pool.ntp.example"}}));
    Bank_Images images = config.Build();
    // Read as a little-endian 32-bit number from bank 1 at offset 60.
    EXPECT_EQ(U32_At(images.Bank1, 60), 0x80000u);
    EXPECT_EQ(Slice(images.Bank2, 0, 17), (Bytes{'p', 'o', 'o', 'l', '.', 'n', 't', 'p', '.', 'e', 'x', 'a', 'm',
                                                 'p', 'l', 'e', 0}));

    // The same fixture is rebuilt with a 1100-character name: only the first 1024 bytes are kept,
    // with no room for a terminator.
    config.ParGen(With(Default_ParGen(), {{"NTP_Server_URL", std::string(1100, 'n')}}));
    images = config.Build();
    EXPECT_EQ(Slice(images.Bank2, 0, 1024), Bytes(1024, 'n'));   // full field, no terminator
    EXPECT_EQ(Slice(images.Bank2, 1024, 32), Bytes(32, 0));      // the rule table starts untouched

    // With no server name, the address field goes back to 0 and the 1024 bytes of bank 2 go back
    // to zero.
    config.ParGen(Default_ParGen());
    images = config.Build();
    EXPECT_EQ(U32_At(images.Bank1, 60), 0u);
    EXPECT_EQ(Slice(images.Bank2, 0, 1024), Bytes(1024, 0));
}

// Two builds from one fixture: values from the first build must not leak into the second.
TEST(Par_Block, Each_Compilation_Starts_From_The_Initial_State)
{
    Config_Fixture config;
    config.ParGen(With(Default_ParGen(), {{"Eth_Conn_Enable_DNS", "1"}, {"NTP_Server_URL", "x"}}));
    Bank_Images first = config.Build();
    EXPECT_EQ(Slice(first.Bank1, 1420, 4), (Bytes{8, 8, 8, 8}));
    config.ParGen(Default_ParGen());
    Bank_Images second = config.Build();
    // With DNS off both DNS fields go back to zero, and so does the first byte of the bank 2 text
    // that "x" set.
    EXPECT_EQ(Slice(second.Bank1, 1420, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Slice(second.Bank1, 1340, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(second.Bank2[0], 0);
}

} // namespace
