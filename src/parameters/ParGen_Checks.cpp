// The thirteen checks of the communication parameters, as one table: a run
// of fields (one to four address bytes or one number), the flag that must be
// on for the run to be checked, the accepted range and the message of the
// run's first field (the following fields' messages follow it in the text
// table). The two checks that are not ranges are small handlers of their own.
#include "parameters/ParGen_Checks.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "parameters/Parameters_Texts.h"
#include "platform/Whole_Number.h"

namespace {

inline constexpr std::size_t Always = ParGen_Key_Count;   // no flag guards the run

struct Range_Check {
    std::size_t only_when;   // a flag key, or Always
    std::size_t first_field;
    std::size_t count;
    std::int32_t low;
    std::int32_t high;
    Text_Index first_message;
};

std::optional<ParGen_Fault> Check_Range(const ParGen_Values& values, const Range_Check& check)
{
    if (check.only_when != Always && !Is_On(values, check.only_when))
        return std::nullopt;
    for (std::size_t i = 0; i < check.count; ++i) {
        std::int32_t number = Number_Or_Minus_One(values[check.first_field + i]);
        if (number < check.low || number > check.high)
            return ParGen_Fault{check.first_message + static_cast<int>(i), check.first_field + i};
    }
    return std::nullopt;
}

std::function<std::optional<ParGen_Fault>(const ParGen_Values&)> Range(Range_Check check)
{
    return [check](const ParGen_Values& values) { return Check_Range(values, check); };
}

Range_Check Bytes(std::size_t only_when, std::size_t first_field, Text_Index first_message)
{
    return {only_when, first_field, 4, 0, 255, first_message};
}

inline constexpr std::int32_t Reserved_Port = 10000;

std::optional<ParGen_Fault> Check_Port(const ParGen_Values& values)
{
    constexpr std::size_t field = ParGen_Index("IEC61850_Server_Port");
    std::int32_t port = Number_Or_Minus_One(values[field]);
    if (port < 0 || port > 65535 || port == Reserved_Port)
        return ParGen_Fault{Parameters_Text::Port_Reserved, field};
    return std::nullopt;
}

// Blanks and control characters at either end do not count as a name.
std::optional<ParGen_Fault> Check_Name_Of_Server(const ParGen_Values& values)
{
    constexpr std::size_t field = ParGen_Index("IEC61850_Server_Name_Of_Server");
    for (unsigned char c : values[field])
        if (c > ' ')
            return std::nullopt;
    return ParGen_Fault{Parameters_Text::Name_Of_Server_Bad, field};
}

using Check = std::function<std::optional<ParGen_Fault>(const ParGen_Values&)>;

const std::vector<Check>& Checks()
{
    namespace T = Parameters_Text;
    static const std::vector<Check> checks = {
        Range(Bytes(ParGen_Index("Eth_Conn_Enable_DNS"), ParGen_Index("Eth_Conn_Primary_DNS1"),
                    T::Bad_Eth_Conn_Primary_DNS_First)),
        Range(Bytes(ParGen_Index("Eth_Conn_Enable_DNS"), ParGen_Index("Eth_Conn_Secondary_DNS1"),
                    T::Bad_Eth_Conn_Secondary_DNS_First)),
        Range(Bytes(Always, ParGen_Index("IEC61850_Server_IP1"), T::Bad_IEC61850_Server_IP_First)),
        Range(Bytes(Always, ParGen_Index("IEC61850_Server_SM1"), T::Bad_IEC61850_Server_SM_First)),
        Range(Bytes(ParGen_Index("IEC61850_Server_EN_GAT"), ParGen_Index("IEC61850_Server_GAT1"),
                    T::Bad_IEC61850_Server_GAT_First)),
        Check_Port,
        Check_Name_Of_Server,
        Range(Bytes(Always, ParGen_Index("Modbus_TCP_Master_IP1"), T::Bad_Modbus_TCP_Master_IP_First)),
        Range(Bytes(Always, ParGen_Index("Modbus_TCP_Master_SM1"), T::Bad_Modbus_TCP_Master_SM_First)),
        Range(Bytes(ParGen_Index("Modbus_TCP_Master_EN_GAT"), ParGen_Index("Modbus_TCP_Master_GAT1"),
                    T::Bad_Modbus_TCP_Master_GAT_First)),
        Range({Always, ParGen_Index("Modbus_TCP_Master_TimeOut"), 1, 0, 100000, T::Bad_Modbus_TCP_Master_TimeOut}),
        Range({Always, ParGen_Index("Modbus_TCP_Master_Cyclic"), 1, 0, 10000, T::Bad_Modbus_TCP_Master_Cyclic}),
        Range({Always, ParGen_Index("NTP_Poll_Time"), 1, 0, 10000000, T::Bad_NTP_Poll_Time}),
    };
    return checks;
}

} // namespace

std::optional<ParGen_Fault> First_ParGen_Fault(const ParGen_Values& values)
{
    for (const Check& check : Checks())
        if (std::optional<ParGen_Fault> fault = check(values))
            return fault;
    return std::nullopt;
}

std::optional<int> Check_Data(const ParGen_Values& values)
{
    if (std::optional<ParGen_Fault> fault = First_ParGen_Fault(values))
        return fault->message;
    return std::nullopt;
}
