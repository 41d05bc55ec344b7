// Writing the map as JSON.
#include "data_map/Map_Json.h"

#include "data_map/Map_Text.h"
#include "platform/Json_Output.h"

namespace {

// Writes both bit and byte bounds, so readers that ignore bit addressing can use the byte pair.
void Add_Range(Json& json, Bit_Range bits)
{
    json["first_bit"] = bits.First;
    json["last_bit"] = bits.Last;
    json["first_byte"] = Byte_Of_Bit(bits.First);
    json["last_byte"] = Byte_Of_Bit(bits.Last);
}

Json Row_Json(const Footprint& footprint)
{
    // "row" is the grid's 1-based row number, not the footprint's index in the map.
    Json json = {{"row", footprint.Row}, {"name", footprint.Label}};
    Add_Range(json, footprint.Bits);
    json["bit_addressed"] = footprint.Bit_Addressed;
    json["outside"] = footprint.Outside();
    return json;
}

Json Lanes_Json(const Data_Array_Map& map)
{
    // Each lane does one pass over all footprints, so rows keep map order within a lane. All three
    // lane keys appear, even with an empty array.
    Json lanes = Json::object();
    for (Map_Lane lane : Map_Lanes) {
        Json rows = Json::array();
        for (const Footprint& footprint : map.Footprints)
            if (footprint.Lane == lane)
                rows.push_back(Row_Json(footprint));
        lanes[Lane_Name(lane)] = std::move(rows);
    }
    return lanes;
}

// Note is mapped through the default return below the switch, so any value outside the switch also
// reads "note".
const char* Severity_Name(Finding_Kind kind)
{
    switch (Severity_Of(kind)) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: break;
    }
    return "note";
}

Json Finding_Json(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts)
{
    Json rows = Json::array();
    // Every row of a finding carries its own lane, since one finding can involve rows from
    // different lanes.
    for (std::size_t i = 0; i < finding.Rows_Count; ++i) {
        const Footprint& footprint = map.Row_Of(finding, i);
        rows.push_back({{"lane", Lane_Name(footprint.Lane)}, {"row", footprint.Row}, {"name", footprint.Label}});
    }
    Json json = {{"kind", Kind_Name(finding.Kind)}, {"severity", Severity_Name(finding.Kind)}, {"rows", std::move(rows)}};
    Add_Range(json, finding.Bits);
    // Only partly covered findings name the lane whose rules touch the variable.
    if (finding.Kind == Finding_Kind::Partly_Covered)
        json["lane"] = Lane_Name(finding.Cover_Lane);
    // "text" is the same localised sentence the window shows. Only this value depends on the text
    // table.
    json["text"] = Finding_Text(map, finding, texts);
    return json;
}

// The top-level members on lines of their own, and each row and finding.
const Json_Layout Map_Layout{.breaks = {{"/lanes", "\n "},
                                        {"/findings", "\n "},
                                        {"/summary", "\n "},
                                        {"/lanes/*/*", "\n    "},
                                        {"/findings/*", "\n  "}}};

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
    // Reached only for a value outside the enumeration. It returns an empty name.
    return "";
}

const char* Lane_Name(Map_Lane lane)
{
    // Any lane other than Read or Write is named "variables".
    return lane == Map_Lane::Read ? "read" : lane == Map_Lane::Write ? "write" : "variables";
}

std::string Map_Json(const Data_Array_Map& map, const Text_Table& texts)
{
    Json findings = Json::array();
    for (const Map_Finding& finding : map.Findings)
        findings.push_back(Finding_Json(map, finding, texts));
    const Finding_Counts counts = map.Counts();
    // "array_bytes" is the fixed Data_Array_Bytes constant, not something derived from the
    // footprints.
    return Json_Report({{"array_bytes", Data_Array_Bytes},
                        {"lanes", Lanes_Json(map)},
                        {"findings", std::move(findings)},
                        {"summary", {{"errors", counts.Errors}, {"warnings", counts.Warnings}, {"notes", counts.Notes}}}},
                       Map_Layout);
}
