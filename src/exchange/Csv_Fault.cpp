// The messages of the CSV import faults, from the text table.
#include "exchange/Csv_Fault.h"

#include "exchange/Exchange_Texts.h"
#include "localisation/Lang_Text.h"

namespace {

// The text-table entry for each fault kind's message. Table_Check has none because its whole
// message arrives in the fault's Name, and None has none because no message is built for it.
int Fault_Text(Csv_Fault_Kind kind)
{
    switch (kind) {
    case Csv_Fault_Kind::Not_Utf8: return Exchange_Text::Fault_Not_Utf8;
    case Csv_Fault_Kind::Unclosed_Quote: return Exchange_Text::Fault_Unclosed_Quote;
    case Csv_Fault_Kind::Text_After_Quote: return Exchange_Text::Fault_Text_After_Quote;
    case Csv_Fault_Kind::Quote_In_Field: return Exchange_Text::Fault_Quote_In_Field;
    case Csv_Fault_Kind::No_Header: return Exchange_Text::Fault_No_Header;
    case Csv_Fault_Kind::Unknown_Column: return Exchange_Text::Fault_Unknown_Column;
    case Csv_Fault_Kind::Duplicate_Column: return Exchange_Text::Fault_Duplicate_Column;
    case Csv_Fault_Kind::Missing_Column: return Exchange_Text::Fault_Missing_Column;
    case Csv_Fault_Kind::Too_Many_Fields: return Exchange_Text::Fault_Too_Many_Fields;
    case Csv_Fault_Kind::Too_Many_Rows: return Exchange_Text::Fault_Too_Many_Rows;
    case Csv_Fault_Kind::Bad_Section: return Exchange_Text::Fault_Bad_Section;
    case Csv_Fault_Kind::Foreign_Column: return Exchange_Text::Fault_Foreign_Column;
    case Csv_Fault_Kind::Blank_Key: return Exchange_Text::Fault_Blank_Key;
    case Csv_Fault_Kind::Unsavable_Character: return Exchange_Text::Fault_Unsavable_Character;
    case Csv_Fault_Kind::Utf16_Without_Bom: return Exchange_Text::Fault_Utf16_Without_Bom;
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
    std::string message = texts[Exchange_Text::Fault_Line] + std::to_string(fault.Line);
    if (fault.Column > 0)
        message += texts[Exchange_Text::Fault_Column] + std::to_string(fault.Column);
    message += texts[Exchange_Text::Fault_Colon] + texts[Fault_Text(fault.Kind)];
    // The kind decides the tail. Too_Many_Rows ends with the row limit. Unsavable_Character and
    // Table_Check end with Name bare, since it is a character code or a whole message. Any other
    // Name is put in quotes.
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
        // Characters are counted by UTF-8 lead bytes, so the cut never splits a multibyte
        // character.
        const bool continuation = (static_cast<unsigned char>(field[pos]) & 0xC0) == 0x80;
        // The counter reaches Csv_Quoted_Characters at the lead byte of the 61st character. A
        // 61-letter ASCII field becomes its first 60 letters plus "…", and a 60-letter field comes
        // back whole.
        if (!continuation && characters++ == Csv_Quoted_Characters)
            return std::string(field.substr(0, pos)) + "\xE2\x80\xA6";   // "…"
    }
    return std::string(field);
}
