// When a text needs the apostrophe guard: formula starts, and the forms a
// spreadsheet reads as numbers, dates, times or truth values.
#include "exchange/Csv_Guard.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

bool Is_Digit(char ch)
{
    return ch >= '0' && ch <= '9';
}

char Lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool Equal_No_Case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool Is_Plain_Whole_Number(std::string_view text);

// "=", "+", "@", a tab or CR, their full-width forms, or "-" unless the text
// is a plain negative number ("-2+3" is a formula): the starts spreadsheets
// take for a formula.
bool Starts_Formula(std::string_view text)
{
    static constexpr std::array<std::string_view, 4> Full_Width = {"\xEF\xBC\x9D", "\xEF\xBC\x8B", "\xEF\xBC\x8D",
                                                                  "\xEF\xBC\xA0"};
    const char first = text.front();
    if (Is_Csv_Formula_Start(first))
        return true;
    if (first == '-')
        return !Is_Plain_Whole_Number(text);
    if (first != Full_Width[0][0])
        return false;
    for (std::string_view mark : Full_Width)
        if (text.substr(0, mark.size()) == mark)
            return true;
    return false;
}

// An optional minus, then digits without a leading zero (or a lone 0), at
// most 15 of them: what a spreadsheet reads as a number and writes back the same.
bool Is_Plain_Whole_Number(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return Is_Plain_Unsigned_Number(text);
}

std::size_t Skip_Digits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && Is_Digit(text[pos]))
        ++pos;
    return pos;
}

// Digits with ',' or '.' marks as a spreadsheet reads them in some locale:
// marks before the last one are thousands marks of one kind, each followed by
// exactly three digits; the last mark is a decimal mark, or one more
// thousands mark of the same kind. "192.168.1.10" is none of these.
bool Is_Mantissa(std::string_view text)
{
    std::size_t pos = Skip_Digits(text, 0);
    bool digits = pos > 0;
    char thousands = 0;
    while (pos < text.size() && (text[pos] == ',' || text[pos] == '.')) {
        const char mark = text[pos];
        const std::size_t end = Skip_Digits(text, pos + 1);
        const std::size_t group = end - pos - 1;
        digits = digits || group > 0;
        const bool last = end == text.size() || (text[end] != ',' && text[end] != '.');
        if (!last || mark == thousands) {
            if (group != 3 || (thousands != 0 && mark != thousands))
                return false;
            thousands = mark;
        }
        pos = end;
    }
    return digits && pos == text.size();
}

// A number in any dress: brackets (a negative amount), a sign, a currency
// sign, the mantissa, an exponent, a percent sign.
bool Is_Number_Like(std::string_view text)
{
    if (text.empty())
        return false;
    switch (text.front()) {
    case '+': case '-': case '(': case '.': case ',': case '$': case '\xE2': case '\xC2':
        break;
    default:
        if (!Is_Digit(text.front()))
            return false;
    }
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = text.substr(1, text.size() - 2);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    static constexpr std::array<std::string_view, 3> Currencies = {"$", "\xE2\x82\xAC", "\xC2\xA3"};
    const bool currency_start = !text.empty() && (text.front() == '$' || text.front() == '\xE2' || text.front() == '\xC2');
    for (std::string_view currency : Currencies)
        if (currency_start && text.substr(0, currency.size()) == currency)
            text.remove_prefix(currency.size());
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    const auto e = std::find_if(text.begin(), text.end(), [](char ch) { return ch == 'e' || ch == 'E'; });
    if (e != text.end()) {
        const auto exponent = static_cast<std::size_t>(e - text.begin());
        std::string_view power = text.substr(exponent + 1);
        if (!power.empty() && (power.front() == '+' || power.front() == '-'))
            power.remove_prefix(1);
        if (power.empty() || Skip_Digits(power, 0) != power.size())
            return false;
        text = text.substr(0, exponent);
    }
    return Is_Mantissa(text);
}

// The start of a month's name in English, Italian or German.
bool Is_Month(std::string_view part)
{
    static constexpr std::array<std::string_view, 22> Months = {
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec",
        "gen", "mag", "giu", "lug", "ago", "set", "ott", "dic", "mai", "okt"};
    if (part.size() < 3)
        return false;
    if (Equal_No_Case(part.substr(0, 3), "dez") || Equal_No_Case(part.substr(0, 3), "mrz")
        || Equal_No_Case(part.substr(0, 4), "m\xC3\xA4r") || Equal_No_Case(part.substr(0, 4), "M\xC3\x84R"))
        return true;
    for (std::string_view month : Months)
        if (Equal_No_Case(part.substr(0, 3), month))
            return true;
    return false;
}

bool Is_Date_Part(std::string_view part)
{
    if (part.empty())
        return false;
    if (Skip_Digits(part, 0) == part.size())
        return part.size() <= 4;
    return Is_Month(part) && part.find_first_of("0123456789") == std::string_view::npos;
}

// Numbers or month names joined by "/", "-", ".", ":" or blanks: a date or a
// time ("1/2", "5-Jan", "1.2.", "12:30", "2024-01-05 08:00"). Four or more
// parts are a date only with a time in them, so an address is not one.
bool Is_Date_Like(std::string_view text)
{
    int parts = 0;
    bool digit = false, clock = false;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
        const bool end = pos == text.size();
        const char ch = end ? '\0' : text[pos];
        if (!end && ch != '/' && ch != '-' && ch != '.' && ch != ':' && ch != ' ')
            continue;
        const std::string_view part = text.substr(start, pos - start);
        // "1.2." ends with its separator: no empty part after it counts.
        if (!(end && part.empty() && parts > 1)) {
            if (!Is_Date_Part(part))
                return false;
            digit = digit || Is_Digit(part.front());
            ++parts;
        }
        clock = clock || ch == ':' || ch == ' ';
        start = pos + 1;
    }
    return digit && parts >= 2 && (parts <= 3 || clock) && parts <= 7;
}

