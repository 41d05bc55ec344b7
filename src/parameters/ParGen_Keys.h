// The one description of the 51 keys of ParGen.xml: their order in the file,
// their kind, the dialog field each fills, the value when the file exists but
// the key is missing, the value when there is no file, and the older key an
// earlier version wrote in its place. The reader, the writer, the checks and
// the dialog all work from this table; other code names a key through
// ParGen_Index("Key_Name") or ParGen_Key_Name, which refuse at compile time
// a name not listed.
#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

enum class ParGen_Kind {
    Octet,          // one byte of a dotted IPv4 address, decimal text
    Flag,           // "1" on, any other text off
    Integer_Flag,   // read as a whole number: 1 on, other numbers off, other text missing
    Number,         // decimal text
    Text,           // free text on one line
    Block,          // free text of several lines, line breaks kept
};

struct ParGen_Key {
    std::string_view key;
    ParGen_Kind kind;
    std::string_view field;          // object name of the dialog field
    std::string_view node_missing;   // flags as "0"/"1"
    std::string_view no_file;
    std::string_view older_key;      // read only when `key` is missing; "" when none
    // A missing key leaves the field as it is: the pre-set (node_missing)
    // or what an older key put there.
    bool keep_when_missing = false;
};

// clang-format off
inline constexpr std::array<ParGen_Key, 51> ParGen_Keys = {{
    {"IEC61850_Server_IP1", ParGen_Kind::Octet, "E_IEC61850_Server_IP1", "192", "192", "Ethernet_IP1"},
    {"IEC61850_Server_IP2", ParGen_Kind::Octet, "E_IEC61850_Server_IP2", "168", "168", "Ethernet_IP2"},
    {"IEC61850_Server_IP3", ParGen_Kind::Octet, "E_IEC61850_Server_IP3", "0", "0", "Ethernet_IP3"},
    {"IEC61850_Server_IP4", ParGen_Kind::Octet, "E_IEC61850_Server_IP4", "10", "10", "Ethernet_IP4"},
    {"IEC61850_Server_SM1", ParGen_Kind::Octet, "E_IEC61850_Server_SM1", "255", "255", "Ethernet_SM1"},
    {"IEC61850_Server_SM2", ParGen_Kind::Octet, "E_IEC61850_Server_SM2", "255", "255", "Ethernet_SM2"},
    {"IEC61850_Server_SM3", ParGen_Kind::Octet, "E_IEC61850_Server_SM3", "255", "255", "Ethernet_SM3"},
    {"IEC61850_Server_SM4", ParGen_Kind::Octet, "E_IEC61850_Server_SM4", "0", "0", "Ethernet_SM4"},
    {"IEC61850_Server_GAT1", ParGen_Kind::Octet, "E_IEC61850_Server_GAT1", "192", "192", "Ethernet_GAT1"},
    {"IEC61850_Server_GAT2", ParGen_Kind::Octet, "E_IEC61850_Server_GAT2", "168", "168", "Ethernet_GAT2"},
    {"IEC61850_Server_GAT3", ParGen_Kind::Octet, "E_IEC61850_Server_GAT3", "0", "0", "Ethernet_GAT3"},
    {"IEC61850_Server_GAT4", ParGen_Kind::Octet, "E_IEC61850_Server_GAT4", "1", "1", "Ethernet_GAT4"},
    {"IEC61850_Server_EN_GAT", ParGen_Kind::Flag, "CB_IEC61850_Server_En_GAT", "0", "0", "Ethernet_EN_GAT"},
    {"IEC61850_Server_Port", ParGen_Kind::Number, "E_IEC61850_Server_Port", "102", "102", ""},
    {"IEC61850_Server_Password", ParGen_Kind::Text, "E_IEC61850_Server_Password", "", "", ""},
    {"IEC61850_Server_Name_Of_Server", ParGen_Kind::Text, "E_IEC61850_Name_of_Server", "Gateway", "Gateway", ""},
    {"Eth_Conn_Device_Name", ParGen_Kind::Text, "E_EthConn_Device_Name", "", "", ""},
    {"Eth_Conn_DHCP_Cable", ParGen_Kind::Flag, "CB_EthConn_En_DHCP_Cable", "0", "0", ""},
    {"Eth_Conn_DHCP_WiFi", ParGen_Kind::Flag, "CB_EthConn_En_DHCP_WiFi", "0", "0", ""},
    {"Eth_Conn_Enable_DNS", ParGen_Kind::Flag, "CB_EthConn_Enable_DNS", "0", "0", "", true},
    {"Eth_Conn_Primary_DNS1", ParGen_Kind::Octet, "E_EthConn_Pri_DNS_IP1", "8", "8", "", true},
    {"Eth_Conn_Primary_DNS2", ParGen_Kind::Octet, "E_EthConn_Pri_DNS_IP2", "8", "8", "", true},
    {"Eth_Conn_Primary_DNS3", ParGen_Kind::Octet, "E_EthConn_Pri_DNS_IP3", "8", "8", "", true},
    {"Eth_Conn_Primary_DNS4", ParGen_Kind::Octet, "E_EthConn_Pri_DNS_IP4", "8", "8", "", true},
    {"Eth_Conn_Secondary_DNS1", ParGen_Kind::Octet, "E_EthConn_Sec_DNS_IP1", "8", "8", ""},
    {"Eth_Conn_Secondary_DNS2", ParGen_Kind::Octet, "E_EthConn_Sec_DNS_IP2", "8", "8", ""},
    {"Eth_Conn_Secondary_DNS3", ParGen_Kind::Octet, "E_EthConn_Sec_DNS_IP3", "4", "8", ""},
    {"Eth_Conn_Secondary_DNS4", ParGen_Kind::Octet, "E_EthConn_Sec_DNS_IP4", "4", "8", ""},
    {"TLS_Server_Enable", ParGen_Kind::Integer_Flag, "CB_TLS_Server_Enable", "0", "0", ""},
    {"TLS_Server_Key", ParGen_Kind::Block, "E_TLS_Server_Key", "", "", ""},
    {"TLS_Server_Key_Password", ParGen_Kind::Text, "E_TLS_Server_Key_Pass", "", "", ""},
    {"TLS_Server_Server_Certificate", ParGen_Kind::Block, "E_TLS_Server_Server_Cert", "", "", ""},
    {"TLS_Server_Root_Certificate", ParGen_Kind::Block, "E_TLS_Server_Root_Cert", "", "", ""},
    {"TLS_Server_Enable_Known_Cert", ParGen_Kind::Integer_Flag, "CB_TLS_Server_En_Known_Cert", "0", "0", ""},
    {"Modbus_TCP_Master_IP1", ParGen_Kind::Octet, "E_ModbusTCPMaster_IP1", "192", "192", ""},
    {"Modbus_TCP_Master_IP2", ParGen_Kind::Octet, "E_ModbusTCPMaster_IP2", "168", "168", ""},
    {"Modbus_TCP_Master_IP3", ParGen_Kind::Octet, "E_ModbusTCPMaster_IP3", "0", "0", ""},
    {"Modbus_TCP_Master_IP4", ParGen_Kind::Octet, "E_ModbusTCPMaster_IP4", "5", "5", ""},
    {"Modbus_TCP_Master_SM1", ParGen_Kind::Octet, "E_ModbusTCPMaster_SM1", "255", "255", ""},
    {"Modbus_TCP_Master_SM2", ParGen_Kind::Octet, "E_ModbusTCPMaster_SM2", "255", "255", ""},
    {"Modbus_TCP_Master_SM3", ParGen_Kind::Octet, "E_ModbusTCPMaster_SM3", "255", "255", ""},
    {"Modbus_TCP_Master_SM4", ParGen_Kind::Octet, "E_ModbusTCPMaster_SM4", "0", "0", ""},
    {"Modbus_TCP_Master_GAT1", ParGen_Kind::Octet, "E_ModbusTCPMaster_GAT1", "192", "192", ""},
    {"Modbus_TCP_Master_GAT2", ParGen_Kind::Octet, "E_ModbusTCPMaster_GAT2", "168", "168", ""},
    {"Modbus_TCP_Master_GAT3", ParGen_Kind::Octet, "E_ModbusTCPMaster_GAT3", "0", "0", ""},
    {"Modbus_TCP_Master_GAT4", ParGen_Kind::Octet, "E_ModbusTCPMaster_GAT4", "1", "1", ""},
    {"Modbus_TCP_Master_EN_GAT", ParGen_Kind::Flag, "CB_ModbusTCPMaster_En_GAT", "0", "0", ""},
    {"Modbus_TCP_Master_TimeOut", ParGen_Kind::Number, "E_ModbusTCPMaster_TimeOut", "1000", "1000", ""},
    {"Modbus_TCP_Master_Cyclic", ParGen_Kind::Number, "E_ModbusTCPMaster_CyclicDelay", "100", "100", ""},
    {"NTP_Server_URL", ParGen_Kind::Text, "E_NTP_Server_URL", "", "", ""},
    {"NTP_Poll_Time", ParGen_Kind::Number, "E_NTP_Poll_Time", "", "", ""},
}};
// clang-format on

