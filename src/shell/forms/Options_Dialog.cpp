// Options dialog.
#include "shell/forms/Options_Dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include "platform/Message_Box.h"
#include "platform/Url_Opener.h"
#include "shell/Language_List.h"
#include "shell/Shell_Texts.h"
#include "shell/forms/Link_Look.h"
#include "shell/forms/Main_Window.h"
#include "shell/Version_Check.h"
#include "state/Shell_State.h"
#include "ui/Click_Label.h"
#include "ui/Qt_Text.h"

namespace {

// The dialog is fixed at this size; setFixedSize in Create_Widgets uses both values.
constexpr int Client_Width = 509;
constexpr int Client_Height = 373;
// Side of the square flag slot, also used as the height of each name label so flag and name line
// up.
constexpr int Flag_Size = 48;

void Set_Label(QLabel* label, const std::string& text)
{
    // adjustSize lets the label grow to the length of the translated text.
    label->setText(Q(text));
    label->adjustSize();
}

QCheckBox* Check_Box(QWidget* parent, const char* name, int left, int top)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    // Only placed here; the box gets its text and size later in Set_Lang.
    box->move(left, top);
    return box;
}

// The flag scaled into its 48 x 48 slot without distortion.
QPixmap Flag_Pixmap(const std::filesystem::path& file)
{
    QPixmap picture(Q(file.string()));
    // A file that cannot be loaded gives a null pixmap, which is returned unscaled and leaves the
    // slot blank.
    if (picture.isNull())
        return picture;
    return picture.scaled(Flag_Size, Flag_Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

Options_Dialog::Options_Dialog(Shell_State& state, Message_Box& boxes, Url_Opener& urls,
                               Main_Window& main_window, QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes), urls_(urls), main_(main_window)
{
    Create_Widgets();
}

void Options_Dialog::Create_Widgets()
{
    setObjectName("FSoftOptions");
    Apply_Form_Style(this);
    // With the fixed-size hint and no maximise button, the window cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    band_ = Make_Title_Band(this, Q(state_.SW_Code));
    Page_Tabs = Place(new QTabWidget(this), "PageControl1", 8, 66, 493, 262);
    // The pages are made without a parent; addTab below gives them to the tab widget, which then
    // owns them.
    Language_Page = new QWidget();
    Language_Page->setObjectName("TS_Language");
    Connection_Page = new QWidget();
    Connection_Page->setObjectName("TS_Con_Options");
    Settings_Page = new QWidget();
    Settings_Page->setObjectName("TS_Soft_Settings");
    Page_Tabs->addTab(Language_Page, QString());
    Page_Tabs->addTab(Connection_Page, QString());
    Page_Tabs->addTab(Settings_Page, QString());
    Page_Tabs->setTabVisible(1, true);
    Create_Language_Tab(Language_Page);
    Create_Connection_Tab(Connection_Page);
    Create_Settings_Tab(Settings_Page);

    Btn_OK = Place(new QPushButton(this), "Btn_OK", 329, 338, 80, 26);
    Btn_Cancel = Place(new QPushButton(this), "Btn_Cancel", 417, 338, 80, 26);
    // No button becomes the default just by taking focus, so Enter does not press whichever button
    // was last focused.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    // OK goes through Accept_Clicked, which stores the settings before accepting; Cancel rejects
    // and writes nothing.
    connect(Btn_OK, &QPushButton::clicked, this, &Options_Dialog::Accept_Clicked);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(Client_Width, Client_Height);
    // Set_Lang runs only after all three tabs exist, because it writes into widgets on each of
    // them.
    Set_Lang();
}

// Two columns of three entries; a click on the flag or the name picks the language.
void Options_Dialog::Create_Language_Tab(QWidget* page)
{
    L_Sel_Lang = Make_Label(page, "L_Sel_Lang", 12, 10);
    QFont bold = L_Sel_Lang->font();
    bold.setBold(true);
    L_Sel_Lang->setFont(bold);
    for (int k = 0; k < Lang_Slots_Per_Page; ++k) {
        // Slots 0-2 fill the left column at x 12 and slots 3-5 the right one at x 246; top is 36 +
        // (k % 3) * 56, so slot 4 sits at y 92.
        int left = k < 3 ? 12 : 246;
        int top = 36 + (k % 3) * 56;
        I_L[k] = Place(new Click_Label(page), ("I_L" + std::to_string(k + 1)).c_str(), left, top, Flag_Size, Flag_Size);
        I_L[k]->setAlignment(Qt::AlignCenter);
        L_L[k] = Place(new Click_Label(page), ("L_L" + std::to_string(k + 1)).c_str(), left + 56, top, 170, Flag_Size);
        L_L[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (Click_Label* control : {I_L[k], L_L[k]}) {
            control->setCursor(Qt::PointingHandCursor);
            // Slots reach Language_Clicked numbered from 1, so slot k of the arrays is slot k + 1
            // for Lang_Of_Slot.
            connect(control, &Click_Label::clicked, this, [this, k] { Language_Clicked(k + 1); });
        }
    }
    L_Page_Lang = Make_Label(page, "L_Page_Lang", 12, 212);
    Btn_Prev = Place(new QPushButton(page), "Btn_Prev", 284, 206, 95, 26);
    Btn_Next = Place(new QPushButton(page), "Btn_Next", 385, 206, 95, 26);
    for (QPushButton* button : {Btn_Prev, Btn_Next}) {
        button->setAutoDefault(false);
        // The button is captured so Page_Step_Clicked can tell forward from back.
        connect(button, &QPushButton::clicked, this, [this, button] { Page_Step_Clicked(button); });
    }
}

void Options_Dialog::Create_Connection_Tab(QWidget* page)
{
    internet_box = Check_Box(page, "CB_En_Con", 12, 14);
    update_at_start_box = Check_Box(page, "CB_Update", 32, 40);
    Btn_Check_Update = Place(new QPushButton(page), "Btn_Check_Update", 12, 76, 240, 26);
    Btn_Check_Update->setAutoDefault(false);
    LL_Check_Update = new Click_Label(page);
    LL_Check_Update->setObjectName("LL_Check_Update");
    LL_Check_Update->move(12, 114);
    // Hidden until a version check has run during this showing.
    LL_Check_Update->hide();
    connect(Btn_Check_Update, &QPushButton::clicked, this, &Options_Dialog::Check_For_Update_Clicked);
    connect(LL_Check_Update, &Click_Label::clicked, this, &Options_Dialog::Check_Update_Link_Clicked);
    // Either box changing re-runs the enabling rules in Update_CheckBox.
    for (QCheckBox* box : {internet_box, update_at_start_box})
        connect(box, &QCheckBox::toggled, this, &Options_Dialog::Internet_Boxes_Toggled);
}

void Options_Dialog::Create_Settings_Tab(QWidget* page)
{
    CB_Soft_Set_Jump_Table = Check_Box(page, "CB_Soft_Set_Jump_Table", 12, 14);
    CB_DoubleClick_Auto_Size = Check_Box(page, "CB_DoubleClick_Auto_Size", 12, 40);
    for (QCheckBox* box : {CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, &Options_Dialog::Internet_Boxes_Toggled);
}

void Options_Dialog::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Shell_Text::Options_Caption]));
    Set_Label(band_.L_SW_Desc, texts[Shell_Text::Options_Desc]);
    Page_Tabs->setTabText(0, Q(texts[Shell_Text::Options_Language_Page]));
    Page_Tabs->setTabText(1, Q(texts[Shell_Text::Options_Connection_Page]));
    Page_Tabs->setTabText(2, Q(texts[Shell_Text::Options_Software_Page]));
    // Reads Language_In_Use, so the line names the language currently chosen in the dialog, not
    // the saved one.
    Show_Selected_Language();
    // Writes the line for page 1 of 1; Update_Lang_Page replaces it with the real page and count.
    Set_Label(L_Page_Lang, Lang_Page_Line(texts, 1, 1));
    Btn_Prev->setText(Q(texts[Shell_Text::Options_Previous]));
    Btn_Next->setText(Q(texts[Shell_Text::Options_Next]));
    // Each check box is paired with its text index, and adjustSize widens it to fit the new text.
    for (auto [box, index] : {std::pair{internet_box, Shell_Text::Options_Internet}, {update_at_start_box, Shell_Text::Options_Check_At_Start},
                              {CB_Soft_Set_Jump_Table, Shell_Text::Options_Enter_Jumps},
                              {CB_DoubleClick_Auto_Size, Shell_Text::Options_Double_Click_Sizes}}) {
        box->setText(Q(texts[index]));
        box->adjustSize();
    }
    Btn_Check_Update->setText(Q(texts[Shell_Text::Options_Check_Update]));
    // Rewrites the result text in the new language while keeping its visibility as it was.
    Show_Check_Result();
    Btn_OK->setText(Q(texts[Shell_Text::Options_Ok]));
    Btn_Cancel->setText(Q(texts[Shell_Text::Options_Cancel]));
}

