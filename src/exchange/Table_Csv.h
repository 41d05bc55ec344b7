// The CSV form of a table: one file per table, a header line naming the
// file's attributes in their documented order, one line per row that saving
// would write (the end-of-table rule), each cell as its attribute holds it.
// A table of several grids (the Modbus rules: Read and Write) is one file
// whose first column "Section" names the grid of each row; its columns are
// the union of the grids' attributes, empty where a grid has no such column.
//
// Export: UTF-8 with a byte-order mark, commas, CR LF, quoting where needed,
// the apostrophe guard where a spreadsheet would change or run a text.
// Import: any column order, names matched without regard to letter case; a
// column left out takes what the file reader gives a missing attribute; the
// first fault ends the import with its line and column; a character an XML
// file cannot hold is such a fault. The pages given to Import_Csv that the
// file replaces are rebuilt from scratch, so a caller imports into copies
// and takes them over only when the import succeeded. A file replaces every
// page it holds rows of; a page it holds none of stays as it is (a file of
// Read rules alone leaves the Write rules), unless the file holds no rows at
// all: then every page is emptied.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "exchange/Csv_Fault.h"
#include "table_kit/Grid_Data.h"

// One grid of a table's file. Section: the Section value of its rows, empty
// for a table of one grid (no Section column then).
struct Csv_Page {
    std::string Section;
    Grid_Data* Grid = nullptr;
    int Key_Column = 1;   // the column of the end-of-table rule
};

inline constexpr const char* Csv_Section_Column = "Section";

// The file's bytes.
std::string Export_Csv(const std::vector<Csv_Page>& pages);

// What an import did to one page: whether the file's rows replaced it, and
// where its rows and cells came from in the file, so that a later check of
// the grid can name the file's line and column.
struct Csv_Page_Import {
    bool Replaced = false;
    std::vector<int> Lines;    // the file's line of grid row r, at r - 1
    std::vector<int> Fields;   // per grid column, its field in the file (from 1); 0: none
    int Rows() const { return static_cast<int>(Lines.size()); }
    int Line_Of(int row) const;
    int Field_Of(int column) const;
};
using Csv_Import_Report = std::vector<Csv_Page_Import>;   // one per page

// Fills the pages' grids that the file replaces (the file's rows, every row
// after them in its first state) or stops at the first fault, leaving the
// grids part overwritten. `report`, when given, is filled on success.
Csv_Fault Import_Csv(std::string_view bytes, const std::vector<Csv_Page>& pages, Csv_Import_Report* report = nullptr);

// The header names, in order (Section first where there is one).
std::vector<std::string> Csv_Header(const std::vector<Csv_Page>& pages);
