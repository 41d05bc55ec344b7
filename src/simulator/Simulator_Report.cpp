// Lines and JSON objects of the simulator's report, and its refusals.
#include "simulator/Simulator_Report.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "platform/Json_Output.h"
#include "simulator/Simulator_Texts.h"

namespace {

std::string Place(const std::string& ip, int port)
{
    return ip + ":" + std::to_string(port);
}

std::string Values_Text(const std::vector<std::uint16_t>& values)
{
    std::string text;
    for (std::uint16_t value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

Json Slave_Json(const Slave_Key& key)
{
    return Json{{"ip", key.Ip}, {"port", key.Port}, {"slave_id", key.Slave_ID}};
}

std::string One_Line(const Json& document)
{
    // spaced = false asks Json_Report for its compact form, giving one line per event.
    return Json_Report(document, {.spaced = false});
}

std::string Bind_Reason(int error, const Text_Table& texts)
{
    // Three bind errors get their own texts. Any other error number uses the system's description
    // from strerror.
    switch (error) {
    case EADDRNOTAVAIL: return texts[Simulator_Text::Not_Assigned];
    case EADDRINUSE: return texts[Simulator_Text::Port_In_Use];
    case EACCES: return texts[Simulator_Text::Port_Needs_Rights];
    default: return std::strerror(error);
    }
}

}   // namespace

std::string Utc_Time_Text(std::int64_t unix_ms)
{
    // The seconds go through gmtime_r to get the UTC date and time, and the remainder becomes
    // three-digit milliseconds. The result has the form YYYY-MM-DDThh:mm:ss.mmmZ.
    const std::time_t seconds = static_cast<std::time_t>(unix_ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unix_ms % 1000));
    return text;
}

std::string Served_Line(const Slave_Plan& slave, const Served_Endpoint& endpoint, const Text_Table& texts)
{
    // The line is filled with the slave, its local place and its served addresses as Served_Text
    // gives them.
    return Fill_Text(texts[Simulator_Text::Served_Line],
                     {Slave_Key_Text(slave.Key), Place(endpoint.Local_Ip, endpoint.Local_Port), Served_Text(slave)});
}

std::string Write_Line(const Write_Record& record, const Text_Table& texts)
{
    // Table and address are joined into one field, as "HR 100", and the values are separated by
    // spaces, as "1 0 1".
    return Fill_Text(texts[Simulator_Text::Write_Line],
                     {Utc_Time_Text(record.Unix_Ms), Slave_Key_Text(record.Slave), std::to_string(record.Function),
                      std::string(Table_Abbreviation(record.Table)) + " " + std::to_string(record.Address),
                      Values_Text(record.Values)});
}

std::string Summary_Line(const Simulator_Counts& counts, std::size_t slaves, std::size_t endpoints,
                         const Text_Table& texts)
{
    // Only five figures reach the text line. Summary_Json also carries the connections, the
    // unknown slave IDs and the per-function counts.
    return Fill_Text(texts[Simulator_Text::Summary],
                     {std::to_string(slaves), std::to_string(endpoints), std::to_string(counts.Requests),
                      std::to_string(counts.Exceptions), std::to_string(counts.Writes)});
}

std::string Served_Json(const Slave_Plan& slave, const Served_Endpoint& endpoint)
{
    // Tables with nothing served are left out. Each range becomes a [first, last] pair, so holding
    // registers 0-9 and 100-101 give "HR": [[0, 9], [100, 101]].
    Json tables = Json::object();
    for (int table = 0; table < Sim_Table_Count; ++table) {
        if (slave.Served[table].empty())
            continue;
        Json ranges = Json::array();
        for (const Address_Range& range : slave.Served[table])
            ranges.push_back(Json::array({range.First, range.Last()}));
        tables[Table_Abbreviation(static_cast<Sim_Table>(table))] = ranges;
    }
    // The slave's own key and the local place it is served on appear side by side, so a slave that
    // was mapped or shifted by a port offset can still be traced.
    return One_Line(Json{{"event", "served"},
                         {"slave", Slave_Json(slave.Key)},
                         {"local_ip", endpoint.Local_Ip},
                         {"local_port", endpoint.Local_Port},
                         {"addresses", tables}});
}

std::string Write_Json(const Write_Record& record)
{
    // The time is the UTC text of the record's wall-clock milliseconds. The values go out as a
    // JSON array of numbers.
    return One_Line(Json{{"event", "write"},
                         {"time", Utc_Time_Text(record.Unix_Ms)},
                         {"slave", Slave_Json(record.Slave)},
                         {"function", record.Function},
                         {"table", Table_Abbreviation(record.Table)},
                         {"address", record.Address},
                         {"values", record.Values}});
}

std::string Summary_Json(const Simulator_Counts& counts, std::size_t slaves, std::size_t endpoints)
{
    // JSON object keys are strings, so each function code is turned to text, as {"3": 12}.
    Json by_function = Json::object();
    for (const auto& [function, count] : counts.By_Function)
        by_function[std::to_string(function)] = count;
    // "addresses" holds the number of endpoints, not the number of register addresses.
    return One_Line(Json{{"event", "summary"},
                         {"slaves", slaves},
                         {"addresses", endpoints},
                         {"requests", counts.Requests},
                         {"exceptions", counts.Exceptions},
                         {"unknown_slave_id", counts.Unknown_Unit},
                         {"writes", counts.Writes},
                         {"connections", counts.Connections},
                         {"requests_by_function", by_function}});
}

std::string Start_Fault_Message(const Simulator_Start& start, const Text_Table& texts)
{
    const std::string slave = Slave_Key_Text(start.Slave);
    const std::string place = Place(start.Local_Ip, start.Local_Port);
    // This wraps a reason with the slave and its local place in the Cannot_Serve text. It is used
    // for the faults that belong to one place.
    auto cannot = [&](const std::string& reason) {
        return Fill_Text(texts[Simulator_Text::Cannot_Serve], {slave, place, reason});
    };
    switch (start.Fault) {
    // No fault gives an empty message.
    case Start_Fault::None: return {};
    case Start_Fault::Bad_Address:
        return cannot(Fill_Text(texts[Simulator_Text::Not_An_Address], {start.Local_Ip}));
    case Start_Fault::Port_Out_Of_Range:
        return cannot(Fill_Text(texts[Simulator_Text::Port_Out_Of_Range], {std::to_string(start.Local_Port)}));
    case Start_Fault::Same_Slave_ID:
        // The message names both slaves: the one already served with that ID and the one that
        // clashed with it.
        return Fill_Text(texts[Simulator_Text::Same_Slave_ID], {Slave_Key_Text(start.Other), slave, place});
    case Start_Fault::Bind_Failed:
        // With no local address, the message names no slave or place and gives only the system's
        // description.
        if (start.Local_Ip.empty())
            return Fill_Text(texts[Simulator_Text::Start_Failed], {std::strerror(start.Error)});
        return cannot(Bind_Reason(start.Error, texts));
    // No_Slaves and Running use fixed texts with nothing filled in.
    case Start_Fault::No_Slaves: return texts[Simulator_Text::No_Slaves];
    case Start_Fault::Running: return texts[Simulator_Text::Already_Running];
    }
    return {};
}
