// Conversions between the core's UTF-8 strings and Qt's strings.
#pragma once
#include <QString>
#include <string>

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }
