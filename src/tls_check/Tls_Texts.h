// The inspection in the user's language: names of the blocks, the sentence
// of each finding, the description of each key or certificate and the
// summary, all from the text table (entries 2150 to 2199, and 2380 on for
// the later findings), shared by the dialogs and the command line.
#pragma once
#include <string>

#include "localisation/Lang_Text.h"
#include "tls_check/Tls_Inspection.h"

// "key", "server certificate", "root certificate", "known certificate row 3".
std::string Tls_Block_Name(const Text_Table& texts, const Tls_Source& source);

// "error" or "warning".
std::string Tls_Severity_Name(const Text_Table& texts, Tls_Severity severity);

// "server certificate expired on 2026-10-01".
std::string Tls_Finding_Text(const Text_Table& texts, const Tls_Finding& finding);

// "error: server certificate expired on 2026-10-01".
std::string Tls_Finding_Line(const Text_Table& texts, const Tls_Finding& finding);

// What the block is, one "Label: value" line per fact ("private key: RSA,
// 2048 bits" for a key; subject, issuer, serial number, validity, public
// key, fingerprint, signature and CA for a certificate), lines joined by "\n".
std::string Tls_Block_Description(const Text_Table& texts, const Tls_Block_Info& info);

// "1 error(s), 2 warning(s)".
std::string Tls_Summary(const Text_Table& texts, const Tls_Inspection& inspection);

// Every finding line of the inspection, joined by "\n".
std::string Tls_Findings_Text(const Text_Table& texts, const Tls_Inspection& inspection);
