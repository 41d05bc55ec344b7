// The inspection's inputs from the parameter values and the certificate grid.
#include "tls_check/Tls_Sources.h"

#include "tables/TLS_Known_Cert_Table.h"

// Each field is looked up by its ParGen key name. known is left empty for the caller to fill.
Tls_Inputs Tls_Inputs_From(const ParGen_Values& values)
{
    Tls_Inputs inputs;
    inputs.key = values[ParGen_Index("TLS_Server_Key")];
    inputs.key_password = values[ParGen_Index("TLS_Server_Key_Password")];
    inputs.server_certificate = values[ParGen_Index("TLS_Server_Server_Certificate")];
    inputs.root_certificate = values[ParGen_Index("TLS_Server_Root_Certificate")];
    return inputs;
}

std::vector<Tls_Known_Row> Known_Rows_Of(const Grid_Data& grid)
{
    std::vector<Tls_Known_Row> rows;
    // Only rows up to Used_Row_Count of the certificate column are looked at. A row is kept when
    // it has an Enable check box and that box is checked. It keeps its grid row number, so
    // findings can name "row 3".
    const int used = Used_Row_Count(grid, TLS_Col_Certificate);
    for (int row = 1; row <= used; ++row)
        if (grid.Has_Check_Box(TLS_Col_Enable, row) && grid.Checked(TLS_Col_Enable, row))
            rows.push_back({row, grid.Cell(TLS_Col_Certificate, row)});
    return rows;
}

std::vector<Tls_Known_Row> Rows_Holding_Certificates(const Grid_Data& grid)
{
    std::vector<Tls_Known_Row> rows;
    // Unlike Known_Rows_Of, this scans every row up to Row_Count, ignores the Enable box and does
    // not stop at blank rows.
    for (int row = 1; row <= grid.Row_Count(); ++row)
        if (!Is_Blank(grid.Cell(TLS_Col_Certificate, row)))
            rows.push_back({row, grid.Cell(TLS_Col_Certificate, row)});
    return rows;
}

Outcome<std::vector<Tls_Known_Row>> Read_Known_Rows(const std::filesystem::path& file)
{
    Grid_Data grid = Make_TLS_Known_Cert_Grid();
    Table_File_State file_state;
    // Only file_state.Unreadable counts as failure. Any other load result goes on to Known_Rows_Of
    // with whatever the grid then holds.
    Table_Load load = Load_TLS_Known_Cert_File(file, grid, file_state);
    if (file_state.Unreadable)
        return Error{load.Xml.reason};
    return Known_Rows_Of(grid);
}
