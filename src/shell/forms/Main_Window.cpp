// The main window: start-up sequence, step buttons, labels and closing.
#include "shell/forms/Main_Window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include "data_map/Data_Map_Texts.h"
#include "fleet/Fleet_Texts.h"
#include "parameters/forms/Communication_Dialog.h"
#include "platform/Message_Box.h"
#include "platform/Url_Opener.h"
#include "report/Report_Texts.h"
#include "shell/Configurations.h"
#include "shell/Maker_Site.h"
#include "shell/Settings_File.h"
#include "shell/Shell_Texts.h"
#include "shell/forms/Button_Pictures.h"
#include "shell/forms/About_Dialog.h"
#include "shell/forms/Link_Look.h"
#include "shell/forms/New_Project_Dialog.h"
#include "shell/forms/Open_Project_Dialog.h"
#include "shell/forms/Options_Dialog.h"
#include "state/Shell_State.h"
#include "tables/forms/Known_Certificates_Dialog.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "tables/forms/Variables_Dialog.h"
#include "ui/Click_Label.h"
#include "ui/Form_Style.h"
#include "ui/Lang_Form.h"
#include "ui/Qt_Text.h"
#include "ui/Qt_Translations.h"

namespace {

// The window's fixed width. The bottom line runs from x 10 for 674 pixels, to 684, so it leaves 10
// pixels at each side.
constexpr int Client_Width = 694;
// Step buttons sit in two columns at x 80 and x 258: 80 + 170 = 250, which leaves an 8-pixel gap
// before the second column.
constexpr int Step_Button_Width = 170;
// Rows of step buttons start 44 pixels apart (112, 156, 200, …), so this height leaves 8 pixels
// between rows.
constexpr int Step_Button_Height = 36;
// One minute after start-up comes the first version check. Timer_UpdateTimer then switches the
// timer to Update_Check_Interval_Ms for every later check.
constexpr int Update_Check_First_Interval_Ms = 60000;
constexpr int Conf_Name_Width = 334;   // inside the 348-pixel frame Shape2, 7 pixels each side

// The frames' lines are coloured through the palette: a style sheet would
// bring in the style-sheet machinery for the whole window.
const QColor Line_Silver(192, 192, 192);

// Changes only WindowText in a copy of the widget's palette. A plain QFrame draws its lines in
// that colour, and a label draws its text in it, so one helper serves both.
void Colour_Text(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Title_Grey comes from an included header. Bold is optional, so the configuration lines stay
// regular while the step titles are bold.
void Make_Grey(QWidget* widget, bool bold)
{
    Colour_Text(widget, Title_Grey);
    if (bold) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
    }
}

// Places a label at a fixed position with no layout. Its size comes later from Set_Label's
// adjustSize, once it has text.
QLabel* Grey_Label(QWidget* parent, const char* name, int left, int top, bool bold)
{
    QLabel* label = Make_Label(parent, name, left, top);
    Make_Grey(label, bold);
    return label;
}

// The three picture buttons share the top row at y 8. Their lefts 516, 574 and 632 are 58 apart,
// so 50-pixel buttons leave 8-pixel gaps, and the last one ends at 682.
QToolButton* Picture_Button(QWidget* parent, const char* name, int left, QStyle::StandardPixmap picture)
{
    auto* button = Place(new QToolButton(parent), name, left, 8, 50, 50);
    button->setIcon(Button_Picture(*parent->style(), picture));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    return button;
}

// The icon size is set so that Button_Picture's engine is asked for the 20-pixel copy only.
QPushButton* Step_Button(QWidget* parent, const char* name, int left, int top, QStyle::StandardPixmap picture)
{
    auto* button = Place(new QPushButton(parent), name, left, top, Step_Button_Width, Step_Button_Height);
    button->setIcon(Button_Picture(*parent->style(), picture));
    button->setIconSize(QSize(20, 20));
    return button;
}

// With no layout, the label keeps its old size unless adjustSize runs after each text change. A
// longer translation would otherwise be clipped.
void Set_Label(QLabel* label, const std::string& text)
{
    label->setText(Q(text));
    label->adjustSize();
}

// The configuration's line inside its frame: a name too long for the frame
// ends in "…", and the hint holds the whole name.
void Show_Conf_Name(QLabel* label, const std::string& text, bool is_name)
{
    const QString whole = Q(text);
    // Cuts the text to fit the 334-pixel width with the current font. A name that needs, say, 400
    // pixels shows its head and ends in "…". A name that fits is shown unchanged.
    label->setText(label->fontMetrics().elidedText(whole, Qt::ElideRight, Conf_Name_Width));
    label->adjustSize();
    // Only a real configuration name gets the full-name hint. The "no configuration" hint text
    // passes is_name false, which clears any tooltip left from an earlier name.
    label->setToolTip(is_name ? Plain_Tip(whole) : QString());
}

} // namespace

