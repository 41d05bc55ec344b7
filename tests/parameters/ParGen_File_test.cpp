// ParGen.xml: the fallbacks of reading (no file, missing keys, older keys,
// the DNS pre-set, the flag tests), the exact bytes written, the round trip,
// and the handling of files that cannot be read or written.
#include <gtest/gtest.h>

#include <map>

#include "parameters/ParGen_File.h"
#include "support/Temp_Folder.h"

namespace {

// Unlike the lookup in the checks test, an unknown key yields ParGen_Key_Count without failing the
// test.
constexpr std::size_t I(std::string_view key)
{
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i)
        if (ParGen_Keys[i].key == key)
            return i;
    return ParGen_Key_Count;
}

// Parses the text and reads its first node as the root. A parse failure marks the test as failed
// but still reads whatever was loaded.
ParGen_Values Read_Text(const std::string& xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(Load_Xml_Text(doc, xml).ok()) << xml;
    return Read_ParGen_Root(First_Node(doc));
}

// Wraps the given elements in a Par_Gen root.
ParGen_Values Read_Keys(const std::string& elements)
{
    return Read_Text("<Par_Gen>" + elements + "</Par_Gen>");
}

std::string Address(const ParGen_Values& v, std::string_view first_key)
{
    std::size_t i = I(first_key);
    return v[i] + "." + v[i + 1] + "." + v[i + 2] + "." + v[i + 3];
}

// The file the writer produces for the "No file" values, element by element.
const char* const Default_File =
    "<Par_Gen>"
    "<IEC61850_Server_IP1>192</IEC61850_Server_IP1><IEC61850_Server_IP2>168</IEC61850_Server_IP2>"
    "<IEC61850_Server_IP3>0</IEC61850_Server_IP3><IEC61850_Server_IP4>10</IEC61850_Server_IP4>"
    "<IEC61850_Server_SM1>255</IEC61850_Server_SM1><IEC61850_Server_SM2>255</IEC61850_Server_SM2>"
    "<IEC61850_Server_SM3>255</IEC61850_Server_SM3><IEC61850_Server_SM4>0</IEC61850_Server_SM4>"
    "<IEC61850_Server_GAT1>192</IEC61850_Server_GAT1><IEC61850_Server_GAT2>168</IEC61850_Server_GAT2>"
    "<IEC61850_Server_GAT3>0</IEC61850_Server_GAT3><IEC61850_Server_GAT4>1</IEC61850_Server_GAT4>"
    "<IEC61850_Server_EN_GAT>0</IEC61850_Server_EN_GAT>"
    "<IEC61850_Server_Port>102</IEC61850_Server_Port>"
    "<IEC61850_Server_Password/>"
    "<IEC61850_Server_Name_Of_Server>Gateway</IEC61850_Server_Name_Of_Server>"
    "<Eth_Conn_Device_Name/>"
    "<Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable><Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>"
    "<Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>"
    "<Eth_Conn_Primary_DNS1>8</Eth_Conn_Primary_DNS1><Eth_Conn_Primary_DNS2>8</Eth_Conn_Primary_DNS2>"
    "<Eth_Conn_Primary_DNS3>8</Eth_Conn_Primary_DNS3><Eth_Conn_Primary_DNS4>8</Eth_Conn_Primary_DNS4>"
    "<Eth_Conn_Secondary_DNS1>8</Eth_Conn_Secondary_DNS1><Eth_Conn_Secondary_DNS2>8</Eth_Conn_Secondary_DNS2>"
    "<Eth_Conn_Secondary_DNS3>8</Eth_Conn_Secondary_DNS3><Eth_Conn_Secondary_DNS4>8</Eth_Conn_Secondary_DNS4>"
    "<TLS_Server_Enable>0</TLS_Server_Enable>"
    "<TLS_Server_Key/><TLS_Server_Key_Password/><TLS_Server_Server_Certificate/><TLS_Server_Root_Certificate/>"
    "<TLS_Server_Enable_Known_Cert>0</TLS_Server_Enable_Known_Cert>"
    "<Modbus_TCP_Master_IP1>192</Modbus_TCP_Master_IP1><Modbus_TCP_Master_IP2>168</Modbus_TCP_Master_IP2>"
    "<Modbus_TCP_Master_IP3>0</Modbus_TCP_Master_IP3><Modbus_TCP_Master_IP4>5</Modbus_TCP_Master_IP4>"
    "<Modbus_TCP_Master_SM1>255</Modbus_TCP_Master_SM1><Modbus_TCP_Master_SM2>255</Modbus_TCP_Master_SM2>"
    "<Modbus_TCP_Master_SM3>255</Modbus_TCP_Master_SM3><Modbus_TCP_Master_SM4>0</Modbus_TCP_Master_SM4>"
    "<Modbus_TCP_Master_GAT1>192</Modbus_TCP_Master_GAT1><Modbus_TCP_Master_GAT2>168</Modbus_TCP_Master_GAT2>"
    "<Modbus_TCP_Master_GAT3>0</Modbus_TCP_Master_GAT3><Modbus_TCP_Master_GAT4>1</Modbus_TCP_Master_GAT4>"
    "<Modbus_TCP_Master_EN_GAT>0</Modbus_TCP_Master_EN_GAT>"
    "<Modbus_TCP_Master_TimeOut>1000</Modbus_TCP_Master_TimeOut>"
    "<Modbus_TCP_Master_Cyclic>100</Modbus_TCP_Master_Cyclic>"
    "<NTP_Server_URL/><NTP_Poll_Time/>"
    "</Par_Gen><!--SW_VERSION = 1.003-->";

} // namespace

