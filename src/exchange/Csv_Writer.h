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

// Appends one record (at least one field), each field with its guard where
// `guarded` says so, ended by CR LF.
void Append_Csv_Record(std::string& out, const std::vector<std::string_view>& fields,
                       const std::vector<char>& guarded, char separator);
