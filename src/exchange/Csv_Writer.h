// Writing comma-separated text as spreadsheet programs read it: fields
// quoted where they must be (a separator, a quote or a line break inside, or
// blanks at either end) and wherever a ',', ';' or tab is inside, whatever
// the separator, since a spreadsheet may split on any of them; quotes
// doubled inside quoted fields; records ended by CR LF.
#pragma once
#include <string>
#include <string_view>
#include <vector>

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
// records, which make room once per record. The record is copied whole and
// looked at once, sixteen bytes at a time (see Csv_Special_Bytes.h for what
// that buys, measured).
char* Write_Csv_Record(char* out, const std::vector<std::string_view>& fields, const std::vector<char>& guarded,
                       char separator);
inline constexpr std::size_t Csv_Record_Slack = 16;
