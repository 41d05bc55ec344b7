// Which blocks the inspection is given: the TLS fields of the parameters,
// the rows a save keeps and enables, or every row holding a certificate.
#include <gtest/gtest.h>

#include "tables/TLS_Known_Cert_Table.h"
#include "tls_check/Tls_Sources.h"

namespace {

std::vector<int> Row_Numbers(const std::vector<Tls_Known_Row>& rows)
{
    std::vector<int> numbers;
    for (const Tls_Known_Row& row : rows)
        numbers.push_back(row.row);
    return numbers;
}

} // namespace

TEST(Tls_Sources, ParameterFieldsAndKnownRows)
{
    ParGen_Values values = ParGen_No_File_Values();
    values[ParGen_Index("TLS_Server_Key")] = "k";
    values[ParGen_Index("TLS_Server_Key_Password")] = "p";
    values[ParGen_Index("TLS_Server_Server_Certificate")] = "s";
    values[ParGen_Index("TLS_Server_Root_Certificate")] = "r";
    Tls_Inputs inputs = Tls_Inputs_From(values);
    EXPECT_EQ(inputs.key + inputs.key_password + inputs.server_certificate + inputs.root_certificate, "kpsr");
    EXPECT_TRUE(inputs.known.empty());

    // Rows: 1 enabled, 2 disabled, 3 blanks only, 4 enabled below the blank.
    Grid_Data grid = Make_TLS_Known_Cert_Grid();
    grid.Init_Rows();
    grid.Set_Cell(TLS_Col_Certificate, 1, "one");
    grid.Set_Cell(TLS_Col_Certificate, 2, "two");
    grid.Set_Checked(TLS_Col_Enable, 2, false);
    grid.Set_Cell(TLS_Col_Certificate, 3, " \r\n");
    grid.Set_Cell(TLS_Col_Certificate, 4, "four");
    EXPECT_EQ(Row_Numbers(Known_Rows_Of(grid)), std::vector<int>{1});
    EXPECT_EQ(Row_Numbers(Rows_Holding_Certificates(grid)), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Rows_Holding_Certificates(grid)[2].certificate, "four");
}
