// Conversions between the core's UTF-8 strings and Qt's strings.
#pragma once
#include <QString>
#include <string>

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

// A hint (tooltip) that shows `text` exactly as it stands: Qt takes a hint
// that looks like markup as markup, so the text goes in escaped.
inline QString Plain_Tip(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + "</p>";
}
