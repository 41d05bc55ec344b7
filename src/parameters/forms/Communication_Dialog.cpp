// Set Communication dialog: creation, reading and writing of the fields, the
// re-layout that follows the TLS and DHCP boxes, the dot key of the address
// edits, OK and Cancel. The sections and rows are built in Communication_Dialog_Layout.
#include "parameters/forms/Communication_Dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "localisation/File_Messages.h"
#include "parameters/Parameters_Texts.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "ui/Collapsible_Section.h"
#include "ui/Qt_Text.h"
#include "ui/Screen_Fit.h"

namespace {

constexpr int Title_Height = 69;
constexpr int Buttons_Height = 40;
constexpr int Section_Bottom_Margin = 12;

// The controls of the TLS section shown only while TLS is enabled.
const char* const Tls_Rows[] = {"L_TLS_Server_Key",         "E_TLS_Server_Key",       "L_TLS_Server_Key_Pass",
                                "E_TLS_Server_Key_Pass",    "L_TLS_Server_Server_Cert", "E_TLS_Server_Server_Cert",
                                "L_TLS_Server_Root_Cert",   "E_TLS_Server_Root_Cert", "CB_TLS_Server_En_Known_Cert"};

// The first keys of the dot-key chains and their lengths, in key order.
struct Dot_Chain {
    std::size_t first;
    std::size_t length;
};
constexpr Dot_Chain Dot_Chains[] = {
    {ParGen_Index("IEC61850_Server_IP1"), 12},
    {ParGen_Index("Modbus_TCP_Master_IP1"), 12},
    {ParGen_Index("Eth_Conn_Primary_DNS1"), 8},
};
constexpr std::size_t IEC61850_Address_First = ParGen_Index("IEC61850_Server_IP1");
constexpr std::size_t IEC61850_Address_Count = 12;

} // namespace

Communication_Dialog::Communication_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes)
{
    Create_Widgets();
}

void Communication_Dialog::Create_Widgets()
{
    setObjectName("FParGen");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    band_ = Make_Title_Band(this, Q(state_.SW_Code));

    CPG = new QScrollArea(this);
    CPG->setObjectName("CPG");
    CPG->setFrameShape(QFrame::NoFrame);
    CPG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CPG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CPG->setWidgetResizable(true);
    column_ = new QWidget();
    column_->setObjectName("P_Sections");
    auto* column_layout = new QVBoxLayout(column_);
    column_layout->setContentsMargins(0, 0, 0, 0);
    column_layout->setSpacing(0);
    Order_TAB_Panels();
    CPG->setWidget(column_);

    button_band = new QWidget(this);
    button_band->setObjectName("P_Buttons");
    CB_Show_Passwords = Place(new QCheckBox(button_band), "CB_Show_Passwords", 14, 11, 195, 17);
    connect(CB_Show_Passwords, &QCheckBox::toggled, this, &Communication_Dialog::Show_Passwords);
    Btn_OK = Place(new QPushButton(button_band), "Btn_OK", 219, 6, 110, 28);
    Btn_Cancel = Place(new QPushButton(button_band), "Btn_Cancel", 335, 6, 110, 28);
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_OK, &QPushButton::clicked, this, &Communication_Dialog::Accept_Clicked);
    connect(Btn_Cancel, &QPushButton::clicked, this, &Communication_Dialog::Cancel_Clicked);

    Bind_Fields();
    Build_Dot_Chains();
    setMinimumSize(Client_Width, Title_Height + Buttons_Height + Collapsible_Section::Header_Height);
    setMaximumWidth(Client_Width);
    resize(Client_Width, Client_Height);
    Move_GroupBoxs();
    Set_Lang();
}

QWidget* Communication_Dialog::Control(const char* name) const
{
    return findChild<QWidget*>(name);
}

void Communication_Dialog::Bind_Fields()
{
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i) {
        QWidget* field = Control(std::string(ParGen_Keys[i].field).c_str());
        Q_ASSERT(field);
        fields_[i] = field;
        if (auto* box = qobject_cast<QCheckBox*>(field))
            connect(box, &QCheckBox::toggled, this, [this, box] { Check_Box_Toggled(box); });
        else if (auto* edit = qobject_cast<QLineEdit*>(field))
            connect(edit, &QLineEdit::textChanged, this, [this, edit] {
                Limit_To_Text(edit);
                On_Change();
            });
        else if (auto* block = qobject_cast<QPlainTextEdit*>(field)) {
            connect(block, &QPlainTextEdit::textChanged, this, &Communication_Dialog::On_Change);
            block->viewport()->installEventFilter(this);
        }
    }
}

