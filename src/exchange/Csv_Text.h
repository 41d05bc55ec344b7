// Comma-separated text as spreadsheet programs write and read it: fields
// quoted where they must be (a separator, a quote or a line break inside, or
// blanks at either end) and wherever a ',', ';' or tab is inside, whatever
// the separator, since a spreadsheet may split on any of them; quotes doubled inside quoted fields, records ended
// by CR LF; reading takes CR LF, LF or CR as a line end, keeps line breaks
// inside quoted fields exactly, and refuses what no spreadsheet writes (an
// unclosed quote, text after a closing quote, a quote inside an unquoted
// field) naming the line and the field. The bytes are decoded first: a UTF-8
// or UTF-16 byte-order mark selects its encoding, otherwise UTF-8 when the
// bytes are valid UTF-8 and Windows-1252 when not; UTF-16 without its mark
// (a zero byte beside a letter at the start) is refused as such. The separator (comma,
// semicolon or tab) is the one the header line uses most.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/Csv_Fault.h"

// Appends one field, quoted when it has to be; `guarded`: with the
// apostrophe guard before the text (see Csv_Guard.h).
void Append_Csv_Field(std::string& out, std::string_view text, char separator, bool guarded = false);

// The same written at `out`, which has room for Csv_Field_Bound(text)
// bytes; gives the end of what was written.
char* Write_Csv_Field(char* out, std::string_view text, char separator, bool guarded);
inline std::size_t Csv_Field_Bound(std::string_view text)
{
    return 2 * text.size() + 3;   // every character a quote, the guard, two enclosing quotes
}

// One record (at least one field), each field with its guard where
// `guarded` says so, ended by CR LF, written at `out`, which has room for
// the fields' Csv_Field_Bound and one byte more each, and Csv_Record_Slack
// bytes more that the writer may read; gives its end. For writers of many
// records, which make room once per record.
char* Write_Csv_Record(char* out, const std::vector<std::string_view>& fields, const std::vector<char>& guarded,
                       char separator);
inline constexpr std::size_t Csv_Record_Slack = 16;

// The text of a CSV file as UTF-8; a fault when a UTF-8 byte-order mark is
// followed by bytes that are not UTF-8 (the field that holds them is named),
// or when the file is UTF-16 without a byte-order mark.
// Text that needs no conversion is a view into the bytes, which must then
// outlive it.
struct Csv_Decoded {
    std::string Converted;
    std::string_view Bytes;
    bool Is_Converted = false;
    Csv_Fault Fault;
    std::string_view Text() const { return Is_Converted ? std::string_view(Converted) : Bytes; }
};
Csv_Decoded Decode_Csv_Bytes(std::string_view bytes);

// The first character of decoded text that an XML file cannot hold (a
// control character other than tab, LF and CR, NUL among them, or U+FFFE,
// U+FFFF), as the fault naming its line, its field and the character
// ("U+001B"); no fault when there is none. A table's file written with one
// would be refused by every reader, and a NUL would cut the text short.
Csv_Fault Find_Unsavable_Character(std::string_view text, char separator);

// ',' ';' or '\t': the one found most often outside quotes in the first
// record; ',' when the first record has none.
char Detect_Csv_Separator(std::string_view text);

// Reads records one by one from decoded text.
class Csv_Reader {
public:
    Csv_Reader(std::string_view text, char separator);

    // Fills `fields` with the next record; `line` is the line it starts on.
    // A field is a view into the text, or into the reader's own buffers for
    // a quoted field with doubled quotes; the views hold until the next
    // call. False at the end of the text, or on a fault (then Fault() is set).
    bool Next_Record(std::vector<std::string_view>& fields, int& line);
    const Csv_Fault& Fault() const { return fault_; }

private:
    bool Quoted_Field(std::string_view& field, int field_number);
    bool At_Line_End() const;
    void Skip_Line_End();
    std::size_t Next_Special(std::size_t pos);
    std::uint64_t Block_Mask(std::size_t block) const;
    std::string& Unquoted_Buffer();

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    int line_ = 1;
    Csv_Fault fault_;
    // The bytes that end a plain field (the separator, a quote, CR, LF) are
    // found 64 at a time: bit i of mask_ is byte mask_block_ + i.
    std::size_t mask_block_ = static_cast<std::size_t>(-1);
    std::uint64_t mask_ = 0;
    std::deque<std::string> unquoted_;     // fields whose doubled quotes were undone
    std::size_t unquoted_used_ = 0;        // of them, in the present record
};
