// cs48210-report: the PDF writer of `cs48210 report`. cs48210 itself loads
// no Qt (it starts in a few milliseconds and runs where no Qt is wanted); for
// a PDF it hands its arguments to this small program beside it, which
// brings Qt's PDF writer on the offscreen platform, so no display is needed.
#include <QGuiApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "report/Report_Command.h"
#include "report/forms/Report_Pdf.h"
#include "ui/Qt_Text.h"

namespace {

// Qt's notes (a runtime folder it defaults, a font it substitutes) are not
// the user's business; what fails is reported by the report itself.
void Keep_Serious_Messages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "cs48210: " << message.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(Keep_Serious_Messages);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The report draws no window: it needs fonts, never a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QGuiApplication application(qt_argc, argv);
    Report_Args parsed;
    if (std::string error = Parse_Report_Args(args, parsed); !error.empty()) {
        std::cerr << "cs48210: " << error << "\n";
        return 2;
    }
    const std::filesystem::path program_dir = S(QCoreApplication::applicationDirPath());
    return Run_Report(parsed, program_dir, Report_Pdf, std::cerr);
}
