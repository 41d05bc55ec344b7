// Check_Data: the bounds of each check, the checks that depend on a flag,
// what counts as a number, and which fault is reported when several are.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "parameters/ParGen_Checks.h"

namespace {

// Finds a key's index in ParGen_Keys by linear search. An unknown key marks the test as failed and
// yields 0, so the test goes on.
std::size_t I(std::string_view key)
{
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i)
        if (ParGen_Keys[i].key == key)
            return i;
    ADD_FAILURE() << "no key " << key;
    return 0;
}

// The defaults of a new configuration with a poll time entered pass.
ParGen_Values Valid()
{
    // The no-file values alone are refused with 1921, since NTP_Poll_Time is empty. Entering
    // "3600" makes them pass.
    ParGen_Values values = ParGen_No_File_Values();
    values[I("NTP_Poll_Time")] = "3600";
    return values;
}

using Edits = std::vector<std::pair<const char*, const char*>>;

// One check case: the key and text edits applied to Valid(), and the fault Check_Data must return.
struct Case {
    Edits edits;
    // 0 stands for Check_Data returning nullopt, compared through value_or(0).
    int fault;   // 0: accepted
};

} // namespace

TEST(ParGen_Checks, NewConfigurationIsRefusedUntilAPollTimeIsEntered)
{
    // The same values without and with a poll time entered.
    EXPECT_EQ(Check_Data(ParGen_No_File_Values()), 1921);
    EXPECT_EQ(Check_Data(Valid()), std::nullopt);
}

TEST(ParGen_Checks, EachCheckAndItsBounds)
{
    // The DNS codes run 1951 to 1954 for primary parts 1 to 4 and 1955 upward for the secondary
    // ones. In the case with DNS3 "256" and DNS2 "2x", 1956 names DNS2, which is checked first.
    const Case cases[] = {
        // DNS bytes only while DNS is on; the first bad byte names itself.
        {{{"Eth_Conn_Primary_DNS1", "x"}, {"Eth_Conn_Secondary_DNS4", "999"}}, 0},
        {{{"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Primary_DNS1", "x"}}, 1951},
        {{{"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Primary_DNS4", "256"}}, 1954},
        {{{"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Secondary_DNS1", "-1"}}, 1955},
        {{{"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Secondary_DNS3", "256"}, {"Eth_Conn_Secondary_DNS2", "2x"}},
         1956},
        {{{"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Primary_DNS1", "0"}, {"Eth_Conn_Secondary_DNS4", "255"}}, 0},
        // IEC 61850 address and mask always; the gateway only while it is on.
        {{{"IEC61850_Server_IP1", "256"}}, 607},
        {{{"IEC61850_Server_IP4", ""}}, 610},
        {{{"IEC61850_Server_SM1", "-1"}}, 611},
        {{{"IEC61850_Server_SM4", "1000"}}, 614},
        {{{"IEC61850_Server_GAT1", "abc"}}, 0},
        {{{"IEC61850_Server_EN_GAT", "1"}, {"IEC61850_Server_GAT1", "abc"}}, 615},
        {{{"IEC61850_Server_EN_GAT", "1"}, {"IEC61850_Server_GAT4", "256"}}, 618},
        {{{"Eth_Conn_DHCP_Cable", "1"}, {"IEC61850_Server_IP2", "300"}}, 608},
        // Port: 0 to 65535 without 10000.
        {{{"IEC61850_Server_Port", "0"}}, 0},
        {{{"IEC61850_Server_Port", "9999"}}, 0},
        {{{"IEC61850_Server_Port", "10001"}}, 0},
        {{{"IEC61850_Server_Port", "65535"}}, 0},
        {{{"IEC61850_Server_Port", "10000"}}, 437},
        {{{"IEC61850_Server_Port", "65536"}}, 437},
        {{{"IEC61850_Server_Port", ""}}, 437},
        // Name of server: blanks and control characters alone are no name.
        {{{"IEC61850_Server_Name_Of_Server", "   "}}, 1961},
        {{{"IEC61850_Server_Name_Of_Server", ""}}, 1961},
        {{{"IEC61850_Server_Name_Of_Server", " \t\r\n "}}, 1961},
        {{{"IEC61850_Server_Name_Of_Server", "  a  "}}, 0},
        {{{"IEC61850_Server_Name_Of_Server", "\xC3\xA9"}}, 0},
        // Modbus TCP master side.
        {{{"Modbus_TCP_Master_IP1", "256"}}, 508},
        {{{"Modbus_TCP_Master_IP3", "-5"}}, 510},
        {{{"Modbus_TCP_Master_SM4", "256"}}, 515},
        {{{"Modbus_TCP_Master_GAT1", "256"}}, 0},
        {{{"Modbus_TCP_Master_EN_GAT", "1"}, {"Modbus_TCP_Master_GAT1", "256"}}, 516},
        {{{"Modbus_TCP_Master_EN_GAT", "1"}, {"Modbus_TCP_Master_GAT4", "x"}}, 519},
        {{{"Modbus_TCP_Master_TimeOut", "0"}}, 0},
        {{{"Modbus_TCP_Master_TimeOut", "100000"}}, 0},
        {{{"Modbus_TCP_Master_TimeOut", "100001"}}, 520},
        {{{"Modbus_TCP_Master_Cyclic", "10000"}}, 0},
        {{{"Modbus_TCP_Master_Cyclic", "10001"}}, 521},
        {{{"NTP_Poll_Time", "0"}}, 0},
        {{{"NTP_Poll_Time", "10000000"}}, 0},
        {{{"NTP_Poll_Time", "10000001"}}, 1921},
        // Fields that are never checked.
        {{{"Eth_Conn_Device_Name", ""}, {"IEC61850_Server_Password", ""}, {"TLS_Server_Enable", "1"},
          {"TLS_Server_Key", ""}, {"NTP_Server_URL", ""}},
         0},
    };
    // Each case starts from Valid(), so only its own edits can cause a fault.
    for (const Case& c : cases) {
        ParGen_Values values = Valid();
        std::string shown;
        for (const auto& [key, text] : c.edits) {
            values[I(key)] = text;
            shown += std::string(key) + "='" + text + "' ";
        }
        std::optional<int> fault = Check_Data(values);
        // On failure, shown lists every edit of the case.
        EXPECT_EQ(fault.value_or(0), c.fault) << shown;
        // The field at fault is the one the case made bad (its last edit).
        std::optional<ParGen_Fault> at = First_ParGen_Fault(values);
        if (c.fault != 0 && at) {
            EXPECT_EQ(ParGen_Keys[at->field].key, c.edits.back().first) << shown;
        }
    }
}

