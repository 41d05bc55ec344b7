// Reading images back: the compiler's worked images field by field, the
// widest values as the files give them, and for configurations chosen to
// reach every corner of the layout and for many generated ones, the records
// read back equal those the compiler wrote.
#include <gtest/gtest.h>

#include <random>

#include "Image_Test_Support.h"
#include "images/Par_Block_Fields.h"

namespace {

// The worked variable is an Int of length 2 at position 10 with no conversion and no factor. It
// reads back as Data_Type 4 with a factor of 1.0.
Key_Values Worked_Variable()
{
    return {{"Enable", "Y"}, {"Name", "V1"}, {"Type", "Int"}, {"Length", "2"}, {"ReadOnly", "N"},
            {"Position", "10"}, {"StartBit", "0"}, {"Conversion", "None"}, {"MultiplicationFactor", "None"},
            {"Swap", "N"}, {"SwapWord", "N"}};
}

// The worked rule is one holding-register read of 10 points from 192.168.0.20. The other tests
// vary it through With.
Key_Values Worked_Read_Rule()
{
    return {{"Enable", "Y"}, {"IP_Address", "192.168.0.20"}, {"Port", "502"}, {"Slave_ID", "1"},
            {"Type", "HOLDING REGISTER"}, {"Address", "0"}, {"NPoint", "10"}, {"PollTime", "1000"},
            {"MaxError", "3"}, {"Position", "0"}, {"Bit", "0"}, {"Swap", "N"}, {"SwapWord", "N"},
            {"Mnemonic", "flow"}};
}

TEST(Bank_Reader, Worked_Images_Read_Field_By_Field)
{
    Config_Fixture config;
    config.ParGen(Default_ParGen());
    config.Variables({Attributes(Worked_Variable())});
    config.Rules({Attributes(Worked_Read_Rule())}, {});
    // Read_Back takes the images the fixture builds and reads them again. When ok is false, the
    // error text is printed with the failure.
    Bank_Read_Result read = Read_Back(config.Build());
    ASSERT_TRUE(read.ok) << read.error.Text();

    ASSERT_EQ(read.records.Rule_Table.size(), 1u);
    const Modbus_Rule& rule = read.records.Rule_Table[0];
    // The octets are packed with the first in the high byte: 192, 168, 0 and 20 are 0xC0, 0xA8,
    // 0x00 and 0x14.
    EXPECT_EQ(rule.Server_Address, 0xC0A80014u);
    EXPECT_EQ(rule.Port, 502);
    EXPECT_EQ(rule.Slave_ID, 1);
    // A holding-register read takes Modbus function code 3. Ten registers of two bytes each give
    // the Byte_Count of 20.
    EXPECT_EQ(rule.Function_Code, 3);
    EXPECT_EQ(rule.NPoint, 10);
    EXPECT_EQ(rule.PollTime, 1000u);
    EXPECT_EQ(rule.MaxError, 3u);
    EXPECT_EQ(rule.Byte_Count, 20);
    EXPECT_EQ(rule.Flags, 0);

    const TIEC61850& server = read.records.Server;
    EXPECT_EQ(server.port, 102);
    EXPECT_EQ(server.TLS_Enable, 0u);
    // With TLS off no certificate is written, so the certificate table and the variable table both
    // start right after the 54-byte header: 0x88400 plus 0x36.
    EXPECT_EQ(server.TLS_Data.Known_Cert_Add, 0x88436u);
    EXPECT_EQ(server.Var_Add, 0x88436u);
    // The one variable takes 32 bytes, so 0x36 plus 0x20 puts the zero byte at 0x88456. The pool
    // then begins with the name V1 at 0x88457.
    EXPECT_EQ(server.TLS_Data.key_add, 0x88456u);   // the zero byte
    EXPECT_EQ(server.TLS_Data.Key_Password_Add, 0u);
    // An empty key points at the zero byte, but the unset key password and server password read
    // back as address 0.
    EXPECT_EQ(server.Password_Add, 0u);
    ASSERT_EQ(server.Variables.size(), 1u);
    const TIEC61850_Var& variable = server.Variables[0];
    EXPECT_EQ(variable.Name, "V1");
    EXPECT_EQ(variable.Name_Add, 0x88457u);
    EXPECT_EQ(variable.Data_Type, 4u);
    EXPECT_EQ(variable.Position, 10u);
    EXPECT_EQ(variable.Length, 2u);
    EXPECT_EQ(variable.Multiplication_Factor, 1.0f);
    // The default parameters give an empty NTP name.
    EXPECT_EQ(read.records.NTP_Name, "");
}

// The widest values read back as the files wrote them, not as the compiler's
// records hold them: a field that writer and reader both kept too narrow
// would still read back "as compiled".
TEST(Bank_Reader, Widest_Values_Read_Back_As_The_Files_Give_Them)
{
    Config_Fixture config;
    // The values sit at the top of 32-bit signed and 16-bit ranges, for example 2147483647 and
    // 65535.
    config.ParGen(With(Default_ParGen(), {{"Modbus_TCP_Master_TimeOut", "100000"},
                                          {"NTP_Poll_Time", "10000000"},
                                          {"Modbus_TCP_Master_Cyclic", "2147483647"},
                                          {"IEC61850_Server_Port", "65535"},
                                          {"TLS_Server_Enable", "2147483647"}}));
    config.Variables({Attributes(With(Worked_Variable(), {{"Type", "Float"}, {"Length", "2147483647"},
                                                          {"Position", "2147483647"},
                                                          {"StartBit", "2147483647"}}))});
    config.Rules({Attributes(With(Worked_Read_Rule(),
                                  {{"Position", "65535"}, {"Bit", "65535"}, {"PollTime", "100000000"},
                                   {"Address", "65535"}, {"NPoint", "65535"}, {"Port", "65535"},
                                   {"IP_Address", "255.254.253.252"}, {"MaxError", "2147483647"}}))},
                 {});
    Bank_Read_Result read = Read_Back(config.Build());
    ASSERT_TRUE(read.ok) << read.error.Text();

    // Looks the key up in Par_Block_Fields and formats that field from the block as read. An
    // unknown key yields "no such field", which fails the comparison instead of stopping the test.
    const auto field = [&](std::string_view key) {
        for (const Par_Field& f : Par_Block_Fields())
            if (key == f.key)
                return Par_Field_Value(read.records.Block, f);
        return std::string("no such field");
    };
    EXPECT_EQ(field("Modbus_TCP_Master_TimeOut"), "100000");
    EXPECT_EQ(field("NTP_Poll_Time"), "10000000");
    EXPECT_EQ(field("Modbus_TCP_Master_Cyclic"), "2147483647");

    ASSERT_EQ(read.records.Rule_Table.size(), 1u);
    const Modbus_Rule& rule = read.records.Rule_Table[0];
    EXPECT_EQ(rule.Position, 65535);
    EXPECT_EQ(rule.Bit, 65535);
    EXPECT_EQ(rule.PollTime, 100000000u);
    EXPECT_EQ(rule.Address, 65535);
    EXPECT_EQ(rule.NPoint, 65535);
    EXPECT_EQ(rule.Port, 65535);
    EXPECT_EQ(rule.Server_Address, 0xFFFEFDFCu);
    EXPECT_EQ(rule.MaxError, 2147483647u);

    const TIEC61850& server = read.records.Server;
    EXPECT_EQ(server.port, 65535);
    EXPECT_EQ(server.TLS_Enable, 2147483647u);
    ASSERT_EQ(server.Variables.size(), 1u);
    const TIEC61850_Var& variable = server.Variables[0];
    // A Float variable reads back as Data_Type 6, where the Int above reads back as 4.
    EXPECT_EQ(variable.Data_Type, 6u);
    EXPECT_EQ(variable.Position, 2147483647u);
    EXPECT_EQ(variable.Start_Bit, 2147483647u);
    EXPECT_EQ(variable.Length, 2147483647u);
}

// Configurations that reach the corners of the layout: empty and full
// tables, every pool text present or absent, the known-certificate switch,
// empty texts between others, characters cut to their low byte (a zero
// among them), texts at their field's limit.
std::vector<std::function<void(Config_Fixture&)>> Corner_Configurations()
{
    // A certificate-shaped text with escaped multi-byte characters. The root certificate adds "r"
    // to it, so the two texts differ.
    const std::string cert = "-----BEGIN CERTIFICATE-----\nMII\xC3\xA9\n-----END CERTIFICATE-----";
    return {
        [](Config_Fixture&) {},
        [](Config_Fixture& c) { c.ParGen(Default_ParGen()); },
        [cert](Config_Fixture& c) {
            // Every pool text is set at once: a key of 1700 characters, escaped multi-byte
            // characters in the passwords, and the NTP name.
            c.ParGen(With(Default_ParGen(), {{"TLS_Server_Enable", "1"}, {"TLS_Server_Enable_Known_Cert", "1"},
                                             {"TLS_Server_Key", std::string(1700, 'k')},
                                             {"TLS_Server_Key_Password", "p\xC3\xA9"},
                                             {"TLS_Server_Server_Certificate", cert},
                                             {"TLS_Server_Root_Certificate", cert + "r"},
                                             {"IEC61850_Server_Password", "s\xE2\x82\xAC" "cret"},
                                             {"NTP_Server_URL", "pool.ntp.org"}, {"Eth_Conn_Enable_DNS", "1"},
                                             {"IEC61850_Server_EN_GAT", "1"}, {"Eth_Conn_DHCP_Cable", "1"}}));
            // Four certificates, one disabled and one with an empty text, so an empty entry sits
            // between others.
            c.Certificates({R"(Enable="Y" Certificate="A")", R"(Enable="Y" Certificate="")",
                            R"(Enable="N" Certificate="off")", R"(Enable="Y" Certificate="C")"});
            // Two nameless variables on either side of a named one put empty names on both sides
            // of a real one in the pool.
            c.Variables({Attributes(With(Worked_Variable(), {{"Name", ""}})), Attributes(Worked_Variable()),
                         Attributes(With(Worked_Variable(), {{"Name", ""}}))});
        },
        [](Config_Fixture& c) {   // TLS 2: the known certificates stay out of the image
            c.ParGen(With(Default_ParGen(), {{"TLS_Server_Enable", "2"}, {"TLS_Server_Enable_Known_Cert", "1"},
                                             {"TLS_Server_Key_Password", "only"}}));
            c.Certificates({R"(Enable="Y" Certificate="A")"});
        },
        [](Config_Fixture& c) {   // switch on, no certificate: reads back as off
            c.ParGen(With(Default_ParGen(), {{"TLS_Server_Enable", "1"}, {"TLS_Server_Enable_Known_Cert", "1"}}));
        },
        [](Config_Fixture& c) {   // low bytes of zero inside and at the end of texts
            c.ParGen(With(Default_ParGen(), {{"IEC61850_Server_Password", "a\xC4\x80" "b"},
                                             {"NTP_Server_URL", "ntp\xC4\x80"},
                                             {"IEC61850_Server_Name_Of_Server", "\xC4\x80Gate"},
                                             {"Eth_Conn_Device_Name", std::string(40, 'd')}}));
            c.Variables({Attributes(With(Worked_Variable(), {{"Name", "x\xF0\x9F\x98\x80"}})),
                         Attributes(With(Worked_Variable(), {{"Name", "y\xC4\x80"}}))});
        },
        [](Config_Fixture& c) { c.ParGen(With(Default_ParGen(), {{"NTP_Server_URL", std::string(1100, 'n')}})); },
        [](Config_Fixture& c) {
            // 600 reads and 424 writes make 1024 rules, the rule table's full 1024 records, and 50
            // variables make a long variable table.
            std::vector<std::string> read(600, Attributes(Worked_Read_Rule()));
            std::vector<std::string> write(424, Attributes(With(Worked_Read_Rule(), {{"Type", "COIL STATUS"},
                                                                                     {"OnChange", "Y"}})));
            c.Rules(read, write);
            c.Variables(std::vector<std::string>(50, Attributes(Worked_Variable())));
        },
    };
}

TEST(Bank_Reader, Corner_Configurations_Read_Back_As_Compiled)
{
    int index = 0;
    // Each entry gets a new fixture, and the trace names its index so that a failure points at the
    // entry.
    for (const auto& make : Corner_Configurations()) {
        SCOPED_TRACE("configuration " + std::to_string(index++));
        Config_Fixture config;
        make(config);
        // Compiles the fixture, reads the images back and compares the records with those the
        // compiler wrote.
        Expect_Reads_Back_As_Compiled(config);
    }
}

// A generated configuration: every value drawn at random, texts of any
// length and alphabet, numbers in and out of their fields' ranges.
class Generator {
public:
    // The seed fixes every draw that follows, so a failing seed rebuilds the same configuration.
    explicit Generator(unsigned seed) : random_(seed) {}

