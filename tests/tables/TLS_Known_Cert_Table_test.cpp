// The TLS known certificates file: Enable as a check box ("N" unchecks,
// anything else checks), certificates with line breaks kept exactly, the
// end of the table at the first blank certificate, the tenth row limit.
#include <gtest/gtest.h>

#include "support/Temp_Folder.h"
#include "tables/TLS_Known_Cert_Table.h"

namespace {

// A certificate with CR LF and bare LF line breaks, a tab and leading spaces, none of which may be
// altered on the way through.
const std::string Pem = "-----BEGIN CERTIFICATE-----\r\nMIIB\tkz\r\n  +/=\n-----END CERTIFICATE-----\r\n";

TEST(TLS_Known_Cert_Table, EnableLoadsAsACheckBoxAndSavesBackAsYOrN)
{
    Temp_Folder folder;
    // Enable is "N", then lowercase "n", then "0", then missing. The grid has a fifth row that the
    // file does not supply.
    auto file = folder.Write("TLS_Known_Cert.xml",
                             "<TLS_Server_Known_Cert>"
                             "<row Enable=\"N\" Certificate=\"c1\" Mnemonic=\"m1\"/>"
                             "<row Enable=\"n\" Certificate=\"c2\"/>"
                             "<row Enable=\"0\" Certificate=\"c3\" Mnemonic=\"\"/>"
                             "<row Certificate=\"c4\"/>"
                             "</TLS_Server_Known_Cert><!--SW_VERSION = 1.003-->");
    Grid_Data grid = Make_TLS_Known_Cert_Grid();
    Table_File_State file_state;
    ASSERT_TRUE(Load_TLS_Known_Cert_File(file, grid, file_state).ok());
    // Only the exact text "N" unchecks. "n", "0", a missing Enable and a row absent from the file
    // all load checked.
    const bool checked[] = {false, true, true, true, true};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(grid.Checked(TLS_Col_Enable, r), checked[r - 1]) << r;
    // A missing Mnemonic loads as an empty cell.
    EXPECT_EQ(grid.Cell(TLS_Col_Mnemonic, 2), "");

    pugi::xml_document doc;
    // Enable is written from the check state, so "n" and "0" come back as "Y", and Mnemonic is
    // always written, empty when the cell is empty.
    Write_TLS_Known_Cert(doc, grid);
    EXPECT_EQ(Xml_To_String(doc),
              "<TLS_Server_Known_Cert>"
              "<row Enable=\"N\" Certificate=\"c1\" Mnemonic=\"m1\"/>"
              "<row Enable=\"Y\" Certificate=\"c2\" Mnemonic=\"\"/>"
              "<row Enable=\"Y\" Certificate=\"c3\" Mnemonic=\"\"/>"
              "<row Enable=\"Y\" Certificate=\"c4\" Mnemonic=\"\"/>"
              "</TLS_Server_Known_Cert><!--SW_VERSION = 1.003-->");
}

TEST(TLS_Known_Cert_Table, CertificateTextSurvivesARoundTripExactly)
{
    Grid_Data grid = Make_TLS_Known_Cert_Grid();
    grid.Init_Rows();
    // The certificate is set with line breaks, and the Mnemonic with quotes and spaces around it.
    grid.Set_Cell(TLS_Col_Certificate, 1, Pem);
    grid.Set_Cell(TLS_Col_Mnemonic, 1, " main \"client\" ");
    grid.Set_Checked(TLS_Col_Enable, 1, false);
    // Row 2's Enable is left at its initial checked state, and its certificate keeps its
    // surrounding spaces.
    grid.Set_Cell(TLS_Col_Certificate, 2, "  second  ");
    Temp_Folder folder;
    pugi::xml_document doc;
    Write_TLS_Known_Cert(doc, grid);
    ASSERT_TRUE(Save_Xml_File(doc, folder / "TLS_Known_Cert.xml").ok);

    Grid_Data back = Make_TLS_Known_Cert_Grid();
    Table_File_State file_state;
    ASSERT_TRUE(Load_TLS_Known_Cert_File(folder / "TLS_Known_Cert.xml", back, file_state).ok());
    // The certificate, spaces and line breaks included, must equal the text that was set.
    EXPECT_EQ(back.Cell(TLS_Col_Certificate, 1), Pem);
    EXPECT_EQ(back.Cell(TLS_Col_Mnemonic, 1), " main \"client\" ");
    EXPECT_FALSE(back.Checked(TLS_Col_Enable, 1));
    EXPECT_EQ(back.Cell(TLS_Col_Certificate, 2), "  second  ");
    EXPECT_TRUE(back.Checked(TLS_Col_Enable, 2));
}

TEST(TLS_Known_Cert_Table, AMnemonicWithoutCertificateEndsTheTable)
{
    Grid_Data grid = Make_TLS_Known_Cert_Grid();
    grid.Init_Rows();
    grid.Set_Cell(TLS_Col_Certificate, 1, "c1");
    // Row 2 has a Mnemonic but no certificate. A blank certificate ends the table, so row 3 is not
    // written even though it has a certificate.
    grid.Set_Cell(TLS_Col_Mnemonic, 2, "no certificate");
    grid.Set_Cell(TLS_Col_Certificate, 3, "c3");
    pugi::xml_document doc;
    Write_TLS_Known_Cert(doc, grid);
    EXPECT_EQ(Xml_To_String(doc),
              "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"c1\" Mnemonic=\"\"/>"
              "</TLS_Server_Known_Cert><!--SW_VERSION = 1.003-->");
}

TEST(TLS_Known_Cert_Table, OnlyTenRowsAreShownAndMissingFileLeavesThemBlank)
{
    std::string text = "<TLS_Server_Known_Cert>";
    // Twelve unchecked rows, two more than the grid holds.
    for (int r = 1; r <= 12; ++r)
        text += "<row Enable=\"N\" Certificate=\"c" + std::to_string(r) + "\"/>";
    text += "</TLS_Server_Known_Cert>";
    Temp_Folder folder;
    Grid_Data grid = Make_TLS_Known_Cert_Grid();
    Table_File_State file_state;
    ASSERT_TRUE(Load_TLS_Known_Cert_File(folder.Write("T.xml", text), grid, file_state).ok());
    // Row TLS_Cert_Rows holds the tenth certificate and is unchecked; rows 11 and 12 are not
    // loaded.
    EXPECT_EQ(grid.Cell(TLS_Col_Certificate, TLS_Cert_Rows), "c10");
    EXPECT_FALSE(grid.Checked(TLS_Col_Enable, TLS_Cert_Rows));

    // Loading a missing file into the same grid clears what the earlier load put there and shows
    // no message.
    Table_Load missing = Load_TLS_Known_Cert_File(folder / "none.xml", grid, file_state);
    EXPECT_EQ(missing.Message, "");
    for (int r = 1; r <= TLS_Cert_Rows; ++r) {
        EXPECT_TRUE(grid.Checked(TLS_Col_Enable, r));
        EXPECT_EQ(grid.Cell(TLS_Col_Certificate, r), "");
        // The number column is filled with 1 to TLS_Cert_Rows even when no file exists.
        EXPECT_EQ(grid.Cell(TLS_Col_Number, r), std::to_string(r));
    }
}

} // namespace
