// The inventory of a fleet: which device gets which configuration. A CSV
// file, one device a row, under a header naming the five columns
//
//     configuration,address,option,wave,note
//
// configuration: the folder name of the configuration under the fleet's
// folder; address: the device address the update goes to (four numbers from
// 0 to 255); option: the update option as `cs48210 update --option` takes it
// (0 firmware and configuration, 1 firmware, 2 configuration); wave: the
// wave of a campaign the device belongs to (a whole number from 1, or empty
// when the campaign's waves decide); note: free text for the reader.
// Written as spreadsheets read it (exchange/Csv_Writer.h), read as they write
// it (exchange/Csv_Reader.h), in any encoding a CSV import accepts.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/Csv_Fault.h"
#include "platform/Atomic_File.h"
#include "platform/Outcome.h"

class Text_Table;

inline constexpr int Inventory_Column_Count = 5;
inline constexpr const char* Inventory_Columns[Inventory_Column_Count] = {"configuration", "address", "option", "wave",
                                                                          "note"};
// The option `cs48210 update` takes when none is given.
inline constexpr int Inventory_Default_Option = 0;
// The wave of a row that names none.
inline constexpr int Inventory_No_Wave = 0;

struct Inventory_Row {
    std::string Configuration;
    std::string Address;
    int Option = Inventory_Default_Option;
    int Wave = Inventory_No_Wave;
    std::string Note;
    int Line = 0;   // where the row stands in the file it was read from (0: not read)
};

enum class Inventory_Fault_Kind {
    None,
    Csv,                     // not readable as CSV (Csv: what)
    Bad_Header,              // the first line does not name the five columns in order
    Too_Many_Fields,         // a row with more than five fields
    Missing_Configuration,   // a row with data but no configuration
    Bad_Address,             // Value: the address given
    Bad_Option,              // Value: the option given
    Bad_Wave,                // Value: the wave given
    Duplicate_Address,       // Value: the address; Other_Line: where it was first given
};

struct Inventory_Fault {
    Inventory_Fault_Kind Kind = Inventory_Fault_Kind::None;
    int Line = 0;
    std::string Value;
    int Other_Line = 0;
    Csv_Fault Csv;
    explicit operator bool() const { return Kind != Inventory_Fault_Kind::None; }
};

struct Inventory_Read {
    std::vector<Inventory_Row> Rows;
    Inventory_Fault Fault;   // the first; Rows is empty when there is one
};

// The rows of an inventory's bytes, or the first fault in them. Blank lines
// are skipped; a row may leave out trailing empty fields.
Inventory_Read Read_Inventory(std::string_view bytes);

// The same for a file; an Error when it cannot be read at all, with the
// system's reason.
Outcome<Inventory_Read> Read_Inventory_File(const std::filesystem::path& file);

// "line 4: '10.0.0.300' is not a device address" in the language of `texts`.
std::string Inventory_Fault_Message(const Inventory_Fault& fault, const Text_Table& texts);

// The file's bytes: the header, then one record per row, CR LF ended, UTF-8.
std::string Inventory_Text(const std::vector<Inventory_Row>& rows);

Write_Result Write_Inventory_File(const std::filesystem::path& file, const std::vector<Inventory_Row>& rows);