inline constexpr std::size_t ParGen_Key_Count = ParGen_Keys.size();

// Position of `key` in ParGen_Keys; a name that is not a key stops compilation.
consteval std::size_t ParGen_Index(std::string_view key)
{
    for (std::size_t i = 0; i < ParGen_Keys.size(); ++i)
        if (ParGen_Keys[i].key == key)
            return i;
    throw std::logic_error("not a ParGen.xml key");
}

// Older keys of the DNS settings, read whenever present before the current
// keys (which are read later and override them), with the test of the
// field they fill.
struct ParGen_Older_Dns_Key {
    std::string_view older_key;
    std::size_t target;
};
inline constexpr std::array<ParGen_Older_Dns_Key, 5> ParGen_Older_Dns_Keys = {{
    {"IEC61850_Server_DNS1", ParGen_Index("Eth_Conn_Primary_DNS1")},
    {"IEC61850_Server_DNS2", ParGen_Index("Eth_Conn_Primary_DNS2")},
    {"IEC61850_Server_DNS3", ParGen_Index("Eth_Conn_Primary_DNS3")},
    {"IEC61850_Server_DNS4", ParGen_Index("Eth_Conn_Primary_DNS4")},
    {"IEC61850_Server_EN_DNS", ParGen_Index("Eth_Conn_Enable_DNS")},
}};
// The older DNS keys are read just before this key.
inline constexpr std::size_t ParGen_Older_Dns_Read_Before = ParGen_Index("IEC61850_Server_Port");

