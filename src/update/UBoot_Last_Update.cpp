// The update dialog's memory of the last successful update: after the
// updater ends well with the configuration among what it wrote, the images it
// was handed are kept beside "bin"; when the dialog opens and such a copy
// exists, one line says how many fields of the device's images changed since,
// and "Show" lists them. Nothing of the update's own flow depends on it.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "images/Bank_Reader.h"
#include "localisation/Text_Fill.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "ui/Form_Style.h"
#include "ui/Qt_Text.h"
#include "update/Ethernet_Update_Job.h"
#include "update/UBoot.h"
#include "update/Update_Messages.h"

namespace {

constexpr int Changes_Text = 2250;          // "%1 changes since the update of %2 to %3"
constexpr int One_Change_Text = 2251;       // "1 change since the update of %1 to %2"
constexpr int No_Changes_Text = 2252;       // "No changes since the update of %1 to %2"
constexpr int Show_Text = 2253;             // "Show"
constexpr int List_Caption_Text = 2254;     // "Changes since the update of %1 to %2"
constexpr int Close_Text = 2255;            // "Close"
constexpr int Not_Comparable_Text = 2256;   // "Cannot compare with the update of %1 to %2"
constexpr int Line_Hint_Text = 2258;        // hint of the line

} // namespace

void TFBoot::Create_Last_Update_Line()
{
    L_Last_Update = Place(new QLabel(P_IP_Address), "L_Last_Update", 232, 2, 209, 45);
    L_Last_Update->setWordWrap(true);
    L_Last_Update->setTextFormat(Qt::RichText);
    L_Last_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    L_Last_Update->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    L_Last_Update->hide();
    connect(L_Last_Update, &QLabel::linkActivated, this, [this] { Show_Update_Changes(); });
}

void TFBoot::Load_Changes_Since_Update()
{
    changes_since_update_ = Changes_Since_Update{};
    if (Configuration_Active(state_.Configuration))
        changes_since_update_ = Changes_Since_Last_Update(state_.Configuration.Dir);
    Show_Last_Update_Line();
}

void TFBoot::Show_Last_Update_Line()
{
    if (!L_Last_Update)
        return;
    const Changes_Since_Update& since = changes_since_update_;
    if (since.state == Changes_Since_Update::State::None) {
        L_Last_Update->hide();
        return;
    }
    const Text_Table& texts = state_.Lang_Text;
    const std::string& date = since.update.Time;
    const std::string& address = since.update.Device_Address;
    const std::size_t count = since.changes.size();
    std::string line;
    if (since.state == Changes_Since_Update::State::Not_Comparable)
        line = Fill_Text(texts[Not_Comparable_Text], {date, address});
    else if (count == 0)
        line = Fill_Text(texts[No_Changes_Text], {date, address});
    else if (count == 1)
        line = Fill_Text(texts[One_Change_Text], {date, address});
    else
        line = Fill_Text(texts[Changes_Text], {std::to_string(count), date, address});
    QString html = Q(line).toHtmlEscaped();
    if (since.state == Changes_Since_Update::State::Not_Comparable || count > 0)
        html += QStringLiteral(" \u2014 <a href=\"show\">%1</a>").arg(Q(texts[Show_Text]).toHtmlEscaped());
    L_Last_Update->setText(html);
    L_Last_Update->setToolTip(Q(texts[Line_Hint_Text]));
    L_Last_Update->show();
}

void TFBoot::Show_Update_Changes()
{
    const Text_Table& texts = state_.Lang_Text;
    const Changes_Since_Update& since = changes_since_update_;
    QDialog list(this);
    list.setObjectName("FLast_Update_Changes");
    Apply_Form_Style(&list);
    list.setWindowTitle(Q(Fill_Text(texts[List_Caption_Text], {since.update.Time, since.update.Device_Address})));
    auto* lines = new QPlainTextEdit(&list);
    lines->setObjectName("M_Changes");
    lines->setReadOnly(true);
    lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    std::string text = since.reason;
    for (const Image_Change& change : since.changes)
        text += change.Line() + "\n";
    lines->setPlainText(Q(text));
    auto* close = new QPushButton(Q(texts[Close_Text]), &list);
    close->setObjectName("Btn_Close");
    connect(close, &QPushButton::clicked, &list, &QDialog::accept);
    auto* layout = new QVBoxLayout(&list);
    layout->addWidget(lines);
    layout->addWidget(close, 0, Qt::AlignRight);
    list.resize(640, 360);
    list.exec();
}

// The bank files as they lie in "bin" when the updater is started: what it is
// handed. Empty without an active configuration (nothing is kept then).
Bank_Images TFBoot::Images_Handed_To_Updater() const
{
    if (!Configuration_Active(state_.Configuration))
        return Bank_Images{};
    return ::Images_Handed_To_Updater(state_.Configuration.Dir);
}

void TFBoot::Keep_Updated_Images(const Bank_Images& handed, int exit_code)
{
    Update_Option option = Update_Option::Firmware_And_Configuration;
    Update_Option_From_Index(CB_Update_Options->currentIndex(), option);
    const Kept_Update kept = Keep_Update_After_Run(state_.Configuration.Dir, handed, Writes_Configuration(option),
                                                   exit_code, {Typed_Address(), Update_Time_Now()});
    if (!kept.written)
        boxes_.Warning(Fill_Text(state_.Lang_Text[Last_Update_Not_Kept_Text], {kept.written.reason}));
    if (kept.kept || !kept.written)
        Load_Changes_Since_Update();
}
