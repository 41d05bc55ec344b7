// Quoting and writing CSV fields and records.
#include "exchange/Csv_Writer.h"

#include <array>

#include "exchange/Csv_Guard.h"

namespace {

// The bytes that make a field quoted whatever the separator: those that end
// a field when reading (a quote, CR, LF) and ',', ';' and tab, so that a
// spreadsheet that splits on another of them than the file uses keeps the
// field whole. A table rather than a chain of comparisons: every byte
// written is looked at, and the table costs one load per byte.
constexpr std::array<bool, 256> Quoting_Mark_Bytes = [] {
    std::array<bool, 256> marks{};
    for (unsigned char ch : {'"', '\r', '\n', ',', ';', '\t'})
        marks[ch] = true;
    return marks;
}();

bool Is_Quoting_Mark(char ch, char separator)
{
    return Quoting_Mark_Bytes[static_cast<unsigned char>(ch)] || ch == separator;
}

bool Is_Blank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool Blank_Ends(std::string_view text)
{
    return !text.empty() && (Is_Blank(text.front()) || Is_Blank(text.back()));
}

bool Must_Quote(std::string_view text, char separator)
{
    if (Blank_Ends(text))
        return true;
    for (char ch : text)
        if (Is_Quoting_Mark(ch, separator))
            return true;
    return false;
}

void Append_Quoted(std::string& out, std::string_view text, bool guarded)
{
    out += '"';
    if (guarded)
        out += Csv_Guard_Mark;
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        out.append(text.data(), quote + 1);
        out += '"';
    }
    out += text;
    out += '"';
}

} // namespace

void Append_Csv_Field(std::string& out, std::string_view text, char separator, bool guarded)
{
    if (Must_Quote(text, separator)) {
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