Main_Window::Main_Window(Shell_State& state, Message_Box& boxes, Url_Opener& urls,
                         const std::filesystem::path& program_dir)
    : state_(state), boxes_(boxes), urls_(urls)
{
    Create_Widgets(program_dir);
}

// The order matters. The controls must exist (Timer_Update, Qt_Texts) before Update_Timer_State
// and Follow_Language_With_Qt use them. Update_Timer_State needs the settings from Read_Settings.
// Set_Lang needs the loaded texts and the configuration chosen by Decide_Active_Configuration.
void Main_Window::Create_Widgets(const std::filesystem::path& program_dir)
{
    state_.Lang_Text.Clear();
    Create_Controls();
    Set_Program_Folders(state_, program_dir);
    // The name is emptied before the settings are read and the active configuration is decided, so
    // no earlier name survives into Set_Lang.
    state_.Configuration.Name.clear();
    state_.Settings.Update_Read_Back = true;
    Read_Settings(state_);
    Update_Timer_State();
    Set_Fixed_Texts(state_);
    setWindowTitle(Q(state_.Window_Title));
    // The title band was made with an empty code text. The code is filled here, after
    // Set_Fixed_Texts has run.
    L_SW_Code->setText(Q(state_.SW_Code));
    L_SW_Code->adjustSize();
    Set_Label(L_SW_Desc, state_.SW_Desc);
    Load_Lang(state_.Lang_Text, state_.Settings.Language_Name, Language_Folders(state_));
    Follow_Language_With_Qt(*Qt_Texts, state_.Settings.Language_Name);
    Decide_Active_Configuration(state_);
    Set_Lang();
    Set_Files(state_.Configuration);
    state_.Clipboard.Cells.clear();
    state_.Clipboard.Check_Flags.clear();
}

