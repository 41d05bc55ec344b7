// Columns and file of the TLS known certificates table.
#include "tables/TLS_Known_Cert_Table.h"

#include "platform/Xml_Doc.h"
#include "tables/TLS_Known_Cert_File.h"
#include "tables/Tables_Texts.h"

namespace {

// The file's name of attribute `attribute` (see TLS_Known_Cert_File.h).
std::string Attribute(std::size_t attribute)
{
    // The attribute enumerators of TLS_Known_Cert_File.h index the names array directly, so each
    // column takes the file name defined there; `attribute` must be below Count.
    return std::string(TLS_Known_Cert_Attribute_Names[attribute]);
}

} // namespace

// The columns are in TLS_Column order: number, Enable, Certificate, Mnemonic. The row number
// column has an empty attribute name, so it is read from and written to no attribute.
std::vector<Grid_Column> TLS_Known_Cert_Columns()
{
    namespace A = TLS_Known_Cert_Attribute;
    namespace T = Tables_Text;
    std::vector<Grid_Column> columns = {
        Make_Column(T::Known_Col_Row_Number, No_Text, Editor_Kind::Row_Number, 40, std::nullopt, ""),
        Make_Column(T::Known_Col_Enable, T::Known_Col_Enable_Hint, Editor_Kind::Check_Box, 50, Grid_Colour::Orange, Attribute(A::Enable)),
        Make_Column(T::Known_Col_Certificate, T::Known_Col_Certificate_Hint, Editor_Kind::Multi_Line_Text, 500, Grid_Colour::Cyan, Attribute(A::Certificate)),
        Make_Column(T::Known_Col_Mnemonic, T::Known_Col_Mnemonic_Hint, Editor_Kind::Text, 160, Grid_Colour::White, Attribute(A::Mnemonic)),
    };
    // A row element that lacks the Enable attribute is given "Y", so its box is checked.
    columns[TLS_Col_Enable].Missing_Default = "Y";
    return columns;
}

Grid_Data Make_TLS_Known_Cert_Grid()
{
    // TLS_Cert_Rows gives the grid 10 data rows.
    return Grid_Data(TLS_Known_Cert_Columns(), TLS_Cert_Rows);
}

void Read_TLS_Known_Cert(const pugi::xml_document& doc, Grid_Data& grid)
{
    Read_Grid_Rows(First_Node(doc), grid);
}

void Write_TLS_Known_Cert(pugi::xml_document& doc, const Grid_Data& grid)
{
    // The rows go under a root named TLS_Server_Known_Cert. The Certificate column is passed as
    // the key of the end-of-table rule.
    Append_Grid_Rows(Begin_Table_Document(doc, TLS_Known_Cert_Root_Name), grid, TLS_Col_Certificate);
}

Table_Load Load_TLS_Known_Cert_File(const std::filesystem::path& file, Grid_Data& grid, Table_File_State& file_state)
{
    // The rows are initialised first, so rows the file does not fill keep their initial state, and
    // so do all rows when the file cannot be read.
    grid.Init_Rows();
    return Load_Table_Rows(file, grid, file_state);
}