// Whether `name` is a key of the file: one of the table, or an older key an
// earlier version wrote (the table's older keys and the older DNS keys).
constexpr bool Is_ParGen_Key(std::string_view name)
{
    for (const ParGen_Key& key : ParGen_Keys)
        if (key.key == name || (!key.older_key.empty() && key.older_key == name))
            return true;
    for (const ParGen_Older_Dns_Key& key : ParGen_Older_Dns_Keys)
        if (key.older_key == name)
            return true;
    return false;
}

// A key named in code that looks keys up by name (the compiler): made only
// from a name that is a key, current or older; any other name stops
// compilation.
class ParGen_Key_Name {
public:
    consteval ParGen_Key_Name(const char* name) : name_(name)
    {
        if (!Is_ParGen_Key(name_))
            throw std::logic_error("not a ParGen.xml key");
    }
    std::string_view Name() const { return name_; }

private:
    std::string_view name_;
};

// The common start of the four keys PREFIX1 ... PREFIX4 that hold the bytes
// of an address, current or older; any other prefix stops compilation.
class ParGen_Address_Prefix {
public:
    consteval ParGen_Address_Prefix(const char* prefix) : prefix_(prefix)
    {
        for (char digit = '1'; digit <= '4'; ++digit)
            if (!Has_Key_With_Digit(digit))
                throw std::logic_error("not the prefix of four ParGen.xml keys");
    }
    std::string_view Prefix() const { return prefix_; }

private:
    consteval bool Has_Key_With_Digit(char digit) const
    {
        auto matches = [&](std::string_view name) {
            return name.size() == prefix_.size() + 1 && name.substr(0, prefix_.size()) == prefix_
                   && name.back() == digit;
        };
        for (const ParGen_Key& key : ParGen_Keys)
            if (matches(key.key) || matches(key.older_key))
                return true;
        for (const ParGen_Older_Dns_Key& key : ParGen_Older_Dns_Keys)
            if (matches(key.older_key))
                return true;
        return false;
    }

    std::string_view prefix_;
};

// The 51 values as the dialog holds them, in table order; flags as "1"/"0".
using ParGen_Values = std::array<std::string, ParGen_Key_Count>;

inline constexpr std::string_view Flag_On = "1";
inline constexpr std::string_view Flag_Off = "0";

inline bool Is_On(const ParGen_Values& values, std::size_t index)
{
    return values[index] == Flag_On;
}

bool Is_Flag_Kind(ParGen_Kind kind);

// Every field at its value from the column "No file".
ParGen_Values ParGen_No_File_Values();