    void Fill(Config_Fixture& c)
    {
        // The TLS switches, texts and numbers are drawn independently, so mixes such as a key
        // password with TLS off also come up.
        c.ParGen(With(Default_ParGen(),
                      {{"TLS_Server_Enable", Pick({"0", "1", "2"})}, {"TLS_Server_Enable_Known_Cert", Pick({"0", "1"})},
                       {"TLS_Server_Key", Text(300)}, {"TLS_Server_Key_Password", Text(8)},
                       {"TLS_Server_Server_Certificate", Text(200)}, {"TLS_Server_Root_Certificate", Text(200)},
                       {"IEC61850_Server_Password", Text(10)}, {"IEC61850_Server_Port", Number()},
                       {"NTP_Server_URL", Text(30)}, {"NTP_Poll_Time", Number()},
                       {"Modbus_TCP_Master_TimeOut", Number()}, {"Eth_Conn_Enable_DNS", Pick({"0", "1"})},
                       {"IEC61850_Server_Name_Of_Server", Text(20)}, {"Eth_Conn_Device_Name", Text(40)}}));
        std::vector<std::string> certificates, variables, read, write;
        // Counts run from 0 up to and including the bound, so every table can also be empty.
        for (int i = Count(4); i > 0; --i)
            certificates.push_back(Attributes({{"Enable", Pick({"Y", "N"})}, {"Certificate", Text(60)}}));
        for (int i = Count(12); i > 0; --i)
            variables.push_back(Attributes(
                {{"Enable", Pick({"Y", "Y", "N"})}, {"Name", Text(12)}, {"Type", Pick({"Int", "Float", "Digital (Bit)"})},
                 {"Length", Number()}, {"Position", Number()}, {"StartBit", Number()}, {"ReadOnly", Pick({"Y", "N"})},
                 {"Conversion", Pick({"None", "Int to Float", "Float to Int"})},
                 {"MultiplicationFactor", Pick({"None", "0,5", "2.25", "-3", "x"})},
                 {"Swap", Pick({"Y", "N"})}, {"SwapWord", Pick({"Y", "N"})}}));
        for (int i = Count(10); i > 0; --i)
            read.push_back(Rule(false));
        for (int i = Count(10); i > 0; --i)
            write.push_back(Rule(true));
        c.Certificates(certificates);
        c.Variables(variables);
        c.Rules(read, write);
    }

private:
    // Used for both rule lists, but OnChange and OnCMD are drawn only for write rules. The same
    // octet fills two places of the address. Enable may be " y " with spaces and lower case,
    // Address goes up to 70000, past 65535, and Slave_ID up to 300, past 255.
    std::string Rule(bool write)
    {
        const std::string octet = std::to_string(Count(255));
        return Attributes({{"Enable", Pick({"Y", " y ", "N"})}, {"IP_Address", "10." + octet + ".0." + octet},
                           {"Port", Number()}, {"Slave_ID", std::to_string(Count(300))},
                           {"Type", Pick({"Coil Status", "Input Status", "Holding Register", "Input Register", "?"})},
                           {"Address", std::to_string(Count(70000))}, {"NPoint", std::to_string(Count(130))},
                           {"PollTime", std::to_string(Count(5000))}, {"MaxError", std::to_string(Count(9))},
                           {"Position", std::to_string(Count(1500))}, {"Bit", Pick({"0", "7", ""})},
                           {"OnChange", write ? Pick({"Y", "N"}) : "N"}, {"OnCMD", write ? Pick({"Y", "N"}) : "N"},
                           {"Swap", Pick({"Y", "N"})}, {"SwapWord", Pick({"Y", "N"})}});
    }
    // uniform_int_distribution includes both bounds, so Count(most) returns one of most + 1
    // values, 0 through most.
    int Count(int most) { return std::uniform_int_distribution<int>(0, most)(random_); }
    std::string Pick(std::initializer_list<const char*> choices)
    {
        // Count(size - 1) can reach the last entry, so every entry is equally likely, and a
        // repeated entry counts once per listing.
        return *(choices.begin() + Count(static_cast<int>(choices.size()) - 1));
    }
    // The values are in range, just past 65535, negative, the unsigned 32-bit maximum, non-numeric
    // and empty.
    std::string Number() { return Pick({"0", "1", "102", "65537", "-1", "4294967295", "abc", ""}); }
    std::string Text(int most)
    {
        static const char* pieces[] = {"a", "Z", "9", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xC4\x80", "&amp;",
                                       "\xF0\x9F\x98\x80", "-", "\n"};
        std::string text;
        // Count(10) picks among the 11 pieces, so the bound must change whenever the array does. A
        // text has up to most pieces rather than most bytes, since some pieces are several bytes
        // long.
        for (int i = Count(most); i > 0; --i)
            text += pieces[Count(10)];
        return text;
    }

    std::mt19937 random_;
};

TEST(Bank_Reader, Generated_Configurations_Read_Back_As_Compiled)
{
    // Runs 150 seeds in turn. The trace names the seed, and the loop stops at the first failing
    // seed so one broken layout is not reported over and over.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Config_Fixture config;
        Generator(seed).Fill(config);
        Expect_Reads_Back_As_Compiled(config);
        if (HasFailure())
            return;
    }
}

} // namespace