TEST(ParGen_Keys, TableHoldsEachKeyAndFieldOnce)
{
    // Every key, field name and older key is counted in one map, so a name reused across those
    // three roles also fails.
    std::map<std::string_view, int> names;
    for (const ParGen_Key& key : ParGen_Keys) {
        ++names[key.key];
        ++names[key.field];
        if (!key.older_key.empty())
            ++names[key.older_key];
    }
    for (const auto& [name, count] : names)
        EXPECT_EQ(count, 1) << name;
    // Fixes the number of entries in the table.
    EXPECT_EQ(ParGen_Key_Count, 51u);
}

TEST(ParGen_Read, NoFileGivesTheNoFileColumn)
{
    Temp_Folder folder;
    ParGen_Read_Result read = Read_ParGen_File(folder / "ParGen.xml");
    // A missing file is reported as Missing but does not count as unreadable, and the no-file
    // values are used.
    EXPECT_EQ(read.load.status, Xml_Load_Status::Missing);
    EXPECT_FALSE(read.Unreadable());
    const ParGen_Values& v = read.values;
    EXPECT_EQ(Address(v, "IEC61850_Server_IP1"), "192.168.0.10");
    EXPECT_EQ(Address(v, "IEC61850_Server_SM1"), "255.255.255.0");
    EXPECT_EQ(Address(v, "IEC61850_Server_GAT1"), "192.168.0.1");
    EXPECT_EQ(Address(v, "Modbus_TCP_Master_IP1"), "192.168.0.5");
    EXPECT_EQ(Address(v, "Modbus_TCP_Master_SM1"), "255.255.255.0");
    EXPECT_EQ(Address(v, "Modbus_TCP_Master_GAT1"), "192.168.0.1");
    EXPECT_EQ(Address(v, "Eth_Conn_Primary_DNS1"), "8.8.8.8");
    EXPECT_EQ(Address(v, "Eth_Conn_Secondary_DNS1"), "8.8.8.8");
    EXPECT_EQ(v[I("IEC61850_Server_Port")], "102");
    EXPECT_EQ(v[I("IEC61850_Server_Name_Of_Server")], "Gateway");
    EXPECT_EQ(v[I("Modbus_TCP_Master_TimeOut")], "1000");
    EXPECT_EQ(v[I("Modbus_TCP_Master_Cyclic")], "100");
    EXPECT_EQ(v[I("NTP_Poll_Time")], "");
    // Every flag reads "0" and every text field is empty, except the server name, which defaults
    // to "Gateway".
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i) {
        if (Is_Flag_Kind(ParGen_Keys[i].kind)) {
            EXPECT_EQ(v[i], "0") << ParGen_Keys[i].key;
        }
        if (ParGen_Keys[i].kind == ParGen_Kind::Text && ParGen_Keys[i].key != "IEC61850_Server_Name_Of_Server") {
            EXPECT_EQ(v[i], "") << ParGen_Keys[i].key;
        }
    }
}

TEST(ParGen_Read, EmptyRootGivesTheNodeMissingColumn)
{
    // An empty root gives every key its node_missing value.
    ParGen_Values v = Read_Keys("");
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i)
        EXPECT_EQ(v[i], ParGen_Keys[i].node_missing) << ParGen_Keys[i].key;
    // Secondary DNS differs between a missing key and a missing file.
    EXPECT_EQ(Address(v, "Eth_Conn_Secondary_DNS1"), "8.8.4.4");
    // Only the secondary DNS default changes; the primary stays the same.
    EXPECT_EQ(Address(v, "Eth_Conn_Primary_DNS1"), "8.8.8.8");
    EXPECT_EQ(v[I("Eth_Conn_Enable_DNS")], "0");
}

