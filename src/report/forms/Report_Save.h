// "Report…" of the main window: asks where to save the commissioning report
// of the active configuration (PDF or HTML, by the name's ending), writes
// it in the chosen language and opens it with the system's viewer.
#pragma once
#include <QString>
#include <filesystem>
#include <functional>

#include "platform/Outcome.h"

class QWidget;
class Message_Box;
class Url_Opener;
struct Shell_State;

// Writes the report of the active configuration to `file` (.pdf or .html).
Outcome<void> Write_Report_File(const Shell_State& state, const std::filesystem::path& file);

// Asks for the file (through `choose`, which returns an empty text when
// the user cancels), writes it and opens it; a failure is reported.
void Save_Report(const Shell_State& state, Message_Box& boxes, Url_Opener& urls,
                 const std::function<QString()>& choose);

// The file chooser of Save_Report: a save dialog over `parent` offering
// PDF and HTML, proposing CONF_NAME.pdf in the user's documents folder.
QString Choose_Report_File(QWidget* parent, const Shell_State& state);
