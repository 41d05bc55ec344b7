// The three tables as the CSV exchange knows them: their names on the
// command line ("variables", "modbus", "certificates"), their pages (the
// Modbus rules: Read and Write), the check of the dialog's OK over an
// imported file's rows, and a table's grids on their own with its file
// around them: load, import, save. This is what the command line works on,
// and the one entry point for anything that wants to feed bytes to the
// import (bytes in, the filled grids or the fault out).
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/Table_Csv.h"
#include "table_kit/Grid_Fault.h"
#include "table_kit/Table_File.h"

class Modbus_Access_Table;
class Text_Table;

enum class Exchange_Table { Variables, Modbus, Certificates };

const char* Exchange_Table_Name(Exchange_Table table);
std::optional<Exchange_Table> Exchange_Table_Named(std::string_view name);
// The table's XML file inside a configuration folder.
const char* Exchange_File_Name(Exchange_Table table);

// The pages of a table's CSV file over its grids: one grid for the variables
// and the certificates, the Read and the Write grid for the Modbus rules.
std::vector<Csv_Page> Exchange_Pages(Exchange_Table table, const std::vector<Grid_Data*>& grids);

// The check of the table dialog's OK over the table's grids (in the order of
// its pages), on the pages `checked` names (all when it is empty): the first
// fault, its page and its cell.
struct Exchange_Check_Fault {
    std::size_t Page = 0;
    Grid_Fault Fault;
};
std::optional<Exchange_Check_Fault> Check_Exchange_Grids(Exchange_Table table, const std::vector<Grid_Data*>& grids,
                                                         const Text_Table& texts,
                                                         const std::vector<bool>& checked = {});

// An import as the dialog and the command line make it: the file read into
// the grids, then the pages it replaced checked as the dialog's OK checks
// them, so that nothing a save would refuse comes in. The first fault of
// the file, or the check's first fault named by the file's line and column
// (Table_Check); the grids are then part-filled, so import into copies.
Csv_Fault Import_Checked(Exchange_Table table, std::string_view bytes, const std::vector<Grid_Data*>& grids,
                         const Text_Table& texts, Csv_Import_Report& report);

// The rows of the file an import took in, over all pages.
int Imported_Rows(const Csv_Import_Report& report);
// The rows an export writes, over all pages (the end-of-table rule).
int Exported_Rows(const std::vector<Csv_Page>& pages);

// A table's grids, freshly initialised, owned here.
class Exchange_Grids {
public:
    explicit Exchange_Grids(Exchange_Table table);
    ~Exchange_Grids();
    Exchange_Grids(const Exchange_Grids&) = delete;
    Exchange_Grids& operator=(const Exchange_Grids&) = delete;

    Exchange_Table Table() const { return table_; }
    std::vector<Csv_Page> Pages() const;

    std::string Export() const { return Export_Csv(Pages()); }
    Csv_Fault Import(std::string_view bytes) { return Import_Csv(bytes, Pages()); }
    Csv_Fault Import_Checked(std::string_view bytes, const Text_Table& texts, Csv_Import_Report& report)
    {
        return ::Import_Checked(table_, bytes, Grids(), texts, report);
    }

    // The table's file: read as the dialog reads it (a file that exists but
    // is not readable gives its reason); written as the dialog writes it.
    std::optional<std::string> Load(const std::filesystem::path& file, Table_File_State& file_state);
    Table_Save Save(const std::filesystem::path& file, Table_File_State& file_state) const;

private:
    std::vector<Grid_Data*> Grids() const;

    Exchange_Table table_;
    std::unique_ptr<Grid_Data> single_;
    std::unique_ptr<Modbus_Access_Table> modbus_;
};