void Main_Window::Create_Controls()
{
    Apply_Form_Style(this);
    setObjectName("FVerdaliseFirmWare");
    Title_Band band = Make_Title_Band(this, QString());
    L_SW_Code = band.L_SW_Code;
    L_SW_Desc = band.L_SW_Desc;

    // The update link stays hidden until Timer_UpdateTimer finds a newer version.
    LL_Update = new Click_Label(this);
    LL_Update->setObjectName("LL_Update");
    LL_Update->move(208, 19);
    LL_Update->setCursor(Qt::PointingHandCursor);
    Show_As_Link(LL_Update);
    LL_Update->hide();
    connect(LL_Update, &Click_Label::clicked, this, &Main_Window::Update_Link_Clicked);

    Btn_Info = Picture_Button(this, "Btn_Info", 516, QStyle::SP_MessageBoxInformation);
    Btn_Options = Picture_Button(this, "Btn_Opz", 574, QStyle::SP_FileDialogDetailedView);
    Btn_Close = Picture_Button(this, "Btn_Close", 632, QStyle::SP_DialogCloseButton);

    auto* shape2 = Place(new QFrame(this), "Shape2", 80, 70, 348, 36);
    shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Colour_Text(shape2, Line_Silver);
    L_Name_Conf = Grey_Label(this, "L_Name_Conf", 87, 75, false);
    L_Name_Conf_L2 = Grey_Label(this, "L_Name_Conf_L2", 87, 88, false);
    L_Begin = Grey_Label(this, "L_Begin", 16, 84, true);
    // Step label i sits at y 128 + 44·i, which is 16 pixels below the top of its button row. Step
    // 1 is at 128, beside Btn_New at 112, and Step 6 is at 348, beside Btn_CreateBin at 332.
    static const char* step_names[6] = {"L_Step_1", "L_Step_2", "L_Step_3", "L_Step_4", "L_Step_5", "L_Step_6"};
    for (int i = 0; i < 6; ++i)
        L_Step[i] = Grey_Label(this, step_names[i], 16, 128 + 44 * i, true);

    Btn_New = Step_Button(this, "Btn_New", 80, 112, QStyle::SP_FileIcon);
    Btn_Open = Step_Button(this, "Btn_Open", 258, 112, QStyle::SP_DirOpenIcon);
    Btn_Prm_Gen = Step_Button(this, "Btn_Prm_Gen", 80, 156, QStyle::SP_ComputerIcon);
    Btn_IEC61850_Access = Step_Button(this, "Btn_IEC61850_Access", 80, 200, QStyle::SP_FileDialogListView);
    Btn_Modbus_Set_Access = Step_Button(this, "Btn_Modbus_Set_Access", 80, 244, QStyle::SP_DriveNetIcon);
    Btn_TLS_List_Certificates =
        Step_Button(this, "Btn_TLS_List_Certificates", 80, 288, QStyle::SP_DialogApplyButton);
    Btn_CreateBin = Step_Button(this, "Btn_CreateBin", 80, 332, QStyle::SP_ArrowUp);
    // Between the Step 3 and Step 4 rows, in the column of Btn_Open: the map
    // lays those two steps' tables over each other.
    Btn_Data_Map = Step_Button(this, "Btn_Data_Map", 258, 222, QStyle::SP_FileDialogContentsView);
    // Beside Step 5, in the same column: all the configurations of PROJECTS.
    Btn_Fleet = Step_Button(this, "Btn_Fleet", 258, 288, QStyle::SP_DirOpenIcon);
    // Right of Step 6: the report records what that step delivers.
    Btn_Report = Step_Button(this, "Btn_Report", 258, 332, QStyle::SP_FileDialogInfoView);

    L_Zentrop = new Click_Label(QStringLiteral("Zentrop"), this);
    L_Zentrop->setObjectName("L_Zentrop");
    // This must run after the loop above: it takes the Step 6 label's y (348) to line up with it.
    L_Zentrop->move(565, L_Step[5]->y());
    L_Zentrop->setCursor(Qt::PointingHandCursor);
    Make_Grey(L_Zentrop, true);
    L_Zentrop->adjustSize();
    connect(L_Zentrop, &Click_Label::clicked, this, &Main_Window::Maker_Name_Clicked);

    // With Btn_CreateBin at 332, the line lies at 383 and the window height is 484. Both follow
    // the last step row, so moving that row moves them too.
    auto* bottom_line = Place(new QFrame(this), "Shape1", 10, Btn_CreateBin->y() + 51, 674, 1);
    bottom_line->setFrameShape(QFrame::HLine);
    Colour_Text(bottom_line, Line_Silver);
    setFixedSize(Client_Width, Btn_CreateBin->y() + 152);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // All thirteen buttons go through one lambda that passes the button itself.
    // Step_Button_Clicked then chooses the action by comparing pointers.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             Btn_Info, Btn_Options, Btn_Close, Btn_New, Btn_Open, Btn_Prm_Gen, Btn_IEC61850_Access,
             Btn_Modbus_Set_Access, Btn_TLS_List_Certificates, Btn_CreateBin, Btn_Data_Map, Btn_Fleet, Btn_Report})
        connect(button, &QAbstractButton::clicked, this, [this, button] { Step_Button_Clicked(button); });

    // Created here, because Create_Widgets dereferences it in Follow_Language_With_Qt right after
    // the settings are read.
    Qt_Texts = new QTranslator(this);
    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName("Timer_Update");
    Timer_Update->setInterval(Update_Check_First_Interval_Ms);
    connect(Timer_Update, &QTimer::timeout, this, &Main_Window::Timer_UpdateTimer);
}

