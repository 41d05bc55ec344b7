// A configuration folder for compiler tests: writes small ParGen.xml and
// table files as the dialogs write them (root first, the version comment
// after it), builds the images, and reads numbers back from them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "compiler/Bank_Images.h"
#include "compiler/Le_Bytes.h"
#include "support/Temp_Folder.h"

using Key_Values = std::vector<std::pair<std::string, std::string>>;
using Bytes = std::vector<std::uint8_t>;

// files is declared after folder and so initialised after it, which
// Configuration_Files_In(folder.Path()) needs.
class Config_Fixture {
public:
    Temp_Folder folder;
    Configuration_Files files = Configuration_Files_In(folder.Path());

    // Writes the keys as child elements in the order given, with values inserted unescaped, and
    // puts the version comment after the root.
    void ParGen(const Key_Values& keys) const
    {
        std::string xml = "<Par_Gen>";
        for (const auto& [key, value] : keys)
            xml += "<" + key + ">" + value + "</" + key + ">";
        xml += "</Par_Gen><!--SW_VERSION = 1.003-->";
        folder.Write("ParGen.xml", xml);
    }
    // Each row is the attribute list of one "row" element, e.g. R"(Enable="Y" Name="V1")".
    void Variables(const std::vector<std::string>& rows) const
    {
        folder.Write("IEC61850_Variables.xml", Table("IEC61850_Variables", Rows(rows)));
    }
    // The root element is TLS_Server_Known_Cert, not the file's name.
    void Certificates(const std::vector<std::string>& rows) const
    {
        folder.Write("TLS_Known_Cert.xml", Table("TLS_Server_Known_Cert", Rows(rows)));
    }
    // Read rows go under Modbus_Read and write rows under Modbus_Write, both inside one root.
    void Rules(const std::vector<std::string>& read, const std::vector<std::string>& write) const
    {
        folder.Write("ModbusTCPM_SetAccess.xml",
                     Table("PROFINET_Master_to_Modbus_TCP_Master",
                           "<Modbus_Read>" + Rows(read) + "</Modbus_Read><Modbus_Write>" + Rows(write)
                               + "</Modbus_Write>"));
    }

    // A failed build marks the test failed but still returns whatever images holds.
    Bank_Images Build() const
    {
        Bank_Images images;
        Bank_Result result = Build_Bank_Images(files, images);
        EXPECT_TRUE(result.ok) << result.message;
        return images;
    }
    // Checks that a refused build leaves both banks empty, and returns the message so tests can
    // look for the file's name in it.
    std::string Build_Error() const
    {
        Bank_Images images;
        Bank_Result result = Build_Bank_Images(files, images);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(images.Bank1.empty() && images.Bank2.empty());
        return result.message;
    }

    static std::string Table(const std::string& root, const std::string& content)
    {
        return "<" + root + ">" + content + "</" + root + "><!--SW_VERSION = 1.003-->";
    }
    // Attribute lists are spliced in unchanged, so a row may repeat an attribute for the parser to
    // refuse.
    static std::string Rows(const std::vector<std::string>& rows)
    {
        std::string xml;
        for (const auto& row : rows)
            xml += "<row " + row + "/>";
        return xml;
    }
};

// Little-endian reads through Get_Le; U16_At also returns 32 bits.
inline std::uint32_t U32_At(const Bytes& bytes, std::size_t offset) { return Get_Le(bytes, offset, 4); }
inline std::uint32_t U16_At(const Bytes& bytes, std::size_t offset) { return Get_Le(bytes, offset, 2); }

// offset + count must not pass the end of bytes.
inline Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t count)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

