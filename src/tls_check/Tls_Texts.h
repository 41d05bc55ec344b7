// The inspection in the user's language: names of the blocks, the sentence
// of each finding, the description of each key or certificate and the
// summary, all from the text table (entries 2150 to 2199, and 2380 on for
// the later findings), shared by the dialogs and the command line.
#pragma once
#include <string>

#include "localisation/Lang_Text.h"
#include "localisation/Text_Index.h"
#include "tls_check/Tls_Inspection.h"

// The entries (see localisation/Text_Index.h for the style).
namespace Tls_Text {
inline constexpr Text_Index Error = 2150;
inline constexpr Text_Index Warning = 2151;
inline constexpr Text_Index Key = 2152;
inline constexpr Text_Index Server_Certificate = 2153;
inline constexpr Text_Index Root_Certificate = 2154;
inline constexpr Text_Index Known_Row = 2155;
// The sentence of each finding, in the order of Tls_Problem: 2156 ... 2170
// up to Same_As_Server, the later ones from 2380 on.
inline constexpr Text_Index Problem_First = 2156;
inline constexpr Text_Index Later_Problem_First = 2380;
inline constexpr Text_Index Private_Key = 2171;
inline constexpr Text_Index Encrypted_Key = 2172;
inline constexpr Text_Index Key_Not_Opened = 2173;
inline constexpr Text_Index Subject = 2174;
inline constexpr Text_Index Issuer = 2175;
inline constexpr Text_Index Serial = 2176;
inline constexpr Text_Index Valid_From = 2177;
inline constexpr Text_Index Valid_Until = 2178;
inline constexpr Text_Index Public_Key = 2179;
inline constexpr Text_Index Key_Size = 2180;
inline constexpr Text_Index Fingerprint = 2181;
inline constexpr Text_Index Signature = 2182;
inline constexpr Text_Index Ca = 2183;
inline constexpr Text_Index Yes = 2184;
inline constexpr Text_Index No = 2185;
inline constexpr Text_Index Empty = 2186;
inline constexpr Text_Index Not_Readable = 2187;
inline constexpr Text_Index Summary = 2188;
}   // namespace Tls_Text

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
