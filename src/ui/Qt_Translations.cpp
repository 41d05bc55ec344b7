// Loading Qt's translations from the folder the system's Qt reports.
#include "ui/Qt_Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "localisation/Language_Locale.h"
#include "ui/Qt_Text.h"

bool Follow_Language_With_Qt(QTranslator& translator, const std::string& language_name)
{
    // The translator comes out first, so a language without a locale or a translation file leaves
    // no earlier language's Qt texts installed.
    QCoreApplication::removeTranslator(&translator);
    std::optional<std::string> locale = Locale_Of_Language(language_name);
    if (!locale)
        return false;
    // The file searched for is qtbase_ followed by the locale, in the translations folder of Qt
    // itself.
    if (!translator.load(QStringLiteral("qtbase_") + Q(*locale), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}
