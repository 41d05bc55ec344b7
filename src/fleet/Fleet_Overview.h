// The rows of the Fleet window: one per configuration of PROJECTS, with
// what a fleet run found out about it (its check outcome and its facts),
// each cell as text in the language of the window and as a key that sorts
// it (numbers as numbers, days as days).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "fleet/Fleet_Configurations.h"
#include "fleet/Fleet_Facts.h"

class Text_Table;

enum class Fleet_Column {
    Configuration,
    Device_Address,
    Check,
    Map_Findings,
    Tls_Expiry,
    Bin_Current,
    Last_Update,
    Changes_Since,
};
inline constexpr int Fleet_Column_Count = 8;

struct Fleet_Row {
    Fleet_Configuration configuration;
    int check_exit = -1;        // -1 while not checked
    bool has_facts = false;     // false while no run has gathered them
    Fleet_Facts facts;
};

// One row per configuration of `projects_dir`, by name, nothing known yet.
std::vector<Fleet_Row> Fleet_Rows_Of(const std::filesystem::path& projects_dir);

// The address the device is updated at: that of the last update, else the
// IEC 61850 address of the parameters.
std::string Device_Address_Of(const Fleet_Facts& facts);

std::string Cell_Text(const Fleet_Row& row, Fleet_Column column, const Text_Table& texts);

// Sorts the column: a number where the column holds one, else the text.
struct Cell_Key {
    double number = 0.0;
    std::string text;
    bool operator<(const Cell_Key& other) const
    {
        return number != other.number ? number < other.number : text < other.text;
    }
};
Cell_Key Cell_Sort_Key(const Fleet_Row& row, Fleet_Column column, const Text_Table& texts);
