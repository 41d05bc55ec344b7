// The table of language names and their locales.
#include "localisation/Language_Locale.h"

#include <algorithm>
#include <string_view>

namespace {

// A language file's name and the locale code it maps to, both pointing at constant text.
struct Language_Locale {
    std::string_view name;
    std::string_view locale;
};

// Names in the language itself and in English, UTF-8.
constexpr Language_Locale Known_Languages[] = {
    {"English", "en"},       {"Italiano", "it"},           {"Italian", "it"},
    {"Deutsch", "de"},       {"German", "de"},             {"Français", "fr"},
    {"Francais", "fr"},      {"French", "fr"},             {"Español", "es"},
    {"Espanol", "es"},       {"Spanish", "es"},            {"Português", "pt_BR"},
    {"Portugues", "pt_BR"},  {"Portuguese", "pt_BR"},      {"Nederlands", "nl"},
    {"Dutch", "nl"},         {"Polski", "pl"},             {"Polish", "pl"},
    {"Čeština", "cs"},       {"Cestina", "cs"},            {"Czech", "cs"},
    {"Slovenčina", "sk"},    {"Slovak", "sk"},             {"Magyar", "hu"},
    {"Hungarian", "hu"},     {"Dansk", "da"},              {"Danish", "da"},
    {"Suomi", "fi"},         {"Finnish", "fi"},            {"Türkçe", "tr"},
    {"Turkce", "tr"},        {"Turkish", "tr"},            {"Русский", "ru"},
    {"Russian", "ru"},       {"Українська", "uk"},         {"Ukrainian", "uk"},
    {"Български", "bg"},     {"Bulgarian", "bg"},          {"Hrvatski", "hr"},
    {"Croatian", "hr"},      {"Català", "ca"},             {"Catalan", "ca"},
    {"日本語", "ja"},        {"Japanese", "ja"},           {"한국어", "ko"},
    {"Korean", "ko"},        {"简体中文", "zh_CN"},        {"中文", "zh_CN"},
    {"Chinese", "zh_CN"},
};

// Bytes outside A to Z pass unchanged, and that includes every byte of a UTF-8 sequence.
char Lower_Ascii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Byte lengths are compared first, and only A to Z are folded. 'ITALIANO' matches 'Italiano', but
// the UTF-8 bytes of 'Čeština' must match exactly, which is why the table also lists 'Cestina'.
bool Same_Ignoring_Ascii_Case(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower_Ascii(x) == Lower_Ascii(y); });
}

} // namespace

// The table is scanned in order and the first match is returned. Several names share one locale,
// so 'Deutsch' and 'German' both give 'de'.
std::optional<std::string> Locale_Of_Language(const std::string& language_name)
{
    for (const Language_Locale& known : Known_Languages)
        if (Same_Ignoring_Ascii_Case(known.name, language_name))
            return std::string(known.locale);
    return std::nullopt;
}
