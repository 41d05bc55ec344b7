// The regional decimal separator read from the numeric locale named in the
// environment, and the float reading built on std::from_chars so that neither
// depends on the C locale that the process happens to run under (the GUI
// library sets it from the environment at start-up).
#include "table_kit/Number_Helpers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <langinfo.h>
#include <string>

namespace {

// The locale that governs numbers, by the POSIX order of precedence; empty
// variables count as unset.
const char* Numeric_Locale_Name()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

bool Is_Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim_Blanks(std::string_view text)
{
    while (!text.empty() && Is_Blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Is_Blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only digits, decimal marks, exponent letters and signs may appear, so that
// the words "inf" and "nan" and hexadecimal forms never read as numbers.
bool Has_Only_Number_Characters(std::string_view text)
{
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (!digit && c != '.' && c != ',' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return false;
    }
    return true;
}

// Every ',' and '.' becomes the separator, and the number is read with the
// separator as its decimal mark; for std::from_chars that mark is '.', so
// both steps together turn every mark into '.'.
std::string With_Point_As_Mark(std::string_view text)
{
    std::string mapped(text);
    for (char& c : mapped)
        if (c == ',' || c == '.')
            c = '.';
    return mapped;
}

bool Read_Decimal(std::string_view text, float& value)
{
    text = Trim_Blanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    if (text.empty() || !Has_Only_Number_Characters(text))
        return false;
    std::string mapped = With_Point_As_Mark(text);
    double number = 0.0;
    const char* end = mapped.data() + mapped.size();
    auto [stop, error] = std::from_chars(mapped.data(), end, number, std::chars_format::general);
    if (error != std::errc() || stop != end)
        return false;
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(number);
    return true;
}

} // namespace

char Decimal_Separator_From_Setting(std::string_view setting)
{
    if (!setting.empty() && (setting.front() == ',' || setting.front() == '.'))
        return setting.front();
    return ',';
}

char Decimal_Separator_Of_Locale(const char* locale_name)
{
    locale_t numeric = ::newlocale(LC_NUMERIC_MASK, locale_name, static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr))
        return ',';
    const char* point = ::nl_langinfo_l(RADIXCHAR, numeric);
    char separator = Decimal_Separator_From_Setting(point != nullptr ? point : "");
    ::freelocale(numeric);
    return separator;
}

char Get_Decimal_Separator()
{
    return Decimal_Separator_Of_Locale(Numeric_Locale_Name());
}

bool Check_Float(std::string_view text, char separator, float& value)
{
    // The separator only names the mark that both ',' and '.' are turned
    // into; the reading itself accepts either, whatever the separator.
    (void)separator;
    float number = 1.0f;
    if (!Read_Decimal(text, number)) {
        value = 1.0f;
        return false;
    }
    value = number;
    return true;
}