TEST(ParGen_Read, ValuesAreTakenUnchangedAndEachKeyStandsAlone)
{
    // The root's name is not checked. Whitespace is kept, and element names are case-sensitive, so
    // the lowercase ip2 is ignored. Entities are decoded, CRLF becomes LF, unknown elements are
    // skipped, and no value is validated on reading.
    ParGen_Values v = Read_Text("<Anything><IEC61850_Server_IP1> 010 </IEC61850_Server_IP1>"
                                "<iec61850_server_ip2>1</iec61850_server_ip2>"
                                "<IEC61850_Server_Password>a&amp;b&lt;c</IEC61850_Server_Password>"
                                "<TLS_Server_Key>-----BEGIN\r\nline\r\n-----END</TLS_Server_Key>"
                                "<NTP_Poll_Time>x</NTP_Poll_Time><Unknown>5</Unknown></Anything>");
    EXPECT_EQ(v[I("IEC61850_Server_IP1")], " 010 ");
    EXPECT_EQ(v[I("IEC61850_Server_IP2")], "168");   // names compare with case
    EXPECT_EQ(v[I("IEC61850_Server_Password")], "a&b<c");
    EXPECT_EQ(v[I("TLS_Server_Key")], "-----BEGIN\nline\n-----END");
    EXPECT_EQ(v[I("NTP_Poll_Time")], "x");
    EXPECT_EQ(v[I("IEC61850_Server_IP3")], "0");
}

TEST(ParGen_Read, FirstElementWinsAndAnElementWithChildrenCountsAsMissing)
{
    // When a key appears twice, the first element wins. An element with child elements counts as
    // missing: the time-out falls back to 1000, and IP1 falls back to its older Ethernet_IP1 key.
    // An empty element gives an empty string, not the default.
    ParGen_Values v = Read_Keys("<IEC61850_Server_Port>1</IEC61850_Server_Port>"
                                "<IEC61850_Server_Port>2</IEC61850_Server_Port>"
                                "<Modbus_TCP_Master_TimeOut><b>7</b></Modbus_TCP_Master_TimeOut>"
                                "<IEC61850_Server_IP1><x/></IEC61850_Server_IP1><Ethernet_IP1>11</Ethernet_IP1>"
                                "<NTP_Server_URL></NTP_Server_URL>");
    EXPECT_EQ(v[I("IEC61850_Server_Port")], "1");
    EXPECT_EQ(v[I("Modbus_TCP_Master_TimeOut")], "1000");
    EXPECT_EQ(v[I("IEC61850_Server_IP1")], "11");
    EXPECT_EQ(v[I("NTP_Server_URL")], "");
}

TEST(ParGen_Read, OlderEthernetKeysOnlyWhenTheCurrentKeyIsMissing)
{
    // Each part is taken from its older Ethernet key only when the current key is absent. IP1 to
    // IP3 come from the older keys while IP4 keeps the current 99. SM4 and GAT2 take the older
    // values, and the other parts keep their defaults.
    ParGen_Values v = Read_Keys("<Ethernet_IP1>10</Ethernet_IP1><Ethernet_IP2>1</Ethernet_IP2>"
                                "<Ethernet_IP3>2</Ethernet_IP3><Ethernet_IP4>3</Ethernet_IP4>"
                                "<IEC61850_Server_IP4>99</IEC61850_Server_IP4>"
                                "<Ethernet_SM4>128</Ethernet_SM4><Ethernet_GAT2>7</Ethernet_GAT2>"
                                "<Ethernet_EN_GAT>1</Ethernet_EN_GAT>");
    EXPECT_EQ(Address(v, "IEC61850_Server_IP1"), "10.1.2.99");
    EXPECT_EQ(Address(v, "IEC61850_Server_SM1"), "255.255.255.128");
    EXPECT_EQ(Address(v, "IEC61850_Server_GAT1"), "192.7.0.1");
    EXPECT_EQ(v[I("IEC61850_Server_EN_GAT")], "1");
    // A current key overrides the older one whatever order they appear in.
    EXPECT_EQ(Read_Keys("<Ethernet_EN_GAT>1</Ethernet_EN_GAT><IEC61850_Server_EN_GAT>0</IEC61850_Server_EN_GAT>")
                  [I("IEC61850_Server_EN_GAT")],
              "0");
    // The next save writes only the current keys.
    std::string saved = ParGen_Text(v);
    // Values taken from older keys are saved under the current names only.
    EXPECT_EQ(saved.find("Ethernet_"), std::string::npos);
    EXPECT_NE(saved.find("<IEC61850_Server_IP1>10</IEC61850_Server_IP1>"), std::string::npos);
}

