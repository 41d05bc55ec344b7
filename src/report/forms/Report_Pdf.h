// The report as a PDF through Qt's own PDF writer: selectable text with its
// fonts embedded, each section from a new page, the configuration's name at
// the top and "Page N of M" at the foot of every page, the map drawn as
// vectors at its natural size. Needs a QGuiApplication (the offscreen
// platform will do).
#pragma once
#include <string>

#include "platform/Outcome.h"
#include "report/Report_Command.h"
#include "report/Report_Document.h"

Outcome<std::string> Report_Pdf(const Report_Document& document, Report_Paper paper);
