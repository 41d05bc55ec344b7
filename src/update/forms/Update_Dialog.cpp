// The device update dialog: binds the octet fields, the option list and the
// read-back box to the update job, runs the echo test and the updater, and
// reports "Device Not Found!" or "Error!!! Check the Ip Address" when the
// device does not answer or the address is not one.
#include "update/forms/Update_Dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/File_Read.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"
#include "update/Device_Address.h"
#include "update/Device_Update.h"
#include "update/Ethernet_Update_Job.h"
#include "update/Update_Messages.h"
#include "update/Update_Texts.h"

namespace {

constexpr int Client_Width = 449;
constexpr int Title_Height = 69;
constexpr int Ip_Address_Height = 49;
constexpr int Options_Height = 72;
constexpr int Button_Height = 40;
constexpr int Octet_Width = 41;
constexpr int Octet_Step = 53;   // octet field plus the "." between neighbours

void Keep_Responsive()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

Update_Dialog::Update_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent, Start_Program_Hook start_program)
    : QDialog(parent), state_(state), boxes_(boxes), start_program_(std::move(start_program)),
      ping_hooks_(Default_Ping_Hooks(Keep_Responsive))
{
    Create_Widgets();
}

void Update_Dialog::Create_Widgets()
{
    setObjectName("FBoot");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    title_band = new QWidget(this);
    title_band->setObjectName("P_Title");
    band_ = Make_Title_Band(title_band, Q(state_.SW_Code));
    Create_Ip_Panel();
    Create_Options_Panel();
    Create_Button_Panel();
    Create_Last_Update_Line();
    Lay_Out_Panels();
    Set_Lang();
}

void Update_Dialog::Create_Ip_Panel()
{
    P_IP_Address = new QWidget(this);
    P_IP_Address->setObjectName("P_IP_Address");
    L_IP_Address = Make_Label(P_IP_Address, "L_IP_Address", 16, 4);
    static const char* names[4] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    for (int i = 0; i < 4; ++i) {
        int left = 16 + i * Octet_Step;
        E_IP[i] = Place(new QLineEdit(QStringLiteral("0"), P_IP_Address), names[i], left, 22, Octet_Width, 21);
        E_IP[i]->installEventFilter(this);
        if (i < 3) {
            QLabel* dot = Make_Label(P_IP_Address, "L_Dot", left + Octet_Width + 4, 25);
            dot->setText(QStringLiteral("."));
            dot->adjustSize();
        }
    }
}

void Update_Dialog::Create_Options_Panel()
{
    P_Options = new QWidget(this);
    P_Options->setObjectName("P_Options");
    L_Update_Option = Make_Label(P_Options, "L_Update_Option", 16, 4);
    CB_Update_Options = Place(new QComboBox(P_Options), "CB_Update_Options", 16, 22, 260, 22);
    CB_Update_Options->setEditable(false);
    CB_Update_Option_Read_Back = Place(new QCheckBox(P_Options), "CB_Update_Option_Read_Back", 16, 50, 300, 18);
    CB_Update_Option_Read_Back->setChecked(true);
}

void Update_Dialog::Create_Button_Panel()
{
    button_band = new QWidget(this);
    button_band->setObjectName("P_Button");
    L_Update_Status = Place(new QLabel(button_band), "L_Update_Status", 16, 7, 150, 26);
    L_Update_Status->setTextFormat(Qt::PlainText);
    L_Update_Status->setWordWrap(true);
    Btn_Cancel = Place(new QPushButton(button_band), "Btn_Cancel", 171, 7, 90, 26);
    Btn_Update = Place(new QPushButton(button_band), "Btn_Update", 269, 7, 164, 26);
    for (QPushButton* button : {Btn_Cancel, Btn_Update})
        button->setAutoDefault(false);
    connect(Btn_Cancel, &QPushButton::clicked, this, &Update_Dialog::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &Update_Dialog::Update_Clicked);
    Updater_Clock = new QTimer(this);
    Updater_Clock->setInterval(250);
    connect(Updater_Clock, &QTimer::timeout, this, &Update_Dialog::Show_Updater_Time);
}

// Form_Type::Ethernet, update over Ethernet: the title, address, options and button
// panels one under the other, the dialog exactly as high as the four.
void Update_Dialog::Lay_Out_Panels()
{
    const std::pair<QWidget*, int> panels[] = {
        {title_band, Title_Height}, {P_IP_Address, Ip_Address_Height}, {P_Options, Options_Height},
        {button_band, Button_Height}};
    int top = 0;
    for (const auto& [panel, height] : panels) {
        panel->setGeometry(0, top, Client_Width, height);
        panel->show();
        top += height;
    }
    setFixedSize(Client_Width, top);
    QWidget::setTabOrder(E_IP[0], E_IP[1]);
    QWidget::setTabOrder(E_IP[1], E_IP[2]);
    QWidget::setTabOrder(E_IP[2], E_IP[3]);
    QWidget::setTabOrder(E_IP[3], CB_Update_Options);
    QWidget::setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    QWidget::setTabOrder(CB_Update_Option_Read_Back, Btn_Cancel);
    QWidget::setTabOrder(Btn_Cancel, Btn_Update);
}

