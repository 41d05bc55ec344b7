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
#include "update/Update_Texts.h"
#include "localisation/Text_Fill.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "ui/Form_Style.h"
#include "ui/Qt_Text.h"
#include "update/Ethernet_Update_Job.h"
#include "update/forms/Update_Dialog.h"
#include "update/Update_Messages.h"

namespace {


} // namespace

void Update_Dialog::Create_Last_Update_Line()
{
    L_Last_Update = Place(new QLabel(P_IP_Address), "L_Last_Update", 232, 2, 209, 45);
    L_Last_Update->setWordWrap(true);
    L_Last_Update->setTextFormat(Qt::RichText);
    L_Last_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    L_Last_Update->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    L_Last_Update->hide();
    connect(L_Last_Update, &QLabel::linkActivated, this, [this] { Show_Update_Changes(); });
}

void Update_Dialog::Load_Changes_Since_Update()
{
    changes_since_update_ = Changes_Since_Update{};
    if (Configuration_Active(state_.Configuration))
        changes_since_update_ = Changes_Since_Last_Update(state_.Configuration.Dir);
    Show_Last_Update_Line();
}

void Update_Dialog::Show_Last_Update_Line()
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
        line = Fill_Text(texts[Update_Text::Last_Not_Comparable], {date, address});
    else if (count == 0)
        line = Fill_Text(texts[Update_Text::Last_No_Changes], {date, address});
    else if (count == 1)
        line = Fill_Text(texts[Update_Text::Last_One_Change], {date, address});
    else
        line = Fill_Text(texts[Update_Text::Last_Changes], {std::to_string(count), date, address});
    QString html = Q(line).toHtmlEscaped();
    if (since.state == Changes_Since_Update::State::Not_Comparable || count > 0)
        html += QStringLiteral(" \u2014 <a href=\"show\">%1</a>").arg(Q(texts[Update_Text::Last_Show]).toHtmlEscaped());
    L_Last_Update->setText(html);
    L_Last_Update->setToolTip(Q(texts[Update_Text::Last_Line_Hint]));
    L_Last_Update->show();
}

void Update_Dialog::Show_Update_Changes()
{
    const Text_Table& texts = state_.Lang_Text;
    const Changes_Since_Update& since = changes_since_update_;
    QDialog list(this);
    list.setObjectName("FLast_Update_Changes");
    Apply_Form_Style(&list);
    list.setWindowTitle(Q(Fill_Text(texts[Update_Text::Last_List_Caption], {since.update.Time, since.update.Device_Address})));
    auto* lines = new QPlainTextEdit(&list);
    lines->setObjectName("M_Changes");
    lines->setReadOnly(true);
    lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    std::string text = since.reason;
    for (const Image_Change& change : since.changes)
        text += change.Line() + "\n";
    lines->setPlainText(Q(text));
    auto* close = new QPushButton(Q(texts[Update_Text::Last_Close]), &list);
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
Bank_Images Update_Dialog::Images_Handed_To_Updater() const
{
    if (!Configuration_Active(state_.Configuration))
        return Bank_Images{};
    return ::Images_Handed_To_Updater(state_.Configuration.Dir);
}

void Update_Dialog::Keep_Updated_Images(const Bank_Images& handed, int exit_code)
{
    Update_Option option = Update_Option::Firmware_And_Configuration;
    Update_Option_From_Index(CB_Update_Options->currentIndex(), option);
    const Kept_Update kept = Keep_Update_After_Run(state_.Configuration.Dir, handed, Writes_Configuration(option),
                                                   exit_code, {Typed_Address(), Update_Time_Now()});
    if (!kept.written)
        boxes_.Warning(Fill_Text(state_.Lang_Text[Update_Text::Last_Not_Kept], {kept.written.reason}));
    if (kept.kept || !kept.written)
        Load_Changes_Since_Update();
}