// The ParGen.xml that the Set Communication dialog writes for a configuration
// that never had one (every field at its default).
inline Key_Values Default_ParGen()
{
    Key_Values keys;
    // Adds prefix1 to prefix4 with the four values in order; values needs at least four entries.
    auto add_octets = [&](const std::string& prefix, std::vector<std::string> values) {
        for (std::size_t i = 0; i < 4; ++i)
            keys.emplace_back(prefix + std::to_string(i + 1), values[i]);
    };
    add_octets("IEC61850_Server_IP", {"192", "168", "0", "10"});
    add_octets("IEC61850_Server_SM", {"255", "255", "255", "0"});
    add_octets("IEC61850_Server_GAT", {"192", "168", "0", "1"});
    keys.emplace_back("IEC61850_Server_EN_GAT", "0");
    // Port 102 is the 66 00 at the start of the empty IEC 61850 section.
    keys.emplace_back("IEC61850_Server_Port", "102");
    keys.emplace_back("IEC61850_Server_Password", "");
    keys.emplace_back("IEC61850_Server_Name_Of_Server", "Gateway");
    keys.emplace_back("Eth_Conn_Device_Name", "");
    keys.emplace_back("Eth_Conn_DHCP_Cable", "0");
    keys.emplace_back("Eth_Conn_DHCP_WiFi", "0");
    keys.emplace_back("Eth_Conn_Enable_DNS", "0");
    add_octets("Eth_Conn_Primary_DNS", {"8", "8", "8", "8"});
    add_octets("Eth_Conn_Secondary_DNS", {"8", "8", "8", "8"});
    keys.emplace_back("TLS_Server_Enable", "0");
    keys.emplace_back("TLS_Server_Key", "");
    keys.emplace_back("TLS_Server_Key_Password", "");
    keys.emplace_back("TLS_Server_Server_Certificate", "");
    keys.emplace_back("TLS_Server_Root_Certificate", "");
    keys.emplace_back("TLS_Server_Enable_Known_Cert", "0");
    add_octets("Modbus_TCP_Master_IP", {"192", "168", "0", "5"});
    add_octets("Modbus_TCP_Master_SM", {"255", "255", "255", "0"});
    add_octets("Modbus_TCP_Master_GAT", {"192", "168", "0", "1"});
    keys.emplace_back("Modbus_TCP_Master_EN_GAT", "0");
    keys.emplace_back("Modbus_TCP_Master_TimeOut", "1000");
    keys.emplace_back("Modbus_TCP_Master_Cyclic", "100");
    keys.emplace_back("NTP_Server_URL", "");
    keys.emplace_back("NTP_Poll_Time", "");
    return keys;
}

// The defaults with some keys replaced (or added when not among them).
inline Key_Values With(Key_Values keys, const Key_Values& changes)
{
    // Every entry with the key is replaced and a key not found is appended, so a later change to
    // the same key wins.
    for (const auto& [key, value] : changes) {
        bool found = false;
        for (auto& entry : keys)
            if (entry.first == key) {
                entry.second = value;
                found = true;
            }
        if (!found)
            keys.emplace_back(key, value);
    }
    return keys;
}

inline Key_Values Without(Key_Values keys, const std::vector<std::string>& removed)
{
    // Removes every entry whose key is in removed, keeping the others in order.
    std::erase_if(keys, [&](const auto& entry) {
        for (const auto& key : removed)
            if (entry.first == key)
                return true;
        return false;
    });
    return keys;
}

// The attribute list of one "row" element, in the order given.
inline std::string Attributes(const Key_Values& attributes)
{
    std::string text;
    // Values are not escaped; {Enable, Y} and {Name, V1} give Enable="Y" Name="V1".
    for (const auto& [name, value] : attributes)
        text += (text.empty() ? "" : " ") + name + "=\"" + value + "\"";
    return text;
}

// Bytes written as hexadecimal pairs separated by blanks ("66 00 0A").
inline Bytes Hex(std::string_view text)
{
    Bytes bytes;
    std::size_t i = 0;
    // Each byte must be two adjacent digits: blanks and newlines only separate pairs, and stoul
    // reads each pair in base 16.
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\n') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}