void Update_Dialog::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Update_Text::Caption]));
    band_.L_SW_Desc->setText(Q(texts[Update_Text::Desc]));
    band_.L_SW_Desc->adjustSize();
    L_IP_Address->setText(Q(texts[Update_Text::IP_Label]));
    L_IP_Address->adjustSize();
    L_Update_Option->setText(Q(texts[Update_Text::Options_Label]));
    L_Update_Option->adjustSize();
    CB_Update_Options->clear();
    CB_Update_Options->addItems({Q(texts[Update_Text::Option_Both]), Q(texts[Update_Text::Option_Firmware]),
                                 Q(texts[Update_Text::Option_Configuration])});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(Q(texts[Update_Text::Read_Back]));
    Btn_Cancel->setText(Q(texts[Update_Text::Cancel]));
    Btn_Update->setText(Q(texts[Update_Text::Update]));
    for (int i = 0; i < 4; ++i)
        E_IP[i]->setToolTip(Q(texts[Update_Text::IP_Byte_Hint_First + i]));
    CB_Update_Options->setToolTip(Q(texts[Update_Text::Options_Hint]));
    CB_Update_Option_Read_Back->setToolTip(Q(texts[Update_Text::Read_Back_Hint]));
    Btn_Cancel->setToolTip(Q(texts[Update_Text::Cancel_Hint]));
    Btn_Update->setToolTip(Q(texts[Update_Text::Update_Hint]));
    Show_Last_Update_Line();
}

void Update_Dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Load_For_Showing();
}

void Update_Dialog::Load_For_Showing()
{
    Set_Lang();
    band_.L_SW_Code->setText(Q(state_.SW_Code));
    band_.L_SW_Code->adjustSize();
    Lay_Out_Panels();
    if (std::optional<Octet_Texts> octets = Split_Ip_Address(state_.Settings.Last_IP_Address))
        for (int i = 0; i < 4; ++i)
            E_IP[i]->setText(Q((*octets)[static_cast<std::size_t>(i)]));
    if (state_.Settings.Update_Option_Index >= 0 && state_.Settings.Update_Option_Index < CB_Update_Options->count())
        CB_Update_Options->setCurrentIndex(state_.Settings.Update_Option_Index);
    CB_Update_Option_Read_Back->setChecked(state_.Settings.Update_Read_Back);
    L_Update_Status->clear();
    L_Update_Status->setToolTip(QString());
    Load_Changes_Since_Update();
    if (E_IP[0]->isEnabled())
        E_IP[0]->setFocus();
}

