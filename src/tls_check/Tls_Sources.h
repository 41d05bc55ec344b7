// Where the inspection's blocks come from: the TLS fields of the
// communication parameters and the enabled rows of the known-certificate
// table, as the dialogs hold them and as their files are read.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "parameters/ParGen_Keys.h"
#include "platform/Outcome.h"
#include "table_kit/Grid_Data.h"
#include "tls_check/Tls_Inspection.h"

// Key, key password, server and root certificate of `values`; no known rows.
Tls_Inputs Tls_Inputs_From(const ParGen_Values& values);

// The rows a save keeps (down to the first blank certificate) whose
// Enable box is checked, with their row numbers.
std::vector<Tls_Known_Row> Known_Rows_Of(const Grid_Data& grid);

// Every row whose certificate is not blank, enabled or not, below blank rows
// too: what the known-certificates dialog describes while it is edited.
std::vector<Tls_Known_Row> Rows_Holding_Certificates(const Grid_Data& grid);

// The known rows of a TLS_Known_Cert.xml as Known_Rows_Of takes them from
// the dialog's grid. A missing file has none; a file that exists but cannot
// be read gives the reader's reason.
Outcome<std::vector<Tls_Known_Row>> Read_Known_Rows(const std::filesystem::path& file);
