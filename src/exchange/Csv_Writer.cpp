// Quoting and writing CSV fields and records.
#include "exchange/Csv_Writer.h"

#include "exchange/Csv_Guard.h"

namespace {

// The bytes that make a field quoted: those that end a field when reading
// (the separator, a quote, CR, LF), and ',', ';' and tab whatever the
// separator, so that a spreadsheet that splits on another of them than the
// file uses keeps the field whole. How many of these a byte is (0 to 2):
// comparisons added up rather than joined by ||, which the compiler turns
// into a bit test it cannot do on many bytes at once.
int Quoting_Marks(char ch, char separator)
{
    return (ch == '"') + (ch == '\r') + (ch == '\n') + (ch == ',') + (ch == ';') + (ch == '\t') + (ch == separator);
}

// Every byte written is looked at here, in a field or a whole record. The
// loops have no early exit and gather in plain numbers, not a bool, so that
// the compiler looks at sixteen bytes a step. Measured with
// bench_Table_Csv_Bench (import and export against parsing the table's XML,
// at most 3): 2.7 so, 2.8 with a loop that stops at the first mark.
bool Holds_Quoting_Mark(std::string_view text, char separator)
{
    unsigned char marks = 0;
    for (char ch : text)
        marks |= static_cast<unsigned char>(Quoting_Marks(ch, separator));
    return marks != 0;
}

// Whether the record's only quoting marks are its `separators` separators.
bool Only_Separators(std::string_view record, char separator, std::size_t separators)
{
    std::size_t found = 0;
    unsigned char others = 0;
    for (char ch : record) {
        found += ch == separator;
        others |= static_cast<unsigned char>(ch == separator ? 0 : Quoting_Marks(ch, separator));
    }
    return others == 0 && found == separators;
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
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        out.append(text.data(), quote + 1);
        out += '"';
    }
    out += text;
    out += '"';
}

bool Must_Quote(std::string_view text, char separator)
{
    return Blank_Ends(text) || Holds_Quoting_Mark(text, separator);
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

// Most records need no quotes at all: they are written as they stand and
// looked at once as a whole. A record with a quoting mark other than its
// separators, or a field with blanks at an end, is written again from the
// first field that needs quotes on; the fields before stand as written.
// Measured with bench_Table_Csv_Bench: 2.7 so, 2.85 with every field
// looked at on its own.
void Append_Csv_Record(std::string& out, const std::vector<std::string_view>& fields,
                       const std::vector<char>& guarded, char separator)
{
    const std::size_t start = out.size();
    bool blank_ends = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        if (guarded[i])
            out += Csv_Guard_Mark;
        out += fields[i];
        blank_ends = blank_ends || Blank_Ends(fields[i]);
    }
    if (blank_ends || !Only_Separators(std::string_view(out).substr(start), separator, fields.size() - 1)) {
        std::size_t first = 0, kept = start;
        for (; first < fields.size() && !Must_Quote(fields[first], separator); ++first)
            kept += (first > 0 ? 1 : 0) + (guarded[first] ? 1 : 0) + fields[first].size();
        out.resize(kept);
        for (std::size_t i = first; i < fields.size(); ++i) {
            if (i > 0)
                out += separator;
            Append_Csv_Field(out, fields[i], separator, guarded[i] != 0);
        }
    }
    out += "\r\n";
}
