// Writing the map as JSON.
#include "data_map/Map_Json.h"

#include "data_map/Map_Text.h"
#include "platform/Json_Text.h"

namespace {

std::string Range_Fields(Bit_Range bits)
{
    return "\"first_bit\": " + std::to_string(bits.First) + ", \"last_bit\": " + std::to_string(bits.Last)
           + ", \"first_byte\": " + std::to_string(Byte_Of_Bit(bits.First))
           + ", \"last_byte\": " + std::to_string(Byte_Of_Bit(bits.Last));
}

std::string Row_Json(const Footprint& footprint)
{
    return "{\"row\": " + std::to_string(footprint.Row) + ", \"name\": " + Json_String(footprint.Label) + ", "
           + Range_Fields(footprint.Bits) + ", \"bit_addressed\": " + (footprint.Bit_Addressed ? "true" : "false")
           + ", \"outside\": " + (footprint.Outside() ? "true" : "false") + "}";
}

std::string Lanes_Json(const Data_Array_Map& map)
{
    std::string json = "{";
    for (Map_Lane lane : Map_Lanes) {
        json += std::string(lane == Map_Lane::Read ? "" : ", ") + "\"" + Lane_Name(lane) + "\": [";
        bool first = true;
        for (const Footprint& footprint : map.Footprints)
            if (footprint.Lane == lane) {
                json += (first ? "\n    " : ",\n    ") + Row_Json(footprint);
                first = false;
            }
        json += "]";
    }
    return json + "}";
}

std::string Finding_Json(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts)
{
    const char* severity = Severity_Of(finding.Kind) == Severity::Error     ? "error"
                           : Severity_Of(finding.Kind) == Severity::Warning ? "warning"
                                                                            : "note";
    std::string json = "{\"kind\": \"" + std::string(Kind_Name(finding.Kind)) + "\", \"severity\": \"" + severity
                       + "\", \"rows\": [";
    for (std::size_t i = 0; i < finding.Rows_Count; ++i) {
        const Footprint& footprint = map.Row_Of(finding, i);
        json += std::string(i ? ", " : "") + "{\"lane\": \"" + Lane_Name(footprint.Lane)
                + "\", \"row\": " + std::to_string(footprint.Row) + ", \"name\": " + Json_String(footprint.Label)
                + "}";
    }
    json += "], " + Range_Fields(finding.Bits);
    if (finding.Kind == Finding_Kind::Partly_Covered)
        json += ", \"lane\": \"" + std::string(Lane_Name(finding.Cover_Lane)) + "\"";
    return json + ", \"text\": " + Json_String(Finding_Text(map, finding, texts)) + "}";
}

}   // namespace

const char* Kind_Name(Finding_Kind kind)
{
    switch (kind) {
    case Finding_Kind::Outside_Array: return "outside_array";
    case Finding_Kind::Read_Overlap: return "read_overlap";
    case Finding_Kind::Variable_Overlap: return "variable_overlap";
    case Finding_Kind::Not_Connected: return "not_connected";
    case Finding_Kind::Partly_Covered: return "partly_covered";
    case Finding_Kind::Unused_Rule: return "unused_rule";
    }
    return "";
}

const char* Lane_Name(Map_Lane lane)
{
    return lane == Map_Lane::Read ? "read" : lane == Map_Lane::Write ? "write" : "variables";
}

std::string Map_Json(const Data_Array_Map& map, const Text_Table& texts)
{
    std::string json = "{\"array_bytes\": " + std::to_string(Data_Array_Bytes) + ",\n \"lanes\": " + Lanes_Json(map)
                       + ",\n \"findings\": [";
    for (std::size_t i = 0; i < map.Findings.size(); ++i)
        json += (i ? ",\n  " : "\n  ") + Finding_Json(map, map.Findings[i], texts);
    const Finding_Counts counts = map.Counts();
    return json + "],\n \"summary\": {\"errors\": " + std::to_string(counts.Errors)
           + ", \"warnings\": " + std::to_string(counts.Warnings) + ", \"notes\": " + std::to_string(counts.Notes)
           + "}}\n";
}
