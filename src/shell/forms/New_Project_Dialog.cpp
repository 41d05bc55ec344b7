// New Configuration dialog.
#include "shell/forms/New_Project_Dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Message_Box.h"
#include "shell/Configurations.h"
#include "shell/Shell_Texts.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

New_Project_Dialog::New_Project_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes)
{
    // Builds the widgets and labels them at once, so the dialog is complete before its first
    // showing.
    Create_Widgets();
}

void New_Project_Dialog::Create_Widgets()
{
    setObjectName("FNew_Project");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    band_ = Make_Title_Band(this, Q(state_.SW_Code));
    L_Name = Make_Label(this, "Label1", 16, 70);
    E_New_Proj = Place(new QLineEdit(this), "E_New_Proj", 16, 88, 299, 22);
    Btn_OK = Place(new QPushButton(this), "Btn_OK", 147, 126, 80, 26);
    Btn_Cancel = Place(new QPushButton(this), "Btn_Cancel", 235, 126, 80, 26);
    // Both buttons lose autoDefault so that Enter in the name field is handled only through
    // returnPressed. Otherwise a default button could also fire, running Accept_Clicked twice.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_OK, &QPushButton::clicked, this, &New_Project_Dialog::Accept_Clicked);
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &New_Project_Dialog::Accept_Clicked);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // 16 + 299 = 315 for the field, and Btn_Cancel ends at 235 + 80 = 315, which leaves a 16-pixel
    // margin on both sides of the 331-pixel width.
    setFixedSize(331, 162);
    Set_Lang();
}

void New_Project_Dialog::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Shell_Text::New_Caption]));
    band_.L_SW_Desc->setText(Q(texts[Shell_Text::New_Desc]));
    band_.L_SW_Desc->adjustSize();
    L_Name->setText(Q(texts[Shell_Text::New_Name_Label]));
    L_Name->adjustSize();
    Btn_OK->setText(Q(texts[Shell_Text::New_Ok]));
    Btn_Cancel->setText(Q(texts[Shell_Text::New_Cancel]));
    E_New_Proj->setToolTip(Q(texts[Shell_Text::New_Name_Hint]));
    Btn_OK->setToolTip(Q(texts[Shell_Text::New_Ok_Hint]));
    Btn_Cancel->setToolTip(Q(texts[Shell_Text::New_Cancel_Hint]));
}

void New_Project_Dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base class, on every showing, so each opening starts with an empty field that
    // has the focus.
    Load_For_Showing();
}

void New_Project_Dialog::Load_For_Showing()
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void New_Project_Dialog::Accept_Clicked()
{
    // Only the Created outcome closes the dialog. Any other outcome shows its message, and the
    // dialog stays open with the typed name kept for correction.
    New_Project_Outcome outcome = Create_Configuration(state_, S(E_New_Proj->text()));
    if (outcome == New_Project_Outcome::Created) {
        accept();
        return;
    }
    boxes_.Error(state_.Lang_Text[New_Project_Message(outcome)]);
}