TEST(ParGen_Read, OlderDnsKeysAreOverriddenByTheCurrentOnes)
{
    // The older DNS keys apply only where the current ones are absent, part by part. "yes" is no
    // flag, so it reads as "0". An empty current part stays empty, which gives "8..8.8".
    struct Case {
        const char* elements;
        const char* enable_dns;
        const char* primary;
    } cases[] = {
        {"<IEC61850_Server_EN_DNS>1</IEC61850_Server_EN_DNS>", "1", "8.8.8.8"},
        {"<IEC61850_Server_EN_DNS>1</IEC61850_Server_EN_DNS><Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>", "0",
         "8.8.8.8"},
        {"<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS><IEC61850_Server_EN_DNS>0</IEC61850_Server_EN_DNS>", "1",
         "8.8.8.8"},
        {"<IEC61850_Server_EN_DNS>yes</IEC61850_Server_EN_DNS>", "0", "8.8.8.8"},
        {"<IEC61850_Server_DNS1>1</IEC61850_Server_DNS1><IEC61850_Server_DNS3>3</IEC61850_Server_DNS3>", "0",
         "1.8.3.8"},
        {"<IEC61850_Server_DNS1>1</IEC61850_Server_DNS1><Eth_Conn_Primary_DNS1>9</Eth_Conn_Primary_DNS1>", "0",
         "9.8.8.8"},
        {"<Eth_Conn_Primary_DNS2></Eth_Conn_Primary_DNS2>", "0", "8..8.8"},
    };
    for (const Case& c : cases) {
        ParGen_Values v = Read_Keys(c.elements);
        EXPECT_EQ(v[I("Eth_Conn_Enable_DNS")], c.enable_dns) << c.elements;
        EXPECT_EQ(Address(v, "Eth_Conn_Primary_DNS1"), c.primary) << c.elements;
    }
}

TEST(ParGen_Read, FlagTests)
{
    // Ordinary flags become "1" only for exactly "1". The two TLS flags become "1" for any whole
    // decimal number equal to 1, such as "01" or "001", and "0" otherwise. Blanks, signs, "$" and
    // other numbers all read as "0".
    struct Case {
        const char* text;
        const char* flag;       // flags compared with "1"
        const char* tls_flag;   // the two TLS flags, read as whole numbers
    } cases[] = {
        {"1", "1", "1"},  {"01", "0", "1"}, {" 1", "0", "0"}, {"1 ", "0", "0"}, {"true", "0", "0"},
        {"", "0", "0"},   {"0", "0", "0"},  {"2", "0", "0"},  {"-1", "0", "0"}, {"$1", "0", "0"},
        {"001", "0", "1"}, {"+1", "0", "0"},
    };
    const char* flags[] = {"IEC61850_Server_EN_GAT", "Eth_Conn_DHCP_Cable", "Eth_Conn_DHCP_WiFi",
                           "Eth_Conn_Enable_DNS", "Modbus_TCP_Master_EN_GAT"};
    const char* tls_flags[] = {"TLS_Server_Enable", "TLS_Server_Enable_Known_Cert"};
    for (const Case& c : cases) {
        for (const char* key : flags) {
            std::string k = key;
            EXPECT_EQ(Read_Keys("<" + k + ">" + c.text + "</" + k + ">")[I(key)], c.flag) << key << " '" << c.text;
        }
        for (const char* key : tls_flags) {
            std::string k = key;
            EXPECT_EQ(Read_Keys("<" + k + ">" + c.text + "</" + k + ">")[I(key)], c.tls_flag)
                << key << " '" << c.text;
        }
    }
}

TEST(ParGen_Write, DefaultValuesGiveTheExactBytes)
{
    // Byte-for-byte comparison with the expected file, comment after the root included.
    EXPECT_EQ(ParGen_Text(ParGen_No_File_Values()), Default_File);
}