TEST(ParGen_Checks, OnlyWholeDecimalNumbersCount)
{
    // None of these may parse as a number, so each is out of range for the time-out and gives 520.
    // "99999999999" is refused although it is all digits.
    const char* not_numbers[] = {"", " ", " 5", "5 ", "+5", "$1F", "1e3", "1.0", "99999999999", "-"};
    for (const char* text : not_numbers) {
        ParGen_Values values = Valid();
        values[I("Modbus_TCP_Master_TimeOut")] = text;
        EXPECT_EQ(Check_Data(values).value_or(0), 520) << "'" << text << "'";
    }
    // Leading zeros and "-0" parse. "2147483647" parses too but exceeds the poll time's upper
    // bound of 10000000, so it gives 1921.
    const char* numbers[] = {"0", "007", "-0", "2147483647"};
    for (const char* text : numbers) {
        ParGen_Values values = Valid();
        values[I("NTP_Poll_Time")] = text;
        EXPECT_EQ(Check_Data(values).value_or(0), std::string(text) == "2147483647" ? 1921 : 0) << text;
    }
}

TEST(ParGen_Checks, OnlyTheFirstFaultInCheckOrderIsReported)
{
    // Poll time, Modbus IP1 and port are all bad, yet only the port's 437 is reported, since the
    // port is checked before the other two.
    ParGen_Values values = Valid();
    values[I("NTP_Poll_Time")] = "";
    values[I("Modbus_TCP_Master_IP1")] = "x";
    values[I("IEC61850_Server_Port")] = "10000";
    EXPECT_EQ(Check_Data(values), 437);
    // Once DNS is on, the DNS parts are checked before the port, and the primary parts before the
    // secondary ones: primary DNS3 gives 1953.
    values[I("Eth_Conn_Enable_DNS")] = "1";
    values[I("Eth_Conn_Secondary_DNS1")] = "x";
    values[I("Eth_Conn_Primary_DNS3")] = "x";
    EXPECT_EQ(Check_Data(values), 1953);
}
