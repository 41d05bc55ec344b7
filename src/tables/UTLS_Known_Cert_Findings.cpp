// Hints, red row numbers and the Details box of the known-certificates grid.
#include "tables/UTLS_Known_Cert_Findings.h"

#include <QBrush>
#include <QPointer>
#include <ctime>

#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "tables/TLS_Known_Cert_Table.h"
#include "tls_check/Tls_Sources.h"
#include "tls_check/Tls_Texts.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

// Indexes into the language texts, for the menu entry and for the box shown when a row has no
// certificate.
constexpr int Text_Details = 2191;
constexpr int Text_No_Certificate = 2192;

// A hint keeps its line breaks and never reads a subject as markup.
QString Plain_Hint(const std::string& text)
{
    // The text is HTML-escaped before being wrapped, so characters such as < in a subject show as
    // typed. The pre white-space style keeps the line breaks.
    return "<p style='white-space:pre'>" + Q(text).toHtmlEscaped() + "</p>";
}

} // namespace

TLS_Known_Cert_Findings::TLS_Known_Cert_Findings(Shell_State& state, Message_Box& boxes, Grid_View* grid)
    : QObject(grid), state_(state), boxes_(boxes), grid_(grid)
{
    Grid_Model* model = grid->Model();
    // The model keeps the decoration callback. Through QPointer, a call made after this object is
    // destroyed returns an empty QVariant instead of touching freed memory.
    QPointer<TLS_Known_Cert_Findings> self(this);
    model->Set_Cell_Decoration([self](int column, int row, int role) -> QVariant {
        if (!self)
            return QVariant();
        // Only two things are decorated: the Certificate cell's hint and the red row number. Every
        // other cell and role gets an empty QVariant.
        if (role == Qt::ToolTipRole && column == TLS_Col_Certificate) {
            std::string text = self->Row_Text(row);
            return text.empty() ? QVariant() : QVariant(Plain_Hint(text));
        }
        if (role == Qt::ForegroundRole && column == TLS_Col_Number && self->Row_Marked(row))
            return QBrush(Qt::red);
        return QVariant();
    });
    // Any edit or reset of the model drops the cached inspection, so the next hint or colour query
    // rebuilds it from the current rows.
    auto forget = [this] { inspection_.reset(); };
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    // The caption is fetched by a lambda, so the menu entry follows the current language.
    grid->Add_Context_Entry({"Act_TLS_Details", 50, [this] { return Q(state_.Lang_Text[Text_Details]); },
                             [this](Grid_Cell cell) { Show_Details(cell.Row); }, nullptr});
}

void TLS_Known_Cert_Findings::Set_Server_Certificate(std::string text)
{
    server_certificate_ = std::move(text);
    // The inspection depends on the server certificate, so a new one invalidates the cache.
    inspection_.reset();
}

const Tls_Inspection& TLS_Known_Cert_Findings::Inspection() const
{
    // Built lazily and kept in a mutable member. Validity is judged against the time at which the
    // inspection was built.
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
    const Tls_Source source{Tls_Block::Known_Certificate, row};
    const Tls_Block_Info* info = Inspection().Block(source);
    // No block means the row holds no certificate. The empty text then gives no hint, and Details
    // shows the no-certificate message.
    if (!info)
        return {};
    const Text_Table& texts = state_.Lang_Text;
    std::string text = Tls_Block_Description(texts, *info);
    // Each finding is added as its own line under the description.
    for (const Tls_Finding& finding : Inspection().Findings_Of(source))
        text += "\n" + Tls_Finding_Line(texts, finding);
    return text;
}

bool TLS_Known_Cert_Findings::Row_Marked(int row) const
{
    for (const Tls_Finding& finding : Inspection().Findings_Of({Tls_Block::Known_Certificate, row}))
        if (finding.severity == Tls_Severity::Error)
            return true;
    return false;
}

void TLS_Known_Cert_Findings::Show_Details(int row) const
{
    std::string text = Row_Text(row);
    if (text.empty()) {
        boxes_.Information(state_.Lang_Text[Text_No_Certificate]);
        return;
    }
    const Tls_Source source{Tls_Block::Known_Certificate, row};
    // The box shows the block name, a blank line, then the same text as the hint.
    boxes_.Information(Tls_Block_Name(state_.Lang_Text, source) + "\n\n" + text);
}
