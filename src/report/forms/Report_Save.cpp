// Saving the report from the main window (see Report_Save.h).
#include "report/forms/Report_Save.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

#include "localisation/Language_Locale.h"
#include "localisation/Text_Fill.h"
#include "images/Last_Update.h"
#include "platform/Atomic_File.h"
#include "platform/Message_Box.h"
#include "platform/Url_Opener.h"
#include "report/Report_Build.h"
#include "report/Report_Command.h"
#include "report/Report_Html.h"
#include "report/Report_Texts.h"
#include "report/forms/Report_Pdf.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

// Builds the report for the active configuration and writes it in one step. HTML is chosen by
// Is_Html_Output on the file name. Any other name gets a PDF, always on A4.
Outcome<void> Write_Report_File(const Shell_State& state, const std::filesystem::path& file)
{
    const Text_Table& texts = state.Lang_Text;
    Report_Request request;
    request.conf_dir = state.Configuration.Dir;
    request.made_on = Update_Time_Now();
    // A language with no known locale falls back to "en".
    request.language_code = Locale_Of_Language(state.Settings.Language_Name).value_or("en");
    // The last probe's lines are included only when that probe was made in this configuration's
    // folder. A probe of another configuration is never reported here.
    if (state.Last_Probe.Conf_Dir == state.Configuration.Dir)
        request.probe_lines = state.Last_Probe.Lines;
    Report_Build_Result built = Build_Report(request, texts);
    // Only the first problem is returned, and nothing is written when there is any.
    if (!built.problems.empty())
        return Error{built.problems.front()};
    std::string bytes;
    if (Is_Html_Output(file)) {
        bytes = Report_Html(built.document);
    } else {
        Outcome<std::string> pdf = Report_Pdf(built.document, Report_Paper::A4);
        if (!pdf)
            return pdf.error();
        bytes = std::move(*pdf);
    }
    // The failure reason is prefixed with the file's path, so the message shown to the user names
    // the file.
    if (Write_Result written = Write_File_Atomic(file, bytes); !written)
        return Error{file.string() + ": " + written.reason};
    return {};
}

void Save_Report(const Shell_State& state, Message_Box& boxes, Url_Opener& urls,
                 const std::function<QString()>& choose)
{
    const QString chosen = choose();
    if (chosen.isEmpty())
        return;
    std::filesystem::path file = S(chosen);
    // The comparison is exact. For example, a chosen name "report" becomes "report.pdf".
    if (!Is_Html_Output(file) && file.extension() != ".pdf")
        file += ".pdf";
    if (Outcome<void> written = Write_Report_File(state, file); !written) {
        boxes.Error(Fill_Text(state.Lang_Text[Report_Text::Not_Written], {written.error().message}));
        return;
    }
    // The viewer is opened only after a successful write, through a file URL built from the final
    // path, which includes any added ".pdf".
    urls.Open_Url(S(QUrl::fromLocalFile(Q(file.string())).toString()));
}

QString Choose_Report_File(QWidget* parent, const Shell_State& state)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposed name is the configuration folder's own name with ".pdf".
    const QString proposed = folder + "/" + Q(state.Configuration.Dir.filename().string()) + ".pdf";
    return QFileDialog::getSaveFileName(parent, Q(state.Lang_Text[Report_Text::Save_Caption]), proposed,
                                        QStringLiteral("PDF (*.pdf);;HTML (*.html)"));
}
