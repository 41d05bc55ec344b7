// The messages of the CSV import faults, from the text table.
#include "exchange/Csv_Fault.h"

#include "localisation/Lang_Text.h"

namespace {

// Lang_Text entries of the import messages.
constexpr int Text_Line = 2120;
constexpr int Text_Column = 2121;
constexpr int Text_Colon = 2122;

int Fault_Text(Csv_Fault_Kind kind)
{
    switch (kind) {
    case Csv_Fault_Kind::Not_Utf8: return 2123;
    case Csv_Fault_Kind::Unclosed_Quote: return 2124;
    case Csv_Fault_Kind::Text_After_Quote: return 2125;
    case Csv_Fault_Kind::Quote_In_Field: return 2126;
    case Csv_Fault_Kind::No_Header: return 2127;
    case Csv_Fault_Kind::Unknown_Column: return 2128;
    case Csv_Fault_Kind::Duplicate_Column: return 2129;
    case Csv_Fault_Kind::Missing_Column: return 2130;
    case Csv_Fault_Kind::Too_Many_Fields: return 2131;
    case Csv_Fault_Kind::Too_Many_Rows: return 2132;
    case Csv_Fault_Kind::Bad_Section: return 2133;
    case Csv_Fault_Kind::Foreign_Column: return 2134;
    case Csv_Fault_Kind::Blank_Key: return 2135;
    case Csv_Fault_Kind::Unsavable_Character: return 2350;
    case Csv_Fault_Kind::Utf16_Without_Bom: return 2351;
    case Csv_Fault_Kind::Table_Check: break;   // the check's own message
    case Csv_Fault_Kind::None: break;
    }
    return -1;   // no entry: an empty text
}

} // namespace

std::string Csv_Fault_Message(const Csv_Fault& fault, const Text_Table& texts)
{
    if (!fault)
        return {};
    std::string message = texts[Text_Line] + std::to_string(fault.Line);
    if (fault.Column > 0)
        message += texts[Text_Column] + std::to_string(fault.Column);
    message += texts[Text_Colon] + texts[Fault_Text(fault.Kind)];
    if (fault.Kind == Csv_Fault_Kind::Too_Many_Rows)
        message += std::to_string(fault.Limit);
    else if (fault.Kind == Csv_Fault_Kind::Unsavable_Character || fault.Kind == Csv_Fault_Kind::Table_Check)
        message += fault.Name;
    else if (!fault.Name.empty())
        message += "\"" + fault.Name + "\"";
    return message;
}

std::string Csv_Quoted_Field(std::string_view field)
{
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < field.size(); ++pos) {
        const bool continuation = (static_cast<unsigned char>(field[pos]) & 0xC0) == 0x80;
        if (!continuation && characters++ == Csv_Quoted_Characters)
            return std::string(field.substr(0, pos)) + "\xE2\x80\xA6";   // "…"
    }
    return std::string(field);
}