TEST(ParGen_Write, LoadAndSaveReproducesEveryValue)
{
    // The values include XML special characters, surrounding blanks, non-ASCII bytes, a multi-line
    // key and a text made only of blanks. Reading back must return them unchanged, and a second
    // save must produce identical bytes.
    ParGen_Values values = ParGen_No_File_Values();
    values[I("IEC61850_Server_IP1")] = "010";
    values[I("IEC61850_Server_Password")] = "p<&>\"'";
    values[I("IEC61850_Server_Name_Of_Server")] = "  Gw  ";
    values[I("Eth_Conn_Device_Name")] = "h\xC3\xA9te";
    values[I("TLS_Server_Key")] = "-----BEGIN KEY-----\nABC\n\n-----END KEY-----\n";
    values[I("TLS_Server_Root_Certificate")] = "   ";
    values[I("Eth_Conn_DHCP_WiFi")] = "1";
    values[I("NTP_Poll_Time")] = "60";
    Temp_Folder folder;
    ASSERT_TRUE(Save_ParGen_File(folder / "ParGen.xml", values, false).ok);
    std::string first = Temp_Folder::Read(folder / "ParGen.xml");
    ParGen_Read_Result read = Read_ParGen_File(folder / "ParGen.xml");
    ASSERT_TRUE(read.load.ok());
    EXPECT_EQ(read.values, values);
    ASSERT_TRUE(Save_ParGen_File(folder / "ParGen.xml", read.values, false).ok);
    EXPECT_EQ(Temp_Folder::Read(folder / "ParGen.xml"), first);
    // The file begins directly with the root element.
    EXPECT_EQ(first.rfind("<Par_Gen>", 0), 0u);
}

TEST(ParGen_Write, ReadsFilesWithAByteOrderMark)
{
    Temp_Folder folder;
    // A UTF-8 byte order mark before the root does not stop the values from being read.
    folder.Write("ParGen.xml", "\xEF\xBB\xBF<Par_Gen><NTP_Poll_Time>5</NTP_Poll_Time></Par_Gen>");
    EXPECT_EQ(Read_ParGen_File(folder / "ParGen.xml").values[I("NTP_Poll_Time")], "5");
}

TEST(ParGen_File, AnIllFormedFileIsReportedAndKeptBeforeTheFirstSave)
{
    Temp_Folder folder;
    // The end tag does not match its start, so the file is not well-formed.
    auto file = folder.Write("ParGen.xml", "<Par_Gen><NTP_Poll_Time>5</NTP_Poll></Par_Gen>");
    ParGen_Read_Result read = Read_ParGen_File(file);
    EXPECT_TRUE(read.Unreadable());
    EXPECT_EQ(read.load.status, Xml_Load_Status::Not_Well_Formed);
    EXPECT_FALSE(read.load.reason.empty());
    // The values fall back to the no-file column, and a reason is given for the failure.
    EXPECT_EQ(read.values, ParGen_No_File_Values());
    EXPECT_EQ(ParGen_Not_Readable_Message("ParGen.xml", "why"), "ParGen.xml: not readable: why");

    // With true, the unreadable file is first kept as ParGen.xml.bak, then replaced by the written
    // values.
    ASSERT_TRUE(Save_ParGen_File(file, read.values, true).ok);
    EXPECT_EQ(Temp_Folder::Read(folder / "ParGen.xml.bak"), "<Par_Gen><NTP_Poll_Time>5</NTP_Poll></Par_Gen>");
    EXPECT_EQ(Temp_Folder::Read(file), Default_File);
}

TEST(ParGen_File, AFailedWriteNamesTheFileAndKeepsTheOldOne)
{
    Temp_Folder folder;
    // A missing folder makes the save fail, and the message names the full path.
    ParGen_Save_Result missing_folder =
        Save_ParGen_File(folder / "gone" / "ParGen.xml", ParGen_No_File_Values(), false);
    EXPECT_FALSE(missing_folder.ok);
    EXPECT_NE(missing_folder.message.find((folder / "gone" / "ParGen.xml").string()), std::string::npos);

    // When the unreadable file cannot be kept aside, it is not replaced.
    auto file = folder.Write("ParGen.xml", "<broken");
    // A folder already at the backup's path keeps the old file from being set aside. The save is
    // then refused, the message names the backup, and the broken file stays as it was.
    std::filesystem::create_directory(folder / "ParGen.xml.bak");
    ParGen_Save_Result refused = Save_ParGen_File(file, ParGen_No_File_Values(), true);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("ParGen.xml.bak"), std::string::npos);
    EXPECT_EQ(Temp_Folder::Read(file), "<broken");
}