void Main_Window::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    Set_Label(L_Begin, texts[Shell_Text::Main_Begin]);
    for (int i = 0; i < 6; ++i)
        Set_Label(L_Step[i], texts[Shell_Text::Main_Step_First + i]);
    // The same test decides both configuration lines: the caption and then the name, or the hint
    // when no configuration is active.
    bool active = Configuration_Active(state_.Configuration);
    Set_Label(L_Name_Conf, texts[active ? Shell_Text::Main_Opened_Configuration : Shell_Text::Main_No_Configuration]);
    Show_Conf_Name(L_Name_Conf_L2, active ? state_.Configuration.Name : texts[Shell_Text::Main_No_Configuration_Hint], active);
    Btn_Info->setToolTip(Q(texts[Shell_Text::Main_Information_Hint]));
    Btn_Options->setToolTip(Q(texts[Shell_Text::Main_Options_Hint]));
    Btn_Close->setToolTip(Q(texts[Shell_Text::Main_Close_Hint]));
    Btn_New->setText(Q(texts[Shell_Text::Main_New]));
    Btn_Open->setText(Q(texts[Shell_Text::Main_Open]));
    Btn_CreateBin->setText(Q(texts[Shell_Text::Main_Update]));
    Btn_Prm_Gen->setText(Q(texts[Shell_Text::Main_Communication]));
    Btn_IEC61850_Access->setText(Q(texts[Shell_Text::Main_IEC61850]));
    Btn_New->setToolTip(Q(texts[Shell_Text::Main_New_Hint]));
    Btn_Open->setToolTip(Q(texts[Shell_Text::Main_Open_Hint]));
    Btn_Prm_Gen->setToolTip(Q(texts[Shell_Text::Main_Communication_Hint]));
    Btn_IEC61850_Access->setToolTip(Q(texts[Shell_Text::Main_IEC61850_Hint]));
    Btn_CreateBin->setToolTip(Q(texts[Shell_Text::Main_Update_Hint]));
    Btn_TLS_List_Certificates->setText(Q(texts[Shell_Text::Main_Known_Certificates]));
    Btn_TLS_List_Certificates->setToolTip(Q(texts[Shell_Text::Main_Known_Certificates_Hint]));
    Btn_Modbus_Set_Access->setText(Q(texts[Shell_Text::Main_Modbus]));
    Btn_Data_Map->setText(Q(texts[Data_Map_Text::Caption]));
    Btn_Data_Map->setToolTip(Q(texts[Data_Map_Text::Button_Hint]));
    Btn_Fleet->setText(Q(texts[Fleet_Text::Caption]));
    Btn_Fleet->setToolTip(Q(texts[Fleet_Text::Button_Hint]));
    Btn_Report->setText(Q(texts[Report_Text::Button]));
    Btn_Report->setToolTip(Q(texts[Report_Text::Button_Hint]));
    // This button carries its hint but shows no tooltip.
    Btn_Modbus_Set_Access->setProperty("Hint", Q(texts[Shell_Text::Main_Modbus_Hint]));
    // Relabelled even while hidden, so the link shows the current language when a check reveals
    // it.
    LL_Update->setText(Q(texts[Shell_Text::Main_New_Version]));
    LL_Update->adjustSize();
}

