// Quoting and writing CSV fields and records.
#include "exchange/Csv_Writer.h"

#include <array>

#include "exchange/Csv_Guard.h"

namespace {

// The bytes that make a field quoted: those that end a field when reading
// (the separator, a quote, CR, LF), and ',', ';' and tab whatever the
// separator, so that a spreadsheet that splits on another of them than the
// file uses keeps the field whole.
constexpr std::array<bool, 256> Quoted_Always = [] {
    std::array<bool, 256> bytes{};
    for (char ch : {'"', '\r', '\n', ',', ';', '\t'})
        bytes[static_cast<unsigned char>(ch)] = true;
    return bytes;
}();

bool Must_Quote(std::string_view text, char separator)
{
    for (char ch : text)
        if (Quoted_Always[static_cast<unsigned char>(ch)] || ch == separator)
            return true;
    return false;
}

bool Is_Blank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool Blank_Ends(std::string_view text)
{
    return !text.empty() && (Is_Blank(text.front()) || Is_Blank(text.back()));
}

void Append_Quoted(std::string& out, std::string_view text, bool guarded)
{
    out += '"';
    if (guarded)
        out += Csv_Guard_Mark;
    for (char ch : text) {
        out += ch;
        if (ch == '"')
            out += '"';
    }
    out += '"';
}

} // namespace

void Append_Csv_Field(std::string& out, std::string_view text, char separator, bool guarded)
{
    if (Blank_Ends(text) || Must_Quote(text, separator)) {
        Append_Quoted(out, text, guarded);
        return;
    }
    if (guarded)
        out += Csv_Guard_Mark;
    out += text;
}

void Append_Csv_Record(std::string& out, const std::vector<std::string_view>& fields,
                       const std::vector<char>& guarded, char separator)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        Append_Csv_Field(out, fields[i], separator, guarded[i] != 0);
    }
    out += "\r\n";
}
