// Hints, marked row numbers, their legend and the Details window of the
// known-certificates grid.
#include "tables/forms/TLS_Known_Cert_Findings.h"

#include <QBrush>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>

#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "tables/Tables_Texts.h"
#include "tables/TLS_Known_Cert_Table.h"
#include "tls_check/Tls_Sources.h"
#include "tls_check/Tls_Texts.h"
#include "ui/Form_Style.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

// Starting size of the Details window, used once in Show_Details before it is shown.
constexpr int Details_Width = 560;
constexpr int Details_Height = 360;

// A hint keeps its line breaks and never reads a subject as markup.
QString Plain_Hint(const std::string& text)
{
    // The text is HTML-escaped, so a subject holding "<" or "&" shows as typed, and
    // white-space:pre keeps the "\n" joins that Row_Text puts between lines as line breaks in the
    // rich-text hint.
    return "<p style='white-space:pre'>" + Q(text).toHtmlEscaped() + "</p>";
}

QString Legend_Entry(Tls_Severity severity, const std::string& name)
{
    // A bold square and the severity's name in the same colour as the row numbers that Row_Mark
    // marks with it, so each legend entry matches its marks.
    return QStringLiteral("<b style='color:%1'>\u25A0 %2</b>")
        .arg(TLS_Known_Cert_Findings::Mark_Colour(severity).name(), Q(name).toHtmlEscaped());
}

} // namespace

TLS_Known_Cert_Findings::TLS_Known_Cert_Findings(Shell_State& state, Message_Box& boxes, Grid_View* grid)
    : QObject(grid), state_(state), boxes_(boxes), grid_(grid)
{
    Grid_Model* model = grid->Model();
    // The model keeps this decoration and may call it after this object is gone; through the guard
    // it then gives no data instead of reaching a deleted object.
    QPointer<TLS_Known_Cert_Findings> self(this);
    model->Set_Cell_Decoration([self](int column, int row, int role) -> QVariant {
        if (!self)
            return QVariant();
        if (role == Qt::ToolTipRole && column == TLS_Col_Certificate) {
            std::string text = self->Row_Text(row);
            return text.empty() ? QVariant() : QVariant(Plain_Hint(text));
        }
        // Only the number column is marked: both its colour and its bold font come from the row's
        // worst finding, and a row with no finding keeps the grid's default look.
        if ((role == Qt::ForegroundRole || role == Qt::FontRole) && column == TLS_Col_Number)
            if (std::optional<Tls_Severity> mark = self->Row_Mark(row)) {
                if (role == Qt::ForegroundRole)
                    return QBrush(Mark_Colour(*mark));
                QFont bold = self->grid_->font();
                bold.setBold(true);
                return bold;
            }
        return QVariant();
    });
    // Any edit or reload of the grid drops the cached inspection, so the next hint or mark runs
    // Inspect_Tls again on the rows as they are now.
    auto forget = [this] { inspection_.reset(); };
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    // The caption is read each time the menu is built, so it follows a change of language; the
    // action opens the clicked row's details.
    grid->Add_Context_Entry({"Act_TLS_Details", 50, [this] { return Q(state_.Lang_Text[Tables_Text::Known_Details]); },
                             [this](Grid_Cell cell) { Show_Details(cell.Row); }, nullptr});
    // Parented to the grid's parent but not laid out here; the dialog places it through Legend().
    legend_ = new QLabel(grid->parentWidget());
    legend_->setObjectName("L_Cert_Legend");
    legend_->setTextFormat(Qt::RichText);
    legend_->setContentsMargins(4, 2, 4, 2);
    Set_Lang();
}

void TLS_Known_Cert_Findings::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    legend_->setText(Q(texts[Tables_Text::Known_Legend]).toHtmlEscaped() + "&nbsp;&nbsp;"
                     + Legend_Entry(Tls_Severity::Error, Tls_Severity_Name(texts, Tls_Severity::Error))
                     + "&nbsp;&nbsp;"
                     + Legend_Entry(Tls_Severity::Warning, Tls_Severity_Name(texts, Tls_Severity::Warning)));
}

