// Read_ParGen: the communication parameters of ParGen.xml into the parameter
// block, the IEC 61850 server record and the NTP server name. Every key is
// looked up by itself (among the keys gathered in one pass) and falls back
// on its own; older files are read through the older key names of the
// IEC 61850 side.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/Compiler_Readers.h"
#include "compiler/Le_Bytes.h"
#include "compiler/Par_Block.h"
#include "compiler/Reader_Support.h"
#include "parameters/ParGen_Keys.h"
#include "platform/Whole_Number.h"
#include "platform/Xml_Doc.h"

namespace {

using Octets = std::array<std::uint8_t, 4>;

// Read_ParGen writes this into the image version field, using that field's length as the character
// limit.
inline constexpr const char* Image_Version_Text = "1.003";

// Every key is named through ParGen_Key_Name or ParGen_Address_Prefix, so
// that a name the file does not define stops compilation.
std::optional<std::string> Key_Text(const Xml_Keys& keys, ParGen_Key_Name key)
{
    return keys.Text(key.Name());
}

// An absent key gives `fallback`; a present text goes to Number_Or with the same fallback.
std::int32_t Key_Number_Or(const Xml_Keys& keys, ParGen_Key_Name key, std::int32_t fallback)
{
    auto text = Key_Text(keys, key);
    return text ? Number_Or(*text, fallback) : fallback;
}

// Only the exact text "1" counts, so " 1" or "01" read as off.
bool Key_Is_One(const Xml_Keys& keys, ParGen_Key_Name key)
{
    auto text = Key_Text(keys, key);
    return text && *text == "1";
}

// Four address bytes from PREFIX1 to PREFIX4; a key that is missing falls
// back to OLDER1 to OLDER4 when there are older names, then to the default.
// A text present but not a whole number gives the default directly.
void Put_Octets_Of(Par_Block& block, std::size_t offset, const Xml_Keys& keys, std::string_view prefix,
                   const Octets& defaults, std::string_view older_prefix)
{
    // Each byte is looked up on its own, so one address can mix bytes from new and older keys. For
    // example, IEC61850_Server_IP3 may be missing while IEC61850_Server_IP1, IEC61850_Server_IP2
    // and IEC61850_Server_IP4 are present, and then only byte three comes from Ethernet_IP3.
    for (std::size_t i = 0; i < 4; ++i) {
        std::string suffix = std::to_string(i + 1);
        auto text = keys.Text(std::string(prefix) + suffix);
        if (!text && !older_prefix.empty())
            text = keys.Text(std::string(older_prefix) + suffix);
        std::int32_t value = text ? Number_Or(*text, defaults[i]) : defaults[i];
        // Only the low byte is stored, so 300 gives 44 and -1 gives 255.
        Put_U8(block.Bytes, offset + i, static_cast<std::uint32_t>(value));
    }
}

void Put_Octets(Par_Block& block, std::size_t offset, const Xml_Keys& keys, ParGen_Address_Prefix prefix,
                const Octets& defaults)
{
    Put_Octets_Of(block, offset, keys, prefix.Prefix(), defaults, {});
}

void Put_Octets(Par_Block& block, std::size_t offset, const Xml_Keys& keys, ParGen_Address_Prefix prefix,
                const Octets& defaults, ParGen_Address_Prefix older_prefix)
{
    Put_Octets_Of(block, offset, keys, prefix.Prefix(), defaults, older_prefix.Prefix());
}

void Put_Gateway_Off(Par_Block& block, std::size_t offset)
{
    for (std::size_t i = 0; i < 4; ++i)
        Put_U8(block.Bytes, offset + i, 255);
}

void Read_IEC61850_Side(Par_Block& block, const Xml_Keys& keys)
{
    Put_Octets(block, Par_Offset::IEC61850_IP, keys, "IEC61850_Server_IP", {192, 168, 0, 10}, "Ethernet_IP");
    Put_Octets(block, Par_Offset::IEC61850_SM, keys, "IEC61850_Server_SM", {255, 255, 255, 0}, "Ethernet_SM");
    Put_Octets(block, Par_Offset::IEC61850_GAT, keys, "IEC61850_Server_GAT", {192, 168, 0, 1}, "Ethernet_GAT");
    // The older key is read only when the newer one is absent. A newer key present with any text
    // other than "1" turns the gateway off whatever the older key says.
    auto gateway_switch = Key_Text(keys, "IEC61850_Server_EN_GAT");
    if (!gateway_switch)
        gateway_switch = Key_Text(keys, "Ethernet_EN_GAT");
    if (!gateway_switch || *gateway_switch != "1")
        Put_Gateway_Off(block, Par_Offset::IEC61850_GAT);
}

void Read_Names_And_Network(Par_Block& block, const Xml_Keys& keys)
{
    std::string server_name = Key_Text(keys, "IEC61850_Server_Name_Of_Server").value_or("Gateway");
    Put_Text_Field(block.Bytes, Par_Offset::Server_Name, Server_Name_Field, Server_Name_Chars, server_name);
    std::string device_name = Key_Text(keys, "Eth_Conn_Device_Name").value_or("");
    Put_Text_Field(block.Bytes, Par_Offset::Device_Name, Device_Name_Field, Device_Name_Chars, device_name);
    Put_U16(block.Bytes, Par_Offset::Network_Flags, Key_Is_One(keys, "Eth_Conn_DHCP_Cable") ? 1 : 0);
    // When DNS is not enabled these bytes are not written and keep what the block already held.
    if (Key_Is_One(keys, "Eth_Conn_Enable_DNS")) {
        Put_Octets(block, Par_Offset::Primary_DNS, keys, "Eth_Conn_Primary_DNS", {8, 8, 8, 8});
        Put_Octets(block, Par_Offset::Secondary_DNS, keys, "Eth_Conn_Secondary_DNS", {8, 8, 4, 4});
    }
}

// The server's texts and numbers that reach bank 2 through the IEC 61850
// section.
void Read_Server_Record(TIEC61850& server, const Xml_Keys& keys)
{
    // The port is cut to 16 bits, so 70000 gives 4464.
    server.port = static_cast<std::uint16_t>(Key_Number_Or(keys, "IEC61850_Server_Port", 102));
    server.Password = Key_Text(keys, "IEC61850_Server_Password").value_or("");
    TTLS_Bank& tls = server.TLS_Data;
    server.TLS_Enable = static_cast<std::uint32_t>(Key_Number_Or(keys, "TLS_Server_Enable", 0));
    tls.key = Key_Text(keys, "TLS_Server_Key").value_or("");
    // Lay_Out_IEC61850_Section sets the key and certificate lengths again from the same texts, the
    // zero included.
    tls.Key_Length = static_cast<std::uint32_t>(tls.key.size() + 1);
    tls.Key_Password = Key_Text(keys, "TLS_Server_Key_Password").value_or("");
    tls.Server_Cert.Certificate = Key_Text(keys, "TLS_Server_Server_Certificate").value_or("");
    tls.Server_Cert.Certificate_Length = static_cast<std::uint32_t>(tls.Server_Cert.Certificate.size() + 1);
    tls.Root_Cert.Certificate = Key_Text(keys, "TLS_Server_Root_Certificate").value_or("");
    tls.Root_Cert.Certificate_Length = static_cast<std::uint32_t>(tls.Root_Cert.Certificate.size() + 1);
    tls.Known_Cert_En = static_cast<std::uint32_t>(Key_Number_Or(keys, "TLS_Server_Enable_Known_Cert", 0));
}

void Read_Modbus_Side(Par_Block& block, const Xml_Keys& keys)
{
    Put_Octets(block, Par_Offset::Modbus_IP, keys, "Modbus_TCP_Master_IP", {192, 168, 0, 5});
    Put_Octets(block, Par_Offset::Modbus_SM, keys, "Modbus_TCP_Master_SM", {255, 255, 255, 0});
    Put_Octets(block, Par_Offset::Modbus_GAT, keys, "Modbus_TCP_Master_GAT", {192, 168, 0, 1});
    // Unlike the IEC 61850 side, the Modbus keys have no older names to fall back on.
    if (!Key_Is_One(keys, "Modbus_TCP_Master_EN_GAT"))
        Put_Gateway_Off(block, Par_Offset::Modbus_GAT);
    auto number = [&](ParGen_Key_Name key, std::int32_t fallback) {
        return static_cast<std::uint32_t>(Key_Number_Or(keys, key, fallback));
    };
    Put_U32(block.Bytes, Par_Offset::Modbus_TimeOut, number("Modbus_TCP_Master_TimeOut", 1000));
    Put_U32(block.Bytes, Par_Offset::Modbus_Cyclic, number("Modbus_TCP_Master_Cyclic", 100));
}

} // namespace

void Read_ParGen(const std::filesystem::path& file, Compiler_Records& records)
{
    pugi::xml_document doc;
    pugi::xml_node root = Load_Root(doc, file);
    // Without a root nothing is read, and the block, the server record and the NTP name keep what
    // they held.
    if (!root)
        return;
    const Xml_Keys keys(root);
    Par_Block& block = records.Block;
    Put_Text_Field(block.Bytes, Par_Offset::Image_Version, Image_Version_Field, Image_Version_Field,
                   Image_Version_Text);
    Read_IEC61850_Side(block, keys);
    Read_Server_Record(records.Server, keys);
    Read_Names_And_Network(block, keys);
    Read_Modbus_Side(block, keys);
    // An absent NTP server key leaves the name empty.
    records.NTP_Name = Key_Text(keys, "NTP_Server_URL").value_or("");
    Put_U32(block.Bytes, Par_Offset::NTP_Poll_Time,
            static_cast<std::uint32_t>(Key_Number_Or(keys, "NTP_Poll_Time", 1000)));
}
