// Qt's own texts (the Yes, No, OK and Cancel of the standard message boxes,
// the context menus of edit fields) in the chosen language: the translations
// that the system's Qt installs for its locales, loaded when the language
// file's name stands for one of them.
#pragma once
#include <string>

class QTranslator;

// Takes `translator` out of the application, loads into it Qt's translation
// for the language named `language_name` and installs it again. A language
// without a locale, or one Qt has no translation for, leaves Qt's English.
// True when a translation was installed.
bool Follow_Language_With_Qt(QTranslator& translator, const std::string& language_name);