void Options_Dialog::Show_Selected_Language()
{
    Set_Label(L_Sel_Lang, state_.Lang_Text[Shell_Text::Options_Selected_Language] + Language_In_Use);
}

void Options_Dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reloaded on every showing, which drops anything left unsaved by an earlier Cancel.
    Load_For_Showing();
}

void Options_Dialog::Load_For_Showing()
{
    // Must come first: Create_Lang_List ends in Show_Selected_Language, which reads
    // Language_In_Use.
    Language_In_Use = state_.Settings.Language_Name;
    Create_Lang_List();
    // Run before the boxes are set; a setChecked below that changes a box fires toggled and runs
    // Update_CheckBox again, and one that changes nothing leaves the state this call already set.
    Update_CheckBox();
    // A check result from an earlier showing is not shown again.
    update_checked_ = false;
    LL_Check_Update->hide();
    Page_Tabs->setCurrentWidget(Language_Page);
    internet_box->setChecked(state_.Settings.Enable_Internet);
    update_at_start_box->setChecked(state_.Settings.Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(state_.Settings.Enable_Jump_Field);
    CB_DoubleClick_Auto_Size->setChecked(state_.Settings.Enable_Auto_Size);
}

void Options_Dialog::Create_Lang_List()
{
    // The leading :: calls the free function of the same name, not this member.
    SL_Languages = ::Create_Lang_List(Language_Folders(state_));
    Show_Page = 1;
    Update_Lang_Page(1);
}

void Options_Dialog::Update_Lang_Page(int page)
{
    Lang_Page shown = Lang_Page_Of(SL_Languages, page, Language_Folders(state_));
    Show_Selected_Language();
    Set_Label(L_Page_Lang, Lang_Page_Line(state_.Lang_Text, page, shown.pages));
    Btn_Prev->setVisible(shown.prev_visible);
    Btn_Next->setVisible(shown.next_visible);
    for (int k = 0; k < Lang_Slots_Per_Page; ++k) {
        // Slots past the page's entries are hidden; for example, a last page of two languages
        // shows slots 0 and 1 only.
        bool used = k < static_cast<int>(shown.entries.size());
        L_L[k]->setVisible(used);
        QPixmap flag = used ? Flag_Pixmap(shown.entries[k].picture) : QPixmap();
        I_L[k]->setPixmap(flag);
        // The flag is also hidden when its entry has no picture; the && keeps entries[k] from
        // being read for an unused slot, as the ternary above does.
        I_L[k]->setVisible(used && !shown.entries[k].picture.empty());
        if (used)
            L_L[k]->setText(Q(shown.entries[k].name));
    }
}

void Options_Dialog::Page_Step_Clicked(QPushButton* sender)
{
    // The page count comes from the number of language files, and the direction from which button
    // sent the click.
    int pages = Lang_Page_Count(SL_Languages.size());
    Show_Page = Turn_Lang_Page(Show_Page, pages, sender == Btn_Next);
    Update_Lang_Page(Show_Page);
}

// The new language applies to every form at once; Language_Name changes
// only on OK, so Cancel keeps the saved language for the next start.
void Options_Dialog::Language_Clicked(int slot)
{
    std::optional<std::string> picked = Lang_Of_Slot(SL_Languages, Show_Page, slot);
    // An empty slot gives no language, and the click does nothing.
    if (!picked)
        return;
    // Answering No leaves the dialog and the tool as they were.
    if (!boxes_.Question(Lang_Change_Question(state_.Lang_Text, Language_In_Use, *picked)))
        return;
    Language_In_Use = *picked;
    std::string loading = *picked;   // Load_Lang may fall back to English in this copy only
    Load_Lang(state_.Lang_Text, loading, Language_Folders(state_));
    // The main window gets the name Load_Lang actually loaded, which may differ from
    // Language_In_Use.
    main_.Change_Language(loading);
    Show_Selected_Language();
    // Rewrites the page line in the new language, keeping the current page and count.
    Set_Label(L_Page_Lang, Lang_Page_Line(state_.Lang_Text, Show_Page, Lang_Page_Count(SL_Languages.size())));
}

void Options_Dialog::Update_CheckBox()
{
    // Checking at start needs internet access; the check button needs that box both enabled and
    // checked, so with internet off the box and the button are both disabled, even if the box is
    // ticked.
    update_at_start_box->setEnabled(internet_box->isChecked());
    Btn_Check_Update->setEnabled(update_at_start_box->isEnabled() && update_at_start_box->isChecked());
}

void Options_Dialog::Internet_Boxes_Toggled()
{
    Update_CheckBox();
}

// The request holds the dialog until it ends (at most the client's time-out).
void Options_Dialog::Check_For_Update_Clicked()
{
    // The wait cursor covers the blocking request and is restored right after it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    newer_version_ = Check_Version(main_.Version_Http, main_.Maker_Server);
    QApplication::restoreOverrideCursor();
    // Marked as checked even when no newer version was found, so the "no update" text appears.
    update_checked_ = true;
    Show_Check_Result();
}

void Options_Dialog::Show_Check_Result()
{
    LL_Check_Update->setText(Q(state_.Lang_Text[newer_version_ ? Shell_Text::Options_New_Version : Shell_Text::Options_No_Update]));
    // The link look and the pointing cursor appear only when a newer version was found.
    Show_As_Link(LL_Check_Update, newer_version_);
    LL_Check_Update->setCursor(newer_version_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    LL_Check_Update->adjustSize();
    // Visible only after a check during this showing.
    LL_Check_Update->setVisible(update_checked_);
}

void Options_Dialog::Check_Update_Link_Clicked()
{
    // Clicking the plain "no update" text does nothing.
    if (update_checked_ && newer_version_)
        urls_.Open_Url(Download_Page_Url(main_.Maker_Server));
}

void Options_Dialog::Accept_Clicked()
{
    // Nothing reaches state_.Settings until OK, so Cancel keeps the values of the last OK.
    state_.Settings.Language_Name = Language_In_Use;
    state_.Settings.Enable_Internet = internet_box->isChecked();
    state_.Settings.Enable_Update = update_at_start_box->isChecked();
    state_.Settings.Enable_Jump_Field = CB_Soft_Set_Jump_Table->isChecked();
    state_.Settings.Enable_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    // Called only once the new flags are in state_.Settings.
    main_.Update_Timer_State();
    accept();
}
