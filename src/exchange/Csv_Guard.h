// The apostrophe guard of exported cells. A spreadsheet program runs a cell
// that begins like a formula, and rewrites a cell that it reads as a number,
// a date or a truth value ("0,001" comes back as 1, "0502" as 502, "1/2" as a
// date). Such texts are exported with a leading apostrophe, which import
// takes off again, so a shared file runs nothing on the reader's machine and
// its texts come back exactly. Plain whole numbers (an optional minus, no
// leading zero, at most 15 digits) survive a spreadsheet and stay bare, so
// the number columns read as numbers there.
#pragma once
#include <string_view>

inline constexpr char Csv_Guard_Mark = '\'';

// True when the text must be exported as apostrophe + text. A text that
// itself begins with an apostrophe is guarded too, so that import, which
// takes one off, gives it back whole.
bool Needs_Csv_Guard(std::string_view text);

// The field of an imported file without its guard (one leading apostrophe).
// Inline: import asks it of every field.
inline std::string_view Without_Csv_Guard(std::string_view field)
{
    if (!field.empty() && field.front() == Csv_Guard_Mark)
        field.remove_prefix(1);
    return field;
}
