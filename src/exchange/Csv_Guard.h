// The apostrophe guard of exported cells. A spreadsheet program runs a cell
// that begins like a formula (also a piece of a text after a ',', ';', tab
// or line break, where a spreadsheet splitting on that character starts a
// cell), and rewrites a cell that it reads as a number,
// a date or a truth value ("0,001" comes back as 1, "0502" as 502, "1/2" as a
// date). Such texts are exported with a leading apostrophe, which import
// takes off again, so a shared file runs nothing on the reader's machine and
// its texts come back exactly. Plain whole numbers (an optional minus, no
// leading zero, at most 15 digits) survive a spreadsheet and stay bare, so
// the number columns read as numbers there.
#pragma once
#include <algorithm>
#include <string_view>

inline constexpr char Csv_Guard_Mark = '\'';

// A first character that makes a spreadsheet run a cell as a formula
// whatever follows (a minus does unless the text is a plain negative number).
inline bool Is_Csv_Formula_Start(char ch)
{
    return ch == '=' || ch == '+' || ch == '@' || ch == '\t' || ch == '\r';
}

// Digits only, no leading zero, at most 15: the number columns' texts.
inline bool Is_Plain_Unsigned_Number(std::string_view text)
{
    if (text.empty() || text.size() > 15 || (text.front() == '0' && text.size() > 1))
        return false;
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Needs_Csv_Guard worked out by all its rules, for any text.
bool Needs_Csv_Guard_By_Rules(std::string_view text);

// True when the text must be exported as apostrophe + text. A text that
// itself begins with an apostrophe is guarded too, so that import, which
// takes one off, gives it back whole. Inline for the commonest cells: an
// empty one, a one-character flag ("Y", "N") and a plain number. Of one
// character only a formula start, a lone minus and the apostrophe are
// guarded: nothing else is a number a spreadsheet would rewrite, a date or
// a truth value.
inline bool Needs_Csv_Guard(std::string_view text)
{
    if (text.size() == 1) {
        const char ch = text.front();
        return Is_Csv_Formula_Start(ch) || ch == '-' || ch == Csv_Guard_Mark;
    }
    if (text.empty() || Is_Plain_Unsigned_Number(text))
        return false;
    return Needs_Csv_Guard_By_Rules(text);
}

// The field of an imported file without its guard (one leading apostrophe).
// Inline: import asks it of every field.
inline std::string_view Without_Csv_Guard(std::string_view field)
{
    if (!field.empty() && field.front() == Csv_Guard_Mark)
        field.remove_prefix(1);
    return field;
}
