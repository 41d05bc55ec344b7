// What the report's sections are made from, read once from the folder, and
// the builders of the sections (one file each group). Used by Build_Report.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compiler/Bank_Images.h"
#include "data_map/Data_Array_Map.h"
#include "data_map/Map_Sources.h"
#include "images/Last_Update.h"
#include "parameters/ParGen_Keys.h"
#include "report/Report_Document.h"
#include "tls_check/Tls_Inspection.h"

class Text_Table;

struct Report_Inputs {
    std::filesystem::path conf_dir;
    std::string name;                // the configuration's, its folder's name
    ParGen_Values parameters;
    Map_Sources sources;
    std::vector<Tls_Known_Row> known;
    Tls_Inspection tls;
    Data_Array_Map map;
    Bank_Images written;             // the images in "bin", empty when not readable
    std::string written_problem;     // why they are not readable
    Bank_Images compiled;            // the configuration as it stands, compiled in memory
    std::string compile_problem;     // why it does not compile
    Changes_Since_Update since_update;
    std::vector<std::string> probe_lines;   // with a probe: one line per rule, then the summary
};

// The rows of `grid` a save keeps whose Enable box is checked.
std::vector<int> Enabled_Rows(const Grid_Data& grid, int key_column);
std::string Yes_No(bool on, const Text_Table& texts);
// "192.168.0.10" from the four octet keys starting at `first`.
std::string Dotted_Address(const ParGen_Values& values, std::size_t first);

Report_Section Title_Section(const Report_Inputs& inputs, const std::string& made_on, const Text_Table& texts);
Report_Section Parameters_Section(const ParGen_Values& values, const Text_Table& texts);
Report_Section Variables_Section(const Grid_Data& variables, const Text_Table& texts);
Report_Section Rules_Section(const Modbus_Access_Table& rules, const Text_Table& texts);
Report_Section Map_Section(const Data_Array_Map& map, const Text_Table& texts);
Report_Section Tls_Section(const Tls_Inspection& inspection, const Text_Table& texts);
Report_Section Images_Section(const Report_Inputs& inputs, const Text_Table& texts);
Report_Section Probe_Section(const std::vector<std::string>& lines, const Text_Table& texts);