bool Update_Dialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && KeyPress(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// A "." in an octet field moves on to the next field and is never typed.
bool Update_Dialog::KeyPress(QObject* field, QEvent* event)
{
    if (static_cast<QKeyEvent*>(event)->text() != QStringLiteral("."))
        return false;
    for (int i = 0; i < 3; ++i)
        if (field == E_IP[i] && E_IP[i + 1]->isEnabled() && E_IP[i + 1]->isVisible())
            E_IP[i + 1]->setFocus(Qt::TabFocusReason);
    return field == E_IP[0] || field == E_IP[1] || field == E_IP[2] || field == E_IP[3];
}

std::string Update_Dialog::Typed_Address() const
{
    return Join_Ip_Address({S(E_IP[0]->text()), S(E_IP[1]->text()), S(E_IP[2]->text()), S(E_IP[3]->text())});
}

// The status line counts the requests sent and the replies received while
// the test waits, so the user sees it working for up to five seconds.
bool Update_Dialog::Send_Ping()
{
    Ping_Test_Hooks hooks = ping_hooks_;
    int sent = 0;
    int received = 0;
    auto show = [this, &sent, &received] {
        L_Update_Status->setText(Q(Fill_Text(state_.Lang_Text[Update_Text::Echo_Count],
                                           {std::to_string(sent), std::to_string(received)})));
    };
    hooks.echo = [echo = ping_hooks_.echo, &sent, &received, show](const std::string& host) {
        ++sent;
        show();
        Echo_Result outcome = echo(host);
        if (Ping_Res(outcome) == 1)
            ++received;
        show();
        return outcome;
    };
    Ping_Test_Result test = ::Send_Ping(Typed_Address(), hooks);
    ping_res = test.ping_res;
    return test.answered;
}

Write_Result Update_Dialog::Compile_XML_Parameter_New_Boot()
{
    Update_Job job;
    job.IP_Address_Dev = Typed_Address();
    if (!Update_Option_From_Index(CB_Update_Options->currentIndex(), job.Option))
        job.Option = Update_Option::Firmware_And_Configuration;
    job.Read_Back = CB_Update_Option_Read_Back->isChecked();
    job.Master_Dir = state_.Master_Dir;
    job.Active_Conf_Dir = state_.Configuration.Dir;
    return Write_Update_Job(Update_Job_Xml, job, state_.Data_Dir);
}

void Update_Dialog::Update_Clicked()
{
    if (busy_ || Refuse_Without_Parameters())
        return;
    Set_Busy(true);
    bool answered = Send_Ping();
    if (answered) {
        state_.Settings.Last_IP_Address = Typed_Address();
        state_.Settings.Update_Option_Index = CB_Update_Options->currentIndex();
        state_.Settings.Update_Read_Back = CB_Update_Option_Read_Back->isChecked();
        if (Write_Result written = Compile_XML_Parameter_New_Boot(); !written)
            boxes_.Error(Update_Job_File(state_.Data_Dir).string() + ": " + written.reason);
        else
            Run_Updater();
    }
    if (busy_)
        Set_Busy(false);
    if (answered)
        return;
    if (ping_res == 2)
        boxes_.Warning(state_.Lang_Text[Update_Text::Device_Not_Found]);
    else
        boxes_.Error(state_.Lang_Text[Update_Text::Check_IP_Address]);
}

// A configuration whose communication parameters were never saved is not
// written into the device (it would be unreachable afterwards); the firmware
// alone may still be updated.
bool Update_Dialog::Refuse_Without_Parameters()
{
    Update_Option option = Update_Option::Firmware_And_Configuration;
    Update_Option_From_Index(CB_Update_Options->currentIndex(), option);
    if (!Writes_Configuration(option) || !Examine_Path(state_.Configuration.Files.ParGen).missing())
        return false;
    boxes_.Error(No_Parameters_Text(state_.Lang_Text, state_.Configuration.Files.ParGen));
    return true;
}

// Starts the updater through the main window and shows, while it runs, its
// name and how long it has been running. An updater that did not start is
// reported once the clock has stopped and the dialog is usable again.
void Update_Dialog::Run_Updater()
{
    if (!start_program_)
        return;
    if (Write_Result staged = Stage_Updater_Beside_Job(state_.Data_Dir, state_.Updater_Dir); !staged) {
        Set_Busy(false);
        boxes_.Error(staged.reason);
        return;
    }
    const Bank_Images handed = Images_Handed_To_Updater();
    std::filesystem::path updater = Updater_Program(state_.Data_Dir);
    updater_started_ms_ = QDateTime::currentMSecsSinceEpoch();
    L_Update_Status->setProperty("Program", Q(updater.filename().string()));
    Show_Updater_Time();
    Updater_Clock->start();
    Launch_Result launch = start_program_(updater.string(), "", 0);
    Updater_Clock->stop();
    L_Update_Status->clear();
    // The updater has ended (or never started): the dialog is usable again
    // before anything is said about it.
    Set_Busy(false);
    Keep_Updated_Images(handed, launch.status == Launch_Status::Ended ? launch.exit_code : -1);
    if (launch.status == Launch_Status::Not_Started)
        boxes_.Error(Program_Not_Started_Text(state_.Lang_Text, updater, launch.reason));
    else
        Show_Update_Outcome(launch);
}

// How the updater ended stays in the status line until the next update or
// showing; a failure, or an updater that outlasted the wait, is also said
// in a box, so that it cannot be taken for a finished update.
void Update_Dialog::Show_Update_Outcome(const Launch_Result& launch)
{
    const Text_Table& texts = state_.Lang_Text;
    const std::string code = std::to_string(launch.exit_code);
    if (launch.status == Launch_Status::Ended && launch.exit_code == 0) {
        L_Update_Status->setText(Q(texts[Update_Text::Finished]));
    } else if (launch.status == Launch_Status::Ended) {
        L_Update_Status->setText(Q(Fill_Text(texts[Update_Text::Failed], {code})));
        boxes_.Error(Fill_Text(texts[Update_Text::Failed_Box], {code}));
    } else {
        boxes_.Warning(texts[Update_Text::Updater_Not_Ended]);
    }
    L_Update_Status->setToolTip(L_Update_Status->text());
}

void Update_Dialog::Show_Updater_Time()
{
    qint64 seconds = (QDateTime::currentMSecsSinceEpoch() - updater_started_ms_) / 1000;
    L_Update_Status->setText(QStringLiteral("%1  %2:%3")
                                 .arg(L_Update_Status->property("Program").toString())
                                 .arg(seconds / 60)
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

// While the test or the updater runs, the buttons rest and the dialog
// cannot be closed: the window keeps repainting, but nothing starts twice.
void Update_Dialog::Set_Busy(bool busy)
{
    busy_ = busy;
    Btn_Update->setEnabled(!busy);
    Btn_Cancel->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Update_Dialog::reject()
{
    if (!busy_)
        QDialog::reject();
}

void Update_Dialog::closeEvent(QCloseEvent* event)
{
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