QColor TLS_Known_Cert_Findings::Mark_Colour(Tls_Severity severity)
{
    // Red for errors as before; a dark orange that reads on the light cells.
    return severity == Tls_Severity::Error ? QColor(Qt::red) : QColor(224, 112, 0);
}

void TLS_Known_Cert_Findings::Set_Server_Certificate(std::string text)
{
    server_certificate_ = std::move(text);
    // The server certificate decides which rows get Same_As_Server, so the cached inspection must
    // be made again.
    inspection_.reset();
}

const Tls_Inspection& TLS_Known_Cert_Findings::Inspection() const
{
    // Made on first demand and kept until a grid change or a new server certificate, so expiry is
    // judged at the time of that inspection, not at each hint.
    if (!inspection_) {
        Tls_Inputs inputs;
        inputs.server_certificate = server_certificate_;
        inputs.known = Rows_Holding_Certificates(grid_->Grid());
        inspection_ = Inspect_Tls(inputs, std::time(nullptr));
    }
    return *inspection_;
}

std::string TLS_Known_Cert_Findings::Row_Text(int row) const
{
    // A row with no block in the inspection yields empty text, which Show_Details answers with an
    // information box.
    const Tls_Source source{Tls_Block::Known_Certificate, row};
    const Tls_Block_Info* info = Inspection().Block(source);
    if (!info)
        return {};
    const Text_Table& texts = state_.Lang_Text;
    std::string text = Tls_Block_Description(texts, *info);
    // Each finding of the row follows the description on a line of its own.
    for (const Tls_Finding& finding : Inspection().Findings_Of(source))
        text += "\n" + Tls_Finding_Line(texts, finding);
    return text;
}

bool TLS_Known_Cert_Findings::Row_Marked(int row) const
{
    // A row with warnings only is not marked here.
    return Row_Mark(row) == Tls_Severity::Error;
}

std::optional<Tls_Severity> TLS_Known_Cert_Findings::Row_Mark(int row) const
{
    std::optional<Tls_Severity> mark;
    // The first finding sets the mark and only an error replaces it, so the result is the worst
    // severity: warning, error, warning gives Error.
    for (const Tls_Finding& finding : Inspection().Findings_Of({Tls_Block::Known_Certificate, row}))
        if (!mark || finding.severity == Tls_Severity::Error)
            mark = finding.severity;
    return mark;
}

QWidget* TLS_Known_Cert_Findings::Show_Details(int row) const
{
    const Text_Table& texts = state_.Lang_Text;
    std::string text = Row_Text(row);
    if (text.empty()) {
        boxes_.Information(texts[Tables_Text::Known_No_Certificate]);
        return nullptr;
    }
    const Tls_Source source{Tls_Block::Known_Certificate, row};
    std::string title = Tls_Block_Name(texts, source);
    // The subject is added only when the row's certificate was read and has one.
    if (const Tls_Block_Info* info = Inspection().Block(source); info && !info->cert.subject.empty())
        title += " \u2014 " + info->cert.subject;

    // A non-modal window owned by the dialog's top window that deletes itself on close; the
    // returned pointer is valid only until then.
    auto* window = new QDialog(grid_->window());
    window->setObjectName("FTLS_Cert_Details");
    window->setAttribute(Qt::WA_DeleteOnClose);
    Apply_Form_Style(window);
    QString caption = Q(title);   // the block's name begins a sentence here
    caption[0] = caption[0].toUpper();
    window->setWindowTitle(caption);
    auto* lines = new QPlainTextEdit(Q(text), window);
    lines->setObjectName("M_Details");
    lines->setReadOnly(true);
    auto* close = new QPushButton(Q(texts[Tables_Text::Known_Close]), window);
    close->setObjectName("Btn_Close");
    // Closing through the button also deletes the window, through WA_DeleteOnClose.
    connect(close, &QPushButton::clicked, window, &QDialog::close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(lines);
    layout->addWidget(close, 0, Qt::AlignRight);
    window->resize(Details_Width, Details_Height);
    window->show();
    return window;
}
