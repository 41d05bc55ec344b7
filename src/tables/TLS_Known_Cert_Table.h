// The TLS known certificates table: 4 columns (row number, an Enable column
// of real check boxes, the certificate text, a description), 10 rows of 60
// pixels, and the file TLS_Known_Cert.xml. Nothing is checked: a certificate
// is stored exactly as typed, line breaks included. The Certificate column
// is the key of the end-of-table rule.
#pragma once
#include <filesystem>
#include <vector>

#include <pugixml.hpp>

#include "table_kit/Grid_Data.h"
#include "table_kit/Table_File.h"

inline constexpr int TLS_Cert_Rows = 10;
inline constexpr int TLS_Cert_Row_Height = 60;

enum TLS_Column : int { TLS_Col_Number = 0, TLS_Col_Enable, TLS_Col_Certificate, TLS_Col_Mnemonic, TLS_Column_Count };

std::vector<Grid_Column> TLS_Known_Cert_Columns();
Grid_Data Make_TLS_Known_Cert_Grid();

void Read_TLS_Known_Cert(const pugi::xml_document& doc, Grid_Data& grid);
void Write_TLS_Known_Cert(pugi::xml_document& doc, const Grid_Data& grid);

// Initialised rows (boxes checked), then the file's rows when it is readable.
Table_Load Load_TLS_Known_Cert_File(const std::filesystem::path& file, Grid_Data& grid,
                                    Table_File_State& file_state);
