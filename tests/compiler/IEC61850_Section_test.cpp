// The IEC 61850 section of bank 2: the worked sections, every number field
// at its widest value, the known-certificate table and its switches, the
// variables read from their file, the text pool with its two character
// forms, and the capacity of bank 2.
#include <gtest/gtest.h>

#include <bit>

#include "Config_Fixture.h"

namespace {

constexpr std::size_t Section = 33792;
constexpr std::uint32_t A = 0x88400;

Bytes Section_Of(const Bank_Images& images)
{
    return Bytes(images.Bank2.begin() + Section, images.Bank2.end());
}

Key_Values Variable()
{
    return {{"Enable", "Y"}, {"Name", "V1"}, {"Type", "Int"}, {"Length", "2"}, {"ReadOnly", "N"},
            {"Position", "10"}, {"StartBit", "0"}, {"Conversion", "None"}, {"MultiplicationFactor", "None"},
            {"Swap", "N"}, {"SwapWord", "N"}, {"Mnemonic", "level"}};
}

TEST(IEC61850_Section, Empty_Section_Is_55_Bytes)
{
    const Bytes expected = Hex(
        "66 00"           // port 102
        " 00 00 00 00"    // TLS_Enable
        " 36 84 08 00"    // key_add: the zero byte
        " 00 00 00 00"    // key byte count
        " 00 00 00 00"    // Key_Password_Add
        " 36 84 08 00"    // server certificate: the zero byte
        " 00 00 00 00"
        " 36 84 08 00"    // root certificate: the zero byte
        " 00 00 00 00"
        " 00 00 00 00"    // Known_Cert_Num
        " 36 84 08 00"    // Known_Cert_Add = A + 54
        " 00 00 00 00"    // Password_Add
        " 00 00 00 00"    // Var_Number
        " 36 84 08 00"    // Var_Add = A + 54
        " 00");           // the zero byte
    for (bool with_pargen : {false, true}) {
        Config_Fixture config;
        if (with_pargen)
            config.ParGen(Default_ParGen());
        Bank_Images images = config.Build();
        EXPECT_EQ(images.Bank2.size(), 33792u + 55u);
        EXPECT_EQ(Section_Of(images), expected) << "ParGen.xml present: " << with_pargen;
    }
}

TEST(IEC61850_Section, Worked_Section_With_One_Variable)
{
    Config_Fixture config;
    config.ParGen(Default_ParGen());
    config.Variables({Attributes(Variable())});
    const Bytes expected = Hex(
        "66 00 00 00 00 00 56 84 08 00 00 00 00 00 00 00 00 00 56 84 08 00 00 00 00 00 56 84 08 00"
        " 00 00 00 00 00 00 00 00 36 84 08 00 00 00 00 00 01 00 00 00 36 84 08 00"
        // variable: Name_Add, Data_Type 4, Position 10, Start_Bit, Length 2, Read_Only, factor 1.0, Operation, Options
        " 57 84 08 00 04 00 00 00 0A 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 00 00 80 3F 00 00 00 00"
        " 00"             // the zero byte at 0x88456
        " 56 31 00");     // "V1" at 0x88457
    EXPECT_EQ(Section_Of(config.Build()), expected);
}

// Every number field of the header and the variable entry at the widest
// value a file may give it, written from the layout: a field stored
// narrower than its width shows.
TEST(IEC61850_Section, Widest_Values_Fill_Every_Byte_Of_Their_Fields)
{
    Config_Fixture config;
    config.ParGen(With(Default_ParGen(), {{"IEC61850_Server_Port", "65535"}, {"TLS_Server_Enable", "2147483647"}}));
    config.Variables({Attributes(With(Variable(), {{"Type", "Float"}, {"Length", "2147483647"},
                                                   {"ReadOnly", "Y"}, {"Position", "2147483647"},
                                                   {"StartBit", "2147483647"}, {"Conversion", "Float to Int"},
                                                   {"MultiplicationFactor", "-0.1"}, {"Swap", "Y"},
                                                   {"SwapWord", "Y"}}))});
    const Bytes expected = Hex(
        "FF FF"           // port 65535
        " FF FF FF 7F"    // TLS_Enable 2^31 - 1 (not 1: no known-certificate table)
        " 56 84 08 00"    // key_add: the zero byte at A + 54 + 32
        " 00 00 00 00"    // key byte count
        " 00 00 00 00"    // Key_Password_Add
        " 56 84 08 00"    // server certificate: the zero byte
        " 00 00 00 00"
        " 56 84 08 00"    // root certificate: the zero byte
        " 00 00 00 00"
        " 00 00 00 00"    // Known_Cert_Num
        " 36 84 08 00"    // Known_Cert_Add = A + 54
        " 00 00 00 00"    // Password_Add
        " 01 00 00 00"    // Var_Number
        " 36 84 08 00"    // Var_Add = A + 54
        " 57 84 08 00"    // Name_Add: after the zero byte
        " 06 00 00 00"    // Data_Type: float
        " FF FF FF 7F"    // Position 2^31 - 1
        " FF FF FF 7F"    // Start_Bit 2^31 - 1
        " FF FF FF 7F"    // Length 2^31 - 1
        " 01 00 00 00"    // Read_Only
        " CD CC CC BD"    // factor -0.1 as a 32-bit float
        " 02 00"          // Operation: float to int
        " 03 00"          // Options: swap 1 + swap word 2
        " 00"             // the zero byte
        " 56 31 00");     // "V1"
    EXPECT_EQ(Section_Of(config.Build()), expected);
}

std::string Text_Of(std::size_t bytes, char fill)
{
    return std::string(bytes, fill);
}

TEST(IEC61850_Section, Known_Certificates_With_TLS_On)
{
    Config_Fixture config;
    const std::string key = Text_Of(1700, 'k');
    config.ParGen(With(Default_ParGen(), {{"TLS_Server_Enable", "1"}, {"TLS_Server_Enable_Known_Cert", "1"},
                                          {"TLS_Server_Key", key}, {"TLS_Server_Key_Password", "p\xC3\xA9"},
                                          {"IEC61850_Server_Password", "s\xC3\xA9"}}));
    config.Certificates({Attributes({{"Enable", "Y"}, {"Certificate", Text_Of(1000, 'a')}}),
                         Attributes({{"Enable", "N"}, {"Certificate", "skipped"}}),
                         Attributes({{"Enable", "Y"}, {"Certificate", Text_Of(1200, 'b')}})});
    const Bytes section = Section_Of(config.Build());

    const std::uint32_t zero = A + 54 + 16;   // header, 2 table entries, no variables
    EXPECT_EQ(U32_At(section, 2), 1u);                   // TLS_Enable
    EXPECT_EQ(U32_At(section, 6), zero + 1);             // key right after the zero byte
    EXPECT_EQ(U32_At(section, 10), 1700u);               // key byte count
    EXPECT_EQ(U32_At(section, 14), zero + 1 + 1701);     // key password ("pé": 3 UTF-8 bytes + 0)
    EXPECT_EQ(U32_At(section, 18), zero);                // no server certificate: the zero byte
    EXPECT_EQ(U32_At(section, 34), 2u);                  // Known_Cert_Num
    EXPECT_EQ(U32_At(section, 38), A + 54);              // Known_Cert_Add
    const std::uint32_t password = zero + 1 + 1701 + 4;
    EXPECT_EQ(U32_At(section, 42), password);            // "sé": one byte per character + 0
    EXPECT_EQ(U32_At(section, 50), A + 54 + 16);         // Var_Add after the table
    EXPECT_EQ(U32_At(section, 54), password + 3);        // first certificate after the password
    EXPECT_EQ(U32_At(section, 58), 1000u);
    EXPECT_EQ(U32_At(section, 62), password + 3 + 1001);
    EXPECT_EQ(U32_At(section, 66), 1200u);
    EXPECT_EQ(section[70], 0);                           // the zero byte
    EXPECT_EQ(section[zero + 1 + 1700 - A], 0);                                              // key terminator
    EXPECT_EQ(Slice(section, zero + 1 + 1701 - A, 4), (Bytes{'p', 0xC3, 0xA9, 0}));          // UTF-8 key password
    EXPECT_EQ(Slice(section, password - A, 3), (Bytes{'s', 0xE9, 0}));                      // low-byte password
    EXPECT_EQ(Slice(section, password + 3 - A, 1001), [] { Bytes b(1000, 'a'); b.push_back(0); return b; }());
    EXPECT_EQ(section.size(), password + 3 + 1001 + 1201 - A);
}

struct Switch_Case {
    const char* tls;
    const char* known;
    std::uint32_t header_count;
};

TEST(IEC61850_Section, Known_Certificate_Table_Needs_Both_Switches_Exactly_One)
{
    const Switch_Case cases[] = {{"0", "1", 0}, {"2", "1", 0}, {"1", "0", 0}, {"1", "2", 0}, {"01", "1", 1},
                                 {"1", "x", 0}};
    for (const auto& c : cases) {
        Config_Fixture config;
        config.ParGen(
            With(Default_ParGen(), {{"TLS_Server_Enable", c.tls}, {"TLS_Server_Enable_Known_Cert", c.known}}));
        config.Certificates({Attributes({{"Enable", "Y"}, {"Certificate", "CERT"}})});
        config.Variables({Attributes(Variable())});
        const Bytes section = Section_Of(config.Build());
        const std::size_t table = 8 * c.header_count;
        EXPECT_EQ(U32_At(section, 2), std::uint32_t(std::stoi(c.tls))) << c.tls << "/" << c.known;
        EXPECT_EQ(U32_At(section, 34), c.header_count) << c.tls << "/" << c.known;
        EXPECT_EQ(U32_At(section, 38), A + 54);
        EXPECT_EQ(U32_At(section, 50), A + 54 + table);
        // pool: the zero byte, then the certificate only when the table is active, then "V1"
        EXPECT_EQ(section.size(), 54 + table + 32 + 1 + (c.header_count ? 5 : 0) + 3) << c.tls << "/" << c.known;
    }
}

TEST(IEC61850_Section, Empty_Texts_Point_At_The_Next_Text)
{
    Config_Fixture config;
    config.ParGen(With(Default_ParGen(), {{"TLS_Server_Enable", "1"}, {"TLS_Server_Enable_Known_Cert", "1"},
                                          {"TLS_Server_Root_Certificate", "R"}}));
    config.Certificates({Attributes({{"Enable", "Y"}}), Attributes({{"Enable", "Y"}, {"Certificate", "C"}})});
    config.Variables(
        {Attributes(With(Variable(), {{"Name", ""}})), Attributes(With(Variable(), {{"Name", "\xC3\xA9"}}))});
    const Bytes section = Section_Of(config.Build());
    const std::uint32_t zero = A + 54 + 16 + 64;
    EXPECT_EQ(U32_At(section, 6), zero);          // empty key: the zero byte
    EXPECT_EQ(U32_At(section, 14), 0u);           // empty key password: 0
    EXPECT_EQ(U32_At(section, 26), zero + 1);     // root certificate "R"
    EXPECT_EQ(U32_At(section, 30), 1u);
    EXPECT_EQ(U32_At(section, 42), 0u);           // empty password: 0
    EXPECT_EQ(U32_At(section, 54), zero + 3);     // empty certificate: where "C" begins
    EXPECT_EQ(U32_At(section, 58), 0u);           // ... with byte count 0
    EXPECT_EQ(U32_At(section, 62), zero + 3);     // "C"
    EXPECT_EQ(U32_At(section, 70), zero + 5);     // empty name: where the next name begins
    EXPECT_EQ(U32_At(section, 102), zero + 5);    // "é"
    EXPECT_EQ(Slice(section, zero + 5 - A, 2), (Bytes{0xE9, 0}));
    EXPECT_EQ(section.size(), zero + 7 - A);
}

struct Variable_Case {
    const char* name;
    Key_Values changes;
    std::vector<std::string> removed;
    std::size_t offset;   // within the 32-byte entry
    std::size_t width;
    std::uint32_t expected;
};

TEST(IEC61850_Section, Variable_Fields_From_Their_Attributes)
{
    const Variable_Case cases[] = {
        {"float", {{"Type", " float "}}, {}, 4, 4, 6},
        {"digital bit forces length 1", {{"Type", "Digital (Bit)"}, {"Length", "16"}}, {}, 4, 4, 2},
        {"digital bit length", {{"Type", "DIGITAL (BIT)"}, {"Length", "16"}}, {}, 16, 4, 1},
        {"type absent is int", {}, {"Type"}, 4, 4, 4},
        {"unknown type is int", {{"Type", "Word"}}, {}, 4, 4, 4},
        {"length not a number", {{"Length", "four"}}, {}, 16, 4, 0},
        {"read only trimmed", {{"ReadOnly", " y "}}, {}, 20, 4, 1},
        {"position absent", {}, {"Position"}, 8, 4, 0},
        {"position negative", {{"Position", "-1"}}, {}, 8, 4, 0xFFFFFFFF},
        {"start bit", {{"StartBit", "7"}}, {}, 12, 4, 7},
        {"int to float", {{"Conversion", "int to float "}}, {}, 28, 2, 1},
        {"float to int", {{"Conversion", "Float to Int"}}, {}, 28, 2, 2},
        {"factor with comma", {{"MultiplicationFactor", "0,5"}}, {}, 24, 4, 0x3F000000},
        {"factor with point", {{"MultiplicationFactor", " 0.5 "}}, {}, 24, 4, 0x3F000000},
        {"factor none", {{"MultiplicationFactor", "none"}}, {}, 24, 4, 0x3F800000},
        {"factor not a number", {{"MultiplicationFactor", "1.000,5"}}, {}, 24, 4, 0x3F800000},
        {"factor absent", {}, {"MultiplicationFactor"}, 24, 4, 0x3F800000},
        {"factor negative", {{"MultiplicationFactor", "-2"}}, {}, 24, 4, std::bit_cast<std::uint32_t>(-2.0f)},
        {"swaps exactly Y", {{"Swap", "Y"}, {"SwapWord", "y"}}, {}, 30, 2, 1},
        {"swap word", {{"Swap", "N"}, {"SwapWord", "Y"}}, {}, 30, 2, 2},
    };
    for (const auto& c : cases) {
        Config_Fixture config;
        config.Variables({Attributes(With(Without(Variable(), c.removed), c.changes))});
        const Bytes section = Section_Of(config.Build());
        ASSERT_EQ(U32_At(section, 46), 1u) << c.name;
        EXPECT_EQ(Get_Le(section, 54 + c.offset, c.width), c.expected) << c.name;
    }
}

TEST(IEC61850_Section, Only_Variables_Enabled_Exactly_Y_Are_Taken)
{
    Config_Fixture config;
    config.Variables({Attributes(With(Variable(), {{"Enable", "y"}})), Attributes(Without(Variable(), {"Enable"})),
                      Attributes(With(Variable(), {{"Enable", " Y"}})),
                      Attributes(With(Variable(), {{"Name", "ABCDEFGHIJKLMNOPQRST"}}))});
    const Bytes section = Section_Of(config.Build());
    EXPECT_EQ(U32_At(section, 46), 1u);
    EXPECT_EQ(section.size(), 54u + 32 + 1 + 21);   // a name of 20 characters takes 21 pool bytes
}

// Rows not taken are still XML to be checked: an attribute named twice, in
// a disabled row or under a name no field knows, refuses the file.
TEST(IEC61850_Section, A_Repeated_Attribute_In_Any_Row_Refuses_The_File)
{
    const std::string taken = Attributes(Variable());
    const std::string disabled = Attributes(With(Variable(), {{"Enable", "N"}}));
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"IEC61850_Variables.xml", {taken, disabled + " Length=\"4\""}},
        {"IEC61850_Variables.xml", {taken + " Note=\"a\" Other=\"b\" Note=\"c\""}},
        {"TLS_Known_Cert.xml", {"Enable=\"Y\" Certificate=\"c\"", "Enable=\"N\" Mnemonic=\"a\" Mnemonic=\"b\""}},
    };
    for (const auto& [file, rows] : cases) {
        Config_Fixture config;
        if (std::string(file) == "TLS_Known_Cert.xml")
            config.Certificates(rows);
        else
            config.Variables(rows);
        const std::string message = config.Build_Error();
        EXPECT_NE(message.find(std::string(file) + ": cannot be read as XML (an attribute twice in <row>)"),
                  std::string::npos)
            << message;
    }
}

TEST(IEC61850_Section, Bank2_Beyond_Its_Capacity_Is_Refused)
{
    Config_Fixture config;
    const std::size_t room = 524288 - 33792 - 55;   // what the pool may take with nothing else
    config.ParGen(With(Default_ParGen(), {{"TLS_Server_Key", Text_Of(room - 1, 'k')}}));
    EXPECT_EQ(config.Build().Bank2.size(), 524288u);   // exactly full
    config.ParGen(With(Default_ParGen(), {{"TLS_Server_Key", Text_Of(room, 'k')}}));
    std::string message = config.Build_Error();
    EXPECT_NE(message.find("524289"), std::string::npos) << message;
    EXPECT_NE(message.find("524288"), std::string::npos) << message;
}

} // namespace
