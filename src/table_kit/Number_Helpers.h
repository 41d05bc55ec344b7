// The two number helpers that the table dialogs and the image compiler share:
// the decimal separator of the user's regional settings, and the tolerant
// text-to-float conversion that accepts either ',' or '.' as the decimal mark,
// so that a factor typed on one machine reads the same on any other.
#pragma once
#include <string_view>

// The decimal separator of the user's numeric locale, taken from the
// environment (LC_ALL, else LC_NUMERIC, else LANG; none set: the "C" locale).
// Returns ',' or '.'; any other separator, or a locale that cannot be loaded,
// gives ','. Never fails, and never changes the process's locale.
char Get_Decimal_Separator();

// The separator that a regional setting stands for: its first character when
// that is ',' or '.', else ',' (also for an empty setting).
char Decimal_Separator_From_Setting(std::string_view setting);

// The decimal point of the named locale (for example "de_DE.UTF-8"), through
// Decimal_Separator_From_Setting; ',' when the locale cannot be loaded.
char Decimal_Separator_Of_Locale(const char* locale_name);

// Reads `text` as a decimal floating-point number whose decimal mark may be
// ',' or '.': every ',' and '.' is first turned into `separator` (',' or '.';
// any other character counts as ','), so a text with a thousands separator
// ends up with two marks and fails. Blanks around the number, a sign and an
// exponent are accepted; "inf", "nan", hexadecimal and values beyond the
// 32-bit float range are not. The result does not depend on the process's C
// locale. On success stores the value and returns true; otherwise stores 1.0
// and returns false. Never throws.
bool Check_Float(std::string_view text, char separator, float& value);
