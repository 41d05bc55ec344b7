// Open Configuration dialog.
#include "shell/forms/Open_Project_Dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "shell/Configurations.h"
#include "shell/Shell_Texts.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

Open_Project_Dialog::Open_Project_Dialog(Shell_State& state, QWidget* parent) : QDialog(parent), state_(state)
{
    Create_Widgets();
}

void Open_Project_Dialog::Create_Widgets()
{
    setObjectName("FOpenConf");
    Apply_Form_Style(this);
    band_ = Make_Title_Band(this, Q(state_.SW_Code));
    L_Configurations = Make_Label(this, "Label1", 16, 70);
    Configuration_List = new QListWidget(this);
    Configuration_List->setObjectName("ListBox1");
    // One row at a time, so Name_Conf always refers to a single folder name.
    Configuration_List->setSelectionMode(QAbstractItemView::SingleSelection);
    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    // OK only accepts the dialog; the caller then reads Name_Conf, which the row handler and
    // Load_For_Showing keep current.
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every change of the current row, by mouse or keyboard, copies the matching SL entry into
    // Name_Conf.
    connect(Configuration_List, &QListWidget::currentRowChanged, this, [this] { Configuration_List_Clicked(); });
    resize(377, 351);
    setMinimumSize(260, 200);
    // Set_Lang runs last because it writes into every widget made above.
    Set_Lang();
}

void Open_Project_Dialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The list keeps 16-pixel side margins, starts at y 88 and stops 50 pixels above the bottom;
    // at the starting 377 x 351 it is 345 x 213, with OK at x 185 and Cancel at x 281.
    Configuration_List->setGeometry(16, 88, w - 32, h - 88 - 50);
    Btn_OK->setGeometry(w - 192, h - 38, 80, 26);
    Btn_Cancel->setGeometry(w - 96, h - 38, 80, 26);
}

void Open_Project_Dialog::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Shell_Text::Open_Caption]));
    band_.L_SW_Desc->setText(Q(texts[Shell_Text::Open_Desc]));
    band_.L_SW_Desc->adjustSize();
    L_Configurations->setText(Q(texts[Shell_Text::Open_List_Label]));
    L_Configurations->adjustSize();
    Btn_OK->setText(Q(texts[Shell_Text::Open_Ok]));
    Btn_Cancel->setText(Q(texts[Shell_Text::Open_Cancel]));
    Configuration_List->setToolTip(Q(texts[Shell_Text::Open_List_Hint]));
    Btn_OK->setToolTip(Q(texts[Shell_Text::Open_Ok_Hint]));
    Btn_Cancel->setToolTip(Q(texts[Shell_Text::Open_Cancel_Hint]));
}

void Open_Project_Dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reloaded on every showing, so folders added since the last visit appear.
    Load_For_Showing();
}

void Open_Project_Dialog::Load_For_Showing()
{
    SL = Load_Existing_Configuration(state_.Projects_Dir);
    // Blocks currentRowChanged while the list is refilled, so the handler never runs on
    // half-filled rows; Name_Conf is set explicitly below instead.
    QSignalBlocker quiet(Configuration_List);
    Configuration_List->clear();
    for (const std::string& name : SL)
        Configuration_List->addItem(Q(name));
    int found = Search_Open_Conf(SL, Active_Folder_Name(state_));
    // With no match the first folder is preselected; with no folders found stays negative,
    // Name_Conf becomes empty and setCurrentRow leaves nothing selected.
    if (found < 0 && !SL.empty())
        found = 0;
    Name_Conf = found >= 0 ? SL[static_cast<std::size_t>(found)] : std::string();
    Configuration_List->setCurrentRow(found);
}

void Open_Project_Dialog::Configuration_List_Clicked()
{
    int row = Configuration_List->currentRow();
    // The range check skips the row of -1 that the list reports when nothing is current.
    if (row >= 0 && row < static_cast<int>(SL.size()))
        Name_Conf = SL[static_cast<std::size_t>(row)];
}