// A text longer than the edit's limit, read from the file, raised the limit
// to show it whole; as the user shortens it the limit follows it back down,
// so that a long text can never be typed back.
void Communication_Dialog::Limit_To_Text(QLineEdit* edit)
{
    QVariant nominal = edit->property("Nominal_Max_Length");
    if (nominal.isValid() && edit->maxLength() > nominal.toInt())
        edit->setMaxLength(std::max(nominal.toInt(), static_cast<int>(edit->text().size())));
}

void Communication_Dialog::Build_Dot_Chains()
{
    for (const Dot_Chain& chain : Dot_Chains) {
        std::vector<QLineEdit*> edits;
        for (std::size_t i = chain.first; i < chain.first + chain.length; ++i) {
            auto* edit = qobject_cast<QLineEdit*>(fields_[i]);
            edit->installEventFilter(this);
            edits.push_back(edit);
        }
        dot_chains_.push_back(std::move(edits));
    }
}

void Communication_Dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system is shown again without being opened:
    // reading the file then would throw away what the user typed.
    if (event->spontaneous())
        return;
    Fit_Into_Available_Screen(*this);
    Load_For_Showing();
}

void Communication_Dialog::Load_For_Showing()
{
    ParGen_Read_Result read = Read_ParGen_File(state_.Configuration.Files.ParGen);
    keep_backup_ = read.Unreadable();
    Fields_From_Values(read.values);
    CB_Show_Passwords->setChecked(false);
    Is_Change = false;
    Move_GroupBoxs();
    CPG->verticalScrollBar()->setValue(0);
    if (read.Unreadable())
        boxes_.Error(File_Not_Readable_Text(state_.Lang_Text, state_.Configuration.Files.ParGen, read.load.reason));
}

void Communication_Dialog::Fields_From_Values(const ParGen_Values& values)
{
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i) {
        const QString text = Q(values[i]);
        if (auto* box = qobject_cast<QCheckBox*>(fields_[i])) {
            box->setChecked(values[i] == Flag_On);
        } else if (auto* edit = qobject_cast<QLineEdit*>(fields_[i])) {
            // A longer text from the file is shown whole; typing cannot lengthen it.
            if (QVariant nominal = edit->property("Nominal_Max_Length"); nominal.isValid())
                edit->setMaxLength(std::max(nominal.toInt(), static_cast<int>(text.size())));
            edit->setText(text);
        } else if (auto* block = qobject_cast<QPlainTextEdit*>(fields_[i])) {
            block->setPlainText(text);
        }
    }
}

ParGen_Values Communication_Dialog::Values_From_Fields() const
{
    ParGen_Values values;
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i) {
        if (auto* box = qobject_cast<QCheckBox*>(fields_[i]))
            values[i] = box->isChecked() ? Flag_On : Flag_Off;
        else if (auto* edit = qobject_cast<QLineEdit*>(fields_[i]))
            values[i] = S(edit->text());
        else if (auto* block = qobject_cast<QPlainTextEdit*>(fields_[i]))
            values[i] = S(block->toPlainText());
    }
    return values;
}

