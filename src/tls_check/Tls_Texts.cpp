// Texts of the inspection: one entry per block name, per finding and per
// label, each holding %1, %2 where its values go.
#include "tls_check/Tls_Texts.h"

#include "localisation/Text_Fill.h"

namespace {

enum Tls_Text : int {
    Text_Error = 2150,
    Text_Warning = 2151,
    Text_Key = 2152,
    Text_Server_Certificate = 2153,
    Text_Root_Certificate = 2154,
    Text_Known_Row = 2155,
    Text_Private_Key = 2171,
    Text_Encrypted_Key = 2172,
    Text_Key_Not_Opened = 2173,
    Text_Subject = 2174,
    Text_Issuer = 2175,
    Text_Serial = 2176,
    Text_Valid_From = 2177,
    Text_Valid_Until = 2178,
    Text_Public_Key = 2179,
    Text_Key_Size = 2180,
    Text_Fingerprint = 2181,
    Text_Signature = 2182,
    Text_Ca = 2183,
    Text_Yes = 2184,
    Text_No = 2185,
    Text_Empty = 2186,
    Text_Not_Readable = 2187,
    Text_Summary = 2188,
};

// The sentence of each finding, in the order of Tls_Problem: 2156 ... 2170
// up to Same_As_Server, the later ones from 2380 on.
constexpr int First_Problem_Text = 2156;
constexpr int First_Later_Problem_Text = 2380;

int Problem_Text(Tls_Problem problem)
{
    const int index = static_cast<int>(problem);
    const int later = index - static_cast<int>(Tls_Problem::No_Password);
    return later >= 0 ? First_Later_Problem_Text + later : First_Problem_Text + index;
}

std::string Line(const Text_Table& texts, int label, const std::string& value)
{
    return texts[label] + ": " + value;
}

std::string Certificate_Description(const Text_Table& texts, const Tls_Cert_Info& cert)
{
    const std::string key = Fill_Text(texts[Text_Key_Size], {cert.key.type, std::to_string(cert.key.bits)});
    return Line(texts, Text_Subject, cert.subject) + "\n" + Line(texts, Text_Issuer, cert.issuer) + "\n"
           + Line(texts, Text_Serial, cert.serial) + "\n" + Line(texts, Text_Valid_From, cert.not_before) + "\n"
           + Line(texts, Text_Valid_Until, cert.not_after) + "\n" + Line(texts, Text_Public_Key, key) + "\n"
           + Line(texts, Text_Fingerprint, cert.fingerprint) + "\n" + Line(texts, Text_Signature, cert.signature)
           + "\n" + Line(texts, Text_Ca, texts[cert.is_ca ? Text_Yes : Text_No]);
}

} // namespace

std::string Tls_Block_Name(const Text_Table& texts, const Tls_Source& source)
{
    switch (source.block) {
    case Tls_Block::Key:
        return texts[Text_Key];
    case Tls_Block::Server_Certificate:
        return texts[Text_Server_Certificate];
    case Tls_Block::Root_Certificate:
        return texts[Text_Root_Certificate];
    case Tls_Block::Known_Certificate:
        break;
    }
    return Fill_Text(texts[Text_Known_Row], {std::to_string(source.row)});
}

std::string Tls_Severity_Name(const Text_Table& texts, Tls_Severity severity)
{
    return texts[severity == Tls_Severity::Error ? Text_Error : Text_Warning];
}

std::string Tls_Finding_Text(const Text_Table& texts, const Tls_Finding& finding)
{
    return Fill_Text(texts[Problem_Text(finding.problem)], {Tls_Block_Name(texts, finding.source), finding.detail});
}

std::string Tls_Finding_Line(const Text_Table& texts, const Tls_Finding& finding)
{
    return Tls_Severity_Name(texts, finding.severity) + ": " + Tls_Finding_Text(texts, finding);
}

std::string Tls_Block_Description(const Text_Table& texts, const Tls_Block_Info& info)
{
    using State = Tls_Block_Info::State;
    const std::string bits = std::to_string(info.key.bits);
    switch (info.state) {
    case State::Empty:
        return texts[Text_Empty];
    case State::Unreadable:
        return texts[Text_Not_Readable];
    case State::Encrypted_Key:
        return texts[Text_Key_Not_Opened];
    case State::Key:
        return Fill_Text(texts[info.encrypted ? Text_Encrypted_Key : Text_Private_Key], {info.key.type, bits});
    case State::Certificate:
        break;
    }
    return Certificate_Description(texts, info.cert);
}

std::string Tls_Summary(const Text_Table& texts, const Tls_Inspection& inspection)
{
    return Fill_Text(texts[Text_Summary], {std::to_string(inspection.Count(Tls_Severity::Error)),
                                           std::to_string(inspection.Count(Tls_Severity::Warning))});
}

std::string Tls_Findings_Text(const Text_Table& texts, const Tls_Inspection& inspection)
{
    std::string text;
    for (const Tls_Finding& finding : inspection.findings) {
        if (!text.empty())
            text += "\n";
        text += Tls_Finding_Line(texts, finding);
    }
    return text;
}
