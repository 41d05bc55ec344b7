// Which locale a language file stands for, so that the platform's own texts
// (the Yes, No and OK of its standard boxes) can follow the chosen language.
// A language file is known only by its name ("Italiano", "Deutsch"): the
// name, in its own language or in English, is looked up in a fixed table.
#pragma once
#include <optional>
#include <string>

// The locale code ("it", "de", "pt_BR") for a language file's name, compared
// without regard to the case of A to Z; none for a name the table lacks.
std::optional<std::string> Locale_Of_Language(const std::string& language_name);