void Communication_Dialog::Show_Passwords(bool shown)
{
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (edit->property("Secret").toBool())
            edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void Communication_Dialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

// The width stays at 460 (minimum and maximum); the height is free and the
// section column takes what the title and button bands leave.
void Communication_Dialog::FormResize()
{
    const int h = height();
    CPG->setGeometry(0, Title_Height, width(), std::max(0, h - Title_Height - Buttons_Height));
    button_band->setGeometry(0, h - Buttons_Height, width(), Buttons_Height);
}

void Communication_Dialog::Move_GroupBoxs()
{
    RePosition_Object_Ethernet_Connection();
    RePosition_Object_IEC61850_Server();
    RePosition_Object_TLS_Server();
    RePosition_Object_Modbus_TCP_Master();
    RePosition_Object_NTP();
}

void Communication_Dialog::Fit_Section(Collapsible_Section* section, const char* last_control)
{
    section->Set_Body_Height(Control(last_control)->geometry().bottom() + 1 + Section_Bottom_Margin);
}

void Communication_Dialog::RePosition_Object_Ethernet_Connection()
{
    Fit_Section(sections_[0], "E_EthConn_Sec_DNS_IP4");
    fields_[ParGen_Index("Eth_Conn_DHCP_WiFi")]->setEnabled(false);
}

void Communication_Dialog::RePosition_Object_IEC61850_Server()
{
    Fit_Section(sections_[1], "E_IEC61850_Name_of_Server");
    const bool dhcp = qobject_cast<QCheckBox*>(fields_[ParGen_Index("Eth_Conn_DHCP_Cable")])->isChecked();
    for (std::size_t i = 0; i < IEC61850_Address_Count; ++i)
        fields_[IEC61850_Address_First + i]->setEnabled(!dhcp);
}

void Communication_Dialog::RePosition_Object_TLS_Server()
{
    const bool tls = qobject_cast<QCheckBox*>(fields_[ParGen_Index("TLS_Server_Enable")])->isChecked();
    for (const char* name : Tls_Rows)
        Control(name)->setVisible(tls);
    Fit_Section(sections_[2], tls ? "CB_TLS_Server_En_Known_Cert" : "CB_TLS_Server_Enable");
}

void Communication_Dialog::RePosition_Object_Modbus_TCP_Master()
{
    Fit_Section(sections_[3], "E_ModbusTCPMaster_CyclicDelay");
}

void Communication_Dialog::RePosition_Object_NTP()
{
    Fit_Section(sections_[4], "E_NTP_Poll_Time");
}

void Communication_Dialog::On_Change()
{
    Is_Change = true;
}

void Communication_Dialog::Check_Box_Toggled(QCheckBox* box)
{
    Is_Change = true;
    if (box == fields_[ParGen_Index("TLS_Server_Enable")] || box == fields_[ParGen_Index("Eth_Conn_DHCP_Cable")]
        || box == fields_[ParGen_Index("Eth_Conn_DHCP_WiFi")])
        Move_GroupBoxs();
}

bool Communication_Dialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            return KeyPress(edit, static_cast<QKeyEvent*>(event));
    if (auto* viewport = qobject_cast<QWidget*>(watched))
        if (auto* block = qobject_cast<QPlainTextEdit*>(viewport->parentWidget()))
            return Block_Event(block, event);
    return QDialog::eventFilter(watched, event);
}

// A dot is never typed into an address byte: it moves to the next edit of
// the chain when that one can take the focus, and is swallowed at the end.
bool Communication_Dialog::KeyPress(QLineEdit* edit, QKeyEvent* event)
{
    if (event->text() != ".")
        return false;
    for (const std::vector<QLineEdit*>& chain : dot_chains_) {
        auto at = std::find(chain.begin(), chain.end(), edit);
        if (at == chain.end() || at + 1 == chain.end())
            continue;
        QLineEdit* next = *(at + 1);
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            Scroll_To(next);   // as Tab does
        }
    }
    return true;
}

void Communication_Dialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is Cancel, with its question, so that typed values are not lost unasked.
    if (event->key() == Qt::Key_Escape) {
        Cancel_Clicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Communication_Dialog::Check_Data()
{
    std::optional<ParGen_Fault> fault = First_ParGen_Fault(Values_From_Fields());
    if (fault) {
        boxes_.Error(state_.Lang_Text[fault->message]);
        Lead_To(fields_[fault->field]);
    }
    return !fault;
}

// The field a refused check names: its section opens, the column scrolls to
// it and it takes the focus, so that the user need not look for it.
void Communication_Dialog::Lead_To(QWidget* field)
{
    for (QWidget* parent = field->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* section = qobject_cast<Collapsible_Section*>(parent)) {
            section->Set_Expanded(true);
            break;
        }
    field->setFocus(Qt::OtherFocusReason);
    Scroll_To(field);
}

void Communication_Dialog::Scroll_To(QWidget* field)
{
    // A section just expanded has its new height only once the column is laid out again.
    column_->layout()->activate();
    QCoreApplication::sendPostedEvents(column_, QEvent::LayoutRequest);
    CPG->ensureWidgetVisible(field);
}

void Communication_Dialog::Accept_Clicked()
{
    if (!Check_Data() || !Tls_Findings_Accepted())
        return;
    ParGen_Save_Result saved = Save_ParGen_File(state_.Configuration.Files.ParGen, Values_From_Fields(), keep_backup_);
    if (!saved.ok) {
        boxes_.Error(saved.message);
        return;
    }
    keep_backup_ = false;
    accept();
}

void Communication_Dialog::Cancel_Clicked()
{
    if (Is_Change && !boxes_.Question(state_.Lang_Text[Parameters_Text::Leave_Unsaved]))
        return;
    reject();
}
