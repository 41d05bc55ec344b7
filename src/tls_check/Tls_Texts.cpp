// Texts of the inspection: one entry per block name, per finding and per
// label, each holding %1, %2 where its values go.
#include "tls_check/Tls_Texts.h"

#include "localisation/Text_Fill.h"

namespace {

// Problems before No_Password map from Problem_First, so expired, at index 4, gives 2160.
// No_Password and later map from Later_Problem_First: No_Password gives 2380, and the next gives
// 2381.
Text_Index Problem_Text(Tls_Problem problem)
{
    const int index = static_cast<int>(problem);
    const int later = index - static_cast<int>(Tls_Problem::No_Password);
    return later >= 0 ? Tls_Text::Later_Problem_First + later : Tls_Text::Problem_First + index;
}

// Gives "Label: value", with the label taken from the text table.
std::string Line(const Text_Table& texts, Text_Index label, const std::string& value)
{
    return texts[label] + ": " + value;
}

// The key text fills %1 with the type and %2 with the bits. It joins nine lines with "\n" and
// leaves no trailing newline, so Indented adds no empty indented line after it.
std::string Certificate_Description(const Text_Table& texts, const Tls_Cert_Info& cert)
{
    const std::string key = Fill_Text(texts[Tls_Text::Key_Size], {cert.key.type, std::to_string(cert.key.bits)});
    return Line(texts, Tls_Text::Subject, cert.subject) + "\n" + Line(texts, Tls_Text::Issuer, cert.issuer) + "\n"
           + Line(texts, Tls_Text::Serial, cert.serial) + "\n" + Line(texts, Tls_Text::Valid_From, cert.not_before) + "\n"
           + Line(texts, Tls_Text::Valid_Until, cert.not_after) + "\n" + Line(texts, Tls_Text::Public_Key, key) + "\n"
           + Line(texts, Tls_Text::Fingerprint, cert.fingerprint) + "\n" + Line(texts, Tls_Text::Signature, cert.signature)
           + "\n" + Line(texts, Tls_Text::Ca, texts[cert.is_ca ? Tls_Text::Yes : Tls_Text::No]);
}

} // namespace

// A known row and any value outside the listed cases fall out of the switch. They are filled with
// the row number, so row 3 fills %1 of Known_Row with "3".
std::string Tls_Block_Name(const Text_Table& texts, const Tls_Source& source)
{
    switch (source.block) {
    case Tls_Block::Key:
        return texts[Tls_Text::Key];
    case Tls_Block::Server_Certificate:
        return texts[Tls_Text::Server_Certificate];
    case Tls_Block::Root_Certificate:
        return texts[Tls_Text::Root_Certificate];
    case Tls_Block::Known_Certificate:
        break;
    }
    return Fill_Text(texts[Tls_Text::Known_Row], {std::to_string(source.row)});
}

std::string Tls_Severity_Name(const Text_Table& texts, Tls_Severity severity)
{
    // Any severity other than Error gets the Warning text.
    return texts[severity == Tls_Severity::Error ? Tls_Text::Error : Tls_Text::Warning];
}

std::string Tls_Finding_Text(const Text_Table& texts, const Tls_Finding& finding)
{
    // The problem's sentence gets the block name as %1 and the finding's detail as %2. Each entry
    // chooses which of them it shows.
    return Fill_Text(texts[Problem_Text(finding.problem)], {Tls_Block_Name(texts, finding.source), finding.detail});
}

std::string Tls_Finding_Line(const Text_Table& texts, const Tls_Finding& finding)
{
    return Tls_Severity_Name(texts, finding.severity) + ": " + Tls_Finding_Text(texts, finding);
}

std::string Tls_Block_Description(const Text_Table& texts, const Tls_Block_Info& info)
{
    using State = Tls_Block_Info::State;
    // bits is read from info.key in every state, but it is used only in the Key case. A
    // certificate describes its key through Certificate_Description instead.
    const std::string bits = std::to_string(info.key.bits);
    switch (info.state) {
    case State::Empty:
        return texts[Tls_Text::Empty];
    case State::Unreadable:
        return texts[Tls_Text::Not_Readable];
    case State::Encrypted_Key:
        return texts[Tls_Text::Key_Not_Opened];
    case State::Key:
        // encrypted picks the wording for a key that was encrypted but opened. A key that could
        // not be opened is the Encrypted_Key state above, described without type or bits.
        return Fill_Text(texts[info.encrypted ? Tls_Text::Encrypted_Key : Tls_Text::Private_Key], {info.key.type, bits});
    case State::Certificate:
        break;
    }
    return Certificate_Description(texts, info.cert);
}

std::string Tls_Summary(const Text_Table& texts, const Tls_Inspection& inspection)
{
    // %1 gets the error count and %2 the warning count.
    return Fill_Text(texts[Tls_Text::Summary], {std::to_string(inspection.Count(Tls_Severity::Error)),
                                           std::to_string(inspection.Count(Tls_Severity::Warning))});
}

// Puts "\n" only between lines and none after the last. With no findings the result is empty,
// unlike Text_Report, which ends every finding line with a newline.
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
