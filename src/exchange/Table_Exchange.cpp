// The three tables' names, pages and files for the CSV exchange.
#include "exchange/Table_Exchange.h"

#include "table_kit/Number_Helpers.h"
#include "tables/IEC61850_Variables_File.h"
#include "tables/IEC61850_Variables_Table.h"
#include "tables/ModbusTCPM_SetAccess_Checks.h"
#include "tables/ModbusTCPM_SetAccess_File.h"
#include "tables/TLS_Known_Cert_File.h"
#include "tables/TLS_Known_Cert_Table.h"

// Gives the table's name on the command line; Exchange_Table_Named matches these names exactly. A
// value outside the three tables gets an empty name.
const char* Exchange_Table_Name(Exchange_Table table)
{
    switch (table) {
    case Exchange_Table::Variables: return "variables";
    case Exchange_Table::Modbus: return "modbus";
    case Exchange_Table::Certificates: return "certificates";
    }
    return "";
}

// Tries each of the three tables in turn, so a name must match exactly, letter case included; any
// other name gives no table.
std::optional<Exchange_Table> Exchange_Table_Named(std::string_view name)
{
    for (Exchange_Table table : {Exchange_Table::Variables, Exchange_Table::Modbus, Exchange_Table::Certificates})
        if (name == Exchange_Table_Name(table))
            return table;
    return std::nullopt;
}

const char* Exchange_File_Name(Exchange_Table table)
{
    switch (table) {
    case Exchange_Table::Variables: return IEC61850_Variables_File_Name;
    case Exchange_Table::Modbus: return ModbusTCPM_SetAccess_File_Name;
    case Exchange_Table::Certificates: return TLS_Known_Cert_File_Name;
    }
    return "";
}

// Each page's key column is its end-of-table rule column, the one that decides which rows are
// written and counted. grids.at throws std::out_of_range when too few grids are given: the Modbus
// table needs two.
std::vector<Csv_Page> Exchange_Pages(Exchange_Table table, const std::vector<Grid_Data*>& grids)
{
    switch (table) {
    // An empty Section means a single page, so its file has no Section column.
    case Exchange_Table::Variables: return {{"", grids.at(0), IEC_Col_Name}};
    // Read must stay page 0 and Write page 1: Check_Page and Exchange_Grids::Grids depend on this
    // order.
    case Exchange_Table::Modbus: return {{"Read", grids.at(0), Col_IP_Address}, {"Write", grids.at(1), Col_IP_Address}};
    case Exchange_Table::Certificates: return {{"", grids.at(0), TLS_Col_Certificate}};
    }
    return {};
}

namespace {

// The Modbus check gets its page from the index: 0 is Read, any other index is Write.
std::optional<Grid_Fault> Check_Page(Exchange_Table table, std::size_t page, const Grid_Data& grid,
                                     const Text_Table& texts)
{
    switch (table) {
    case Exchange_Table::Variables: return IEC61850_Variables_Fault_At(grid, texts, Get_Decimal_Separator());
    case Exchange_Table::Modbus:
        return Check_Modbus_Page(page == 0 ? Modbus_Page::Read : Modbus_Page::Write, grid, Modbus_Data_Bytes, texts);
    case Exchange_Table::Certificates: return std::nullopt;   // nothing is checked
    }
    return std::nullopt;
}

} // namespace

std::optional<Exchange_Check_Fault> Check_Exchange_Grids(Exchange_Table table, const std::vector<Grid_Data*>& grids,
                                                         const Text_Table& texts, const std::vector<bool>& checked)
{
    for (std::size_t page = 0; page < grids.size(); ++page) {
        // An empty `checked` means every page is checked. Otherwise it needs one flag per grid, or
        // at() throws.
        if (!checked.empty() && !checked.at(page))
            continue;
        if (std::optional<Grid_Fault> fault = Check_Page(table, page, *grids[page], texts))
            return Exchange_Check_Fault{page, *fault};
    }
    return std::nullopt;
}

