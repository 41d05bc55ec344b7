// Reading the two files of a configuration that hold keys and certificates,
// and writing the inspection as text (blocks indented under their names,
// one line per finding, the summary last) or as one JSON object whose
// names are stable for other tools while its messages follow the language.
#include "tls_check/Tls_Report.h"

#include "parameters/ParGen_File.h"
#include "platform/Json_Output.h"
#include "tables/TLS_Known_Cert_File.h"
#include "tls_check/Tls_Sources.h"
#include "tls_check/Tls_Texts.h"

namespace {

// Names of the problems in JSON, in the order of Tls_Problem.
constexpr const char* Problem_Codes[] = {
    "not_pem",     "not_parsed",        "trailing_text", "not_yet_valid", "expired",
    "expires_soon", "key_mismatch",     "wrong_password", "password_unused", "not_signed_by_root",
    "root_not_ca", "short_rsa_key",     "weak_signature", "duplicate",       "same_as_server",
    "no_password", "unsupported_cipher",
};
// Block_Codes and State_Codes are indexed by the integer value of their enum, so each array must
// list its names in the order of that enum's values, or the JSON names shift onto the wrong
// blocks.
constexpr const char* Block_Codes[] = {"key", "server_certificate", "root_certificate", "known_certificate"};
constexpr const char* State_Codes[] = {"empty", "key", "encrypted_key", "certificate", "unreadable"};

Json Json_Block(const Tls_Block_Info& info)
{
    // Every block gets block, row, state and encrypted, whatever its state; the other members
    // below are added only when their data applies.
    Json json = {{"block", Block_Codes[static_cast<int>(info.source.block)]},
                 {"row", info.source.row},
                 {"state", State_Codes[static_cast<int>(info.state)]},
                 {"encrypted", info.encrypted}};
    // A certificate's key facts come from the certificate's own key, and every other state uses
    // the block's key; key_type and key_bits are left out when that type is empty.
    const Tls_Key_Info& key = info.state == Tls_Block_Info::State::Certificate ? info.cert.key : info.key;
    if (!key.type.empty()) {
        json["key_type"] = key.type;
        json["key_bits"] = key.bits;
    }
    // The certificate members are merged into the same object only for the Certificate state;
    // their names differ from the ones above, so the update overwrites nothing.
    if (info.state == Tls_Block_Info::State::Certificate) {
        const Tls_Cert_Info& cert = info.cert;
        json.update(Json{{"subject", cert.subject},
                         {"issuer", cert.issuer},
                         {"serial", cert.serial},
                         {"not_before", cert.not_before},
                         {"not_after", cert.not_after},
                         {"sha256_fingerprint", cert.fingerprint},
                         {"signature", cert.signature},
                         {"ca", cert.is_ca}});
    }
    return json;
}

// Any severity other than Error is written as "warning". block, problem and severity use the fixed
// code arrays, and only message depends on the text table.
Json Json_Finding(const Text_Table& texts, const Tls_Finding& finding)
{
    return {{"severity", finding.severity == Tls_Severity::Error ? "error" : "warning"},
            {"block", Block_Codes[static_cast<int>(finding.source.block)]},
            {"row", finding.source.row},
            {"problem", Problem_Codes[static_cast<int>(finding.problem)]},
            {"detail", finding.detail},
            {"message", Tls_Finding_Text(texts, finding)}};
}

// Every member, block and finding on a line of its own.
const Json_Layout Tls_Layout{.breaks = {{"", "", "\n"},
                                        {"/blocks", "\n  ", "\n  "},
                                        {"/findings", "\n  ", "\n  "},
                                        {"/*", "\n  "},
                                        {"/*/*", "\n    "}}};

// Blocks and findings keep the inspection's order. errors and warnings are counts from the
// inspection, while summary is the same localised sentence that the text report ends with.
std::string Tls_Json(const Text_Table& texts, const Tls_Inspection& inspection)
{
    Json blocks = Json::array();
    for (const Tls_Block_Info& info : inspection.blocks)
        blocks.push_back(Json_Block(info));
    Json findings = Json::array();
    for (const Tls_Finding& finding : inspection.findings)
        findings.push_back(Json_Finding(texts, finding));
    return Json_Report({{"blocks", std::move(blocks)},
                        {"findings", std::move(findings)},
                        {"errors", inspection.Count(Tls_Severity::Error)},
                        {"warnings", inspection.Count(Tls_Severity::Warning)},
                        {"summary", Tls_Summary(texts, inspection)}},
                       Tls_Layout);
}

// Puts two spaces before the first line and after each newline, so "a\nb" becomes "  a\n  b". A
// trailing newline in text would leave a line of two spaces at the end.
std::string Indented(const std::string& text)
{
    std::string out = "  ";
    for (char c : text)
        out += c == '\n' ? std::string("\n  ") : std::string(1, c);
    return out;
}

// Each block's name is written on its own line, with its description indented under it. A blank
// line follows, then one line per finding, then the summary. With no findings, the blank line is
// followed directly by the summary.
std::string Text_Report(const Text_Table& texts, const Tls_Inspection& inspection)
{
    std::string out;
    for (const Tls_Block_Info& info : inspection.blocks)
        out += Tls_Block_Name(texts, info.source) + "\n" + Indented(Tls_Block_Description(texts, info)) + "\n";
    out += "\n";
    for (const Tls_Finding& finding : inspection.findings)
        out += Tls_Finding_Line(texts, finding) + "\n";
    return out + Tls_Summary(texts, inspection) + "\n";
}

// The TLS fields of ParGen.xml and the known rows; unreadable files are
// noted in `report` and inspected as empty.
Tls_Inputs Read_Inputs(const std::filesystem::path& conf_dir, Tls_Report& report)
{
    // An unreadable ParGen file adds a message, but its values are still passed on, so its blocks
    // are inspected as the reader left them.
    ParGen_Read_Result pargen = Read_ParGen_File(conf_dir / ParGen_File_Name);
    if (pargen.Unreadable())
        report.messages += ParGen_Not_Readable_Message(std::string(ParGen_File_Name), pargen.load.reason) + "\n";
    Tls_Inputs inputs = Tls_Inputs_From(pargen.values);
    Outcome<std::vector<Tls_Known_Row>> known = Read_Known_Rows(conf_dir / TLS_Known_Cert_File_Name);
    // On failure, inputs.known stays as Tls_Inputs_From returned it, and the message repeats the
    // "NAME: not readable: REASON" form of the ParGen message.
    if (known)
        inputs.known = std::move(*known);
    else
        report.messages += std::string(TLS_Known_Cert_File_Name) + ": not readable: " + known.error().message + "\n";
    return inputs;
}

} // namespace

// Files are read before the inspection so that read failures land in report.messages. An
// unreadable file gives exit code 2 even when there are findings. Any finding, even a single
// warning, gives 1. Otherwise the default of 0 stays.
Tls_Report Make_Tls_Report(const std::filesystem::path& conf_dir, Tls_Report_Format format,
                           const Text_Table& texts, std::time_t now)
{
    Tls_Report report;
    Tls_Inputs inputs = Read_Inputs(conf_dir, report);
    // now is passed through, so validity and expiry are judged against the caller's time, not the
    // clock.
    Tls_Inspection inspection = Inspect_Tls(inputs, now);
    report.output = format == Tls_Report_Format::Json ? Tls_Json(texts, inspection) : Text_Report(texts, inspection);
    if (!report.messages.empty())
        report.exit_code = 2;
    else if (!inspection.findings.empty())
        report.exit_code = 1;
    return report;
}