void Main_Window::Change_Language(const std::string& language_name)
{
    Follow_Language_With_Qt(*Qt_Texts, language_name);
    Set_Lang();
    // Every dialog is made as a child of this window, on its first showing:
    // the children are the dialogs that exist, in the order they were made.
    // One made later labels itself when made.
    for (QDialog* form : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (auto* labelled = dynamic_cast<Lang_Form*>(form))
            labelled->Set_Lang();
}

// The buttons handled before the Configuration_Active test work with no open configuration. Every
// button after it is refused with an error box while none is active.
void Main_Window::Step_Button_Clicked(QWidget* sender)
{
    if (sender == Btn_New)
        return Create_New_Project();
    if (sender == Btn_Open)
        return Open_Project();
    if (sender == Btn_Close) {
        close();
        return;
    }
    if (sender == Btn_Info)
        return Show_Step_Dialog(forms_.About.Get());
    if (sender == Btn_Options)
        return Options_Clicked();
    if (sender == Btn_Fleet) {
        // The makers are filled in by main() after the window exists. Calling an empty
        // std::function would throw, so an unset one leaves the click with no effect.
        if (forms_.Show_Fleet)
            forms_.Show_Fleet();
        return;
    }
    if (!Configuration_Active(state_.Configuration)) {
        boxes_.Error(state_.Lang_Text[Shell_Text::Main_Project_Not_Valid]);
        return;
    }
    if (sender == Btn_Prm_Gen)
        Show_Step_Dialog(forms_.Communication.Get());
    else if (sender == Btn_TLS_List_Certificates)
        Show_Step_Dialog(forms_.Known_Certificates.Get());
    else if (sender == Btn_IEC61850_Access)
        Show_Step_Dialog(forms_.Variables.Get());
    else if (sender == Btn_Modbus_Set_Access)
        Show_Step_Dialog(forms_.Modbus_Rules.Get());
    else if (sender == Btn_CreateBin)
        Update_Device();
    else if (sender == Btn_Data_Map && forms_.Show_Data_Array_Map)
        forms_.Show_Data_Array_Map();
    else if (sender == Btn_Report && forms_.Save_Report)
        forms_.Save_Report();
}

void Main_Window::Show_Step_Dialog(QDialog* dialog)
{
    if (dialog)
        dialog->exec();
}

void Main_Window::Options_Clicked()
{
    // The settings are saved and the timer re-checked only when the options dialog is accepted.
    // Cancelling leaves both untouched.
    if (!forms_.Options.Get() || forms_.Options.Get()->exec() != QDialog::Accepted)
        return;
    if (Write_Result saved = Save_Setting(state_); !saved)
        boxes_.Error(Settings_File_Path(state_).string() + ": " + saved.reason);
    Update_Timer_State();
}

void Main_Window::Update_Timer_State()
{
    // The check runs only when both Internet use and updates are enabled. Turning either off stops
    // a pending check at once.
    if (state_.Settings.Enable_Internet && state_.Settings.Enable_Update) {
        // QTimer::start on a running timer restarts its countdown. Leaving a running timer alone
        // keeps the time already waited, so accepting Options does not push back a pending check.
        if (!Timer_Update->isActive())
            Timer_Update->start();
    } else {
        Timer_Update->stop();
    }
}

void Main_Window::Create_New_Project()
{
    if (!forms_.New_Project.Get() || forms_.New_Project.Get()->exec() != QDialog::Accepted)
        return;
    // Relabels so the configuration lines show whatever the accepted dialog left in state_.
    Set_Lang();
}

void Main_Window::Open_Project()
{
    if (!forms_.Open_Project.Get() || forms_.Open_Project.Get()->exec() != QDialog::Accepted)
        return;
    // The chosen name is read from the dialog after exec returns, and only when it was accepted.
    Activate_Configuration(state_, forms_.Open_Project.Get()->Name_Conf);
    Set_Lang();
}

void Main_Window::Maker_Name_Clicked()
{
    urls_.Open_Url(Home_Page_Url());
}

void Main_Window::closeEvent(QCloseEvent* event)
{
    // The close is always accepted, even when saving fails. The failure is only reported.
    Save_Settings_On_Close();
    event->accept();
}

// Saves the settings however the window is closed. A file that cannot be
// written is reported; the program ends all the same.
void Main_Window::Save_Settings_On_Close()
{
    if (Write_Result saved = Save_Setting(state_); !saved)
        boxes_.Error(Settings_File_Path(state_).string() + ": " + saved.reason);
}