Csv_Fault Import_Checked(Exchange_Table table, std::string_view bytes, const std::vector<Grid_Data*>& grids,
                         const Text_Table& texts, Csv_Import_Report& report)
{
    // Import_Csv fills `report` only on success, so every use of `report` below sees a finished
    // import.
    if (Csv_Fault fault = Import_Csv(bytes, Exchange_Pages(table, grids), &report))
        return fault;
    // Only the pages the file replaced get checked. A page the file held no rows of keeps its rows
    // unchecked.
    std::vector<bool> replaced;
    for (const Csv_Page_Import& page : report)
        replaced.push_back(page.Replaced);
    std::optional<Exchange_Check_Fault> fault = Check_Exchange_Grids(table, grids, texts, replaced);
    if (!fault)
        return {};
    const Csv_Page_Import& page = report[fault->Page];
    return {Csv_Fault_Kind::Table_Check, page.Line_Of(fault->Fault.Cell.Row), page.Field_Of(fault->Fault.Cell.Column),
            fault->Fault.Message, 0};
}

// Counts the file's rows per page, so the blank lines the import skipped are not counted.
int Imported_Rows(const Csv_Import_Report& report)
{
    int rows = 0;
    for (const Csv_Page_Import& page : report)
        rows += page.Rows();
    return rows;
}

int Exported_Rows(const std::vector<Csv_Page>& pages)
{
    int rows = 0;
    // Applies the same end-of-table rule Export_Csv applies, so this matches the rows an export
    // writes.
    for (const Csv_Page& page : pages)
        rows += Used_Row_Count(*page.Grid, page.Key_Column);
    return rows;
}

// Exactly one of modbus_ and single_ is set; Grids and Load choose between them by which one is
// set.
Exchange_Grids::Exchange_Grids(Exchange_Table table) : table_(table)
{
    if (table == Exchange_Table::Modbus) {
        modbus_ = std::make_unique<Modbus_Access_Table>();
        modbus_->Init_Rows();
        return;
    }
    single_ = std::make_unique<Grid_Data>(table == Exchange_Table::Variables ? Make_IEC61850_Variables_Grid()
                                                                              : Make_TLS_Known_Cert_Grid());
    single_->Init_Rows();
}

Exchange_Grids::~Exchange_Grids() = default;

std::vector<Grid_Data*> Exchange_Grids::Grids() const
{
    if (modbus_)
        return {&modbus_->Read, &modbus_->Write};
    return {single_.get()};
}

std::vector<Csv_Page> Exchange_Grids::Pages() const
{
    return Exchange_Pages(table_, Grids());
}

std::optional<std::string> Exchange_Grids::Load(const std::filesystem::path& file, Table_File_State& file_state)
{
    if (modbus_) {
        // Resets both grids to their first state before loading.
        modbus_->Init_Rows();
        Modbus_Load load = Load_ModbusTCPM_SetAccess(*modbus_, file, file_state);
        // A missing file is not a fault; only a file that exists but cannot be read returns its
        // reason.
        if (load.Found && !load.Readable)
            return load.Reason;
        return std::nullopt;
    }
    Table_Load load = table_ == Exchange_Table::Variables ? Load_IEC61850_Variables_File(file, *single_, file_state)
                                                          : Load_TLS_Known_Cert_File(file, *single_, file_state);
    if (file_state.Unreadable)
        return load.Xml.reason;
    return std::nullopt;
}

Table_Save Exchange_Grids::Save(const std::filesystem::path& file, Table_File_State& file_state) const
{
    if (modbus_)
        return Save_ModbusTCPM_SetAccess(*modbus_, file, file_state);
    // The single-grid tables are written into an XML document first, which Save_Table_File then
    // writes to `file`.
    pugi::xml_document doc;
    if (table_ == Exchange_Table::Variables)
        Write_IEC61850_Variables(doc, *single_);
    else
        Write_TLS_Known_Cert(doc, *single_);
    return Save_Table_File(doc, file, file_state);
}