// "true", "false", "wahr", "falsch", "vero", "falso" in any letter case:
// four to six letters, the first t, f, w or v.
bool Is_Truth_Value(std::string_view text)
{
    static constexpr std::array<std::string_view, 6> Words = {"true", "false", "wahr", "falsch", "vero", "falso"};
    if (text.size() < 4 || text.size() > 6)
        return false;
    const char first = Lower(text.front());
    if (first != 't' && first != 'f' && first != 'w' && first != 'v')
        return false;
    for (std::string_view word : Words)
        if (Equal_No_Case(text, word))
            return true;
    return false;
}

// What a spreadsheet would not give back as the same text. Numbers, dates
// and times all hold a digit, so most texts are settled by one look at them.
// Digit groups joined by at least three dots, the last a digit: an IPv4
// address, the commonest text of its kind in these tables. Such a text has
// four parts or more and no time in it, so it is no date; read as a number,
// every dot is a thousands mark (the only reading with more than one dot)
// and must be followed by exactly three digits. Empty: not of this shape.
std::optional<bool> Dotted_Would_Change(std::string_view text)
{
    int dots = 0;
    bool groups_of_three = true;
    std::size_t group = 0;
    for (char ch : text) {
        if (ch == '.') {
            groups_of_three = groups_of_three && (dots == 0 || group == 3);
            ++dots;
            group = 0;
        } else if (Is_Digit(ch)) {
            ++group;
        } else {
            return std::nullopt;
        }
    }
    if (dots < 3 || group == 0)
        return std::nullopt;
    return groups_of_three && group == 3;
}

bool Spreadsheet_Would_Change(std::string_view text)
{
    if (Is_Truth_Value(text))
        return true;
    if (const std::optional<bool> dotted = Dotted_Would_Change(text))
        return *dotted;
    if (std::none_of(text.begin(), text.end(), Is_Digit))
        return false;
    if (Is_Date_Like(text))
        return true;
    return Is_Number_Like(text) && !Is_Plain_Whole_Number(text);
}

bool Is_Blank_Char(char ch)
{
    return ch == ' ' || ch == '\t';
}

// A text that begins with a letter is a truth value or a date with the
// month first, or nothing a spreadsheet changes: the common case, settled
// by its first letter mostly.
bool Letter_Start_Is_Safe(std::string_view text)
{
    switch (Lower(text.front())) {
    case 'b': case 'c': case 'e': case 'h': case 'i': case 'k': case 'p': case 'q': case 'r': case 'u': case 'x':
    case 'y': case 'z':
        return true;   // no month and no truth value begins with it
    case 't': case 'v': case 'w':
        return !Is_Truth_Value(text);
    case 'f':
        return !Is_Truth_Value(text) && !Is_Month(text.substr(0, 4));
    case 'a': case 'd': case 'g': case 'j': case 'l': case 'm': case 'n': case 'o': case 's':
        return !Is_Month(text.substr(0, 4));
    default:
        return false;   // no letter
    }
}

// The characters a spreadsheet may split a line at: the separators in use
// somewhere (',', ';', tab) and the line breaks.
bool Is_Split_Character(char ch)
{
    return ch == ',' || ch == ';' || ch == '\t' || ch == '\r' || ch == '\n';
}

// The first split character at or after `from`, or npos. A loop of its own
// rather than find_first_of with the five characters, which searches the set
// (memchr) once per character of the text: perf found half the export's
// time there, and bench_Table_Csv_Bench (import and export against parsing
// the table's XML) went from 3.55 to 2.55 with this loop.
std::size_t Find_Split(std::string_view text, std::size_t from)
{
    const auto split = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), Is_Split_Character);
    return split == text.end() ? std::string_view::npos : static_cast<std::size_t>(split - text.begin());
}

// A piece after a split character that begins like a formula (blanks before
// it left out): a spreadsheet that splits there, whatever the file's own
// separator, would run it as a cell of its own.
bool Formula_After_Split(std::string_view text)
{
    for (std::size_t split = Find_Split(text, 0); split != std::string_view::npos;) {
        const std::size_t start = text.find_first_not_of(' ', split + 1);
        if (start == std::string_view::npos)
            return false;
        const std::size_t next = Find_Split(text, start);
        const std::string_view piece = text.substr(start, next == std::string_view::npos ? next : next - start);
        if (!piece.empty() && Starts_Formula(piece))
            return true;
        split = next;
    }
    return false;
}

// What the text as a whole is to a spreadsheet: a formula, something it
// would change, or an apostrophe import would take off.
bool Whole_Text_Needs_Guard(std::string_view text)
{
    if (Is_Digit(text.front()) ? Is_Plain_Unsigned_Number(text) : Letter_Start_Is_Safe(text))
        return false;
    if (text.front() == Csv_Guard_Mark || Starts_Formula(text))
        return true;
    if (Is_Plain_Whole_Number(text))
        return false;
    if (Is_Blank_Char(text.front()) || Is_Blank_Char(text.back())) {
        // A spreadsheet drops the blanks around what it reads as a number.
        std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            return false;
        std::string_view core = text.substr(first, text.find_last_not_of(" \t") - first + 1);
        return Spreadsheet_Would_Change(core) || Is_Plain_Whole_Number(core);
    }
    return Spreadsheet_Would_Change(text);
}

} // namespace

// The whole text first, which is mostly settled by its first characters;
// only then the search of every character for a split.
bool Needs_Csv_Guard_By_Rules(std::string_view text)
{
    if (text.empty())
        return false;
    return Whole_Text_Needs_Guard(text) || Formula_After_Split(text);
}
