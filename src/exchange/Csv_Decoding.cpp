// Decoding a CSV file's bytes and finding what an XML file cannot hold.
#include "exchange/Csv_Decoding.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "exchange/Csv_Reader.h"
#include "platform/Text_Encoding.h"

namespace {

// The line and field of the first field that `is_faulty`, as a fault of
// `kind` (naming what `is_faulty` gives); the reader's own fault where it
// stops before; line 1 as a whole when no field is.
template <typename Check>
Csv_Fault Locate_Field(std::string_view text, char separator, Csv_Fault_Kind kind, Check is_faulty)
{
    Csv_Reader reader(text, separator);
    std::vector<std::string_view> fields;
    int line = 0;
    std::string name;
    while (reader.Next_Record(fields, line))
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (is_faulty(fields[i], name))
                return {kind, line, static_cast<int>(i) + 1, name, 0};
    if (reader.Fault())
        return reader.Fault();
    return {kind, 1, 0, {}, 0};
}

// The first field whose bytes are not UTF-8, for the fault of a file that
// claims UTF-8 with its byte-order mark.
Csv_Fault Locate_Bad_Utf8(std::string_view text)
{
    return Locate_Field(text, Detect_Csv_Separator(text), Csv_Fault_Kind::Not_Utf8,
                        [](std::string_view field, std::string&) { return !Is_Valid_Utf8(field); });
}

// The code point of an unsavable character that begins at `pos`, or -1.
long Unsavable_At(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(pos);
    if (first < 0x20)
        return first == '\t' || first == '\n' || first == '\r' ? -1 : first;
    if (first == 0xEF && pos + 2 < text.size() && byte(pos + 1) == 0xBF && (byte(pos + 2) & 0xFE) == 0xBE)
        return 0xFFFE + (byte(pos + 2) & 1);   // U+FFFE, U+FFFF
    return -1;
}

// Whether a byte may begin an unsavable character: a control byte other
// than tab, LF and CR, or 0xEF (U+FFFE and U+FFFF, and other characters too).
// Worked out with bitwise operators, without a branch (see First_Unsavable).
bool May_Begin_Unsavable(unsigned char byte)
{
    const bool control = byte < 0x20;
    const bool allowed = (byte == '\t') | (byte == '\n') | (byte == '\r');
    return (control & !allowed) | (byte == 0xEF);
}

// Every imported file is looked at whole, twice (its ASCII start, the bytes
// an XML file cannot hold), almost always to find nothing. So the whole text
// is first asked whether it holds such a byte at all, by a loop that has
// neither an early exit nor a branch and gathers in a byte, not a bool: the
// compiler then looks at sixteen bytes a step. Measured with
// bench_Table_Csv_Bench (import and export against parsing the table's XML,
// at most 3): 2.7 so, 3.4 with both searches byte by byte.
std::size_t First_Unsavable(std::string_view text)
{
    unsigned char suspect = 0;
    for (char ch : text)
        suspect |= May_Begin_Unsavable(static_cast<unsigned char>(ch));
    if (suspect == 0)
        return std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        if (Unsavable_At(text, pos) >= 0)
            return pos;
    return std::string_view::npos;
}

// The length of the plain ASCII start of the bytes (see First_Unsavable).
std::size_t Ascii_Length(std::string_view bytes)
{
    unsigned char high = 0;
    for (char ch : bytes)
        high |= static_cast<unsigned char>(ch) & 0x80;
    if (high == 0)
        return bytes.size();
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](char ch) { return (ch & 0x80) != 0; });
    return static_cast<std::size_t>(end - bytes.begin());
}

std::string Code_Point_Name(long code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04lX", code);
    return name;
}

// UTF-16 without its byte-order mark: text whose first character is plain
// ASCII comes as that byte and a zero, in either order.
bool Is_Utf16_Without_Bom(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return false;
    return (bytes[0] == '\0') != (bytes[1] == '\0');
}

} // namespace

// No code point spans the end of the ASCII start, so only the rest is
// checked as UTF-8.
Csv_Decoded Decode_Csv_Bytes(std::string_view bytes)
{
    Csv_Decoded decoded;
    if (Is_Utf16_Without_Bom(bytes)) {
        decoded.Fault = {Csv_Fault_Kind::Utf16_Without_Bom, 1, 0, {}, 0};
        return decoded;
    }
    const bool bom = bytes.substr(0, Utf8_Bom.size()) == Utf8_Bom;
    const std::string_view rest = bom ? bytes.substr(Utf8_Bom.size()) : bytes;
    if (Is_Valid_Utf8(rest.substr(Ascii_Length(rest)))) {
        decoded.Bytes = rest;
        return decoded;
    }
    if (bom) {
        decoded.Fault = Locate_Bad_Utf8(rest);
        return decoded;
    }
    decoded.Converted = Decode_Text_File(bytes);   // UTF-16 with its mark, or Windows-1252
    decoded.Is_Converted = true;
    return decoded;
}

Csv_Fault Find_Unsavable_Character(std::string_view text, char separator)
{
    if (First_Unsavable(text) == std::string_view::npos)
        return {};
    const auto holds_one = [](std::string_view field, std::string& name) {
        const std::size_t at = First_Unsavable(field);
        if (at != std::string_view::npos)
            name = Code_Point_Name(Unsavable_At(field, at));
        return at != std::string_view::npos;
    };
    return Locate_Field(text, separator, Csv_Fault_Kind::Unsavable_Character, holds_one);
}
