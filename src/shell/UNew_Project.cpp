// New Configuration dialog.
#include "shell/UNew_Project.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Message_Box.h"
#include "shell/Configurations.h"
#include "shell/Shell_Texts.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

TFNew_Project::TFNew_Project(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : QDialog(parent), state_(state), boxes_(boxes)
{
    FormCreate();
}

void TFNew_Project::FormCreate()
{
    setObjectName("FNew_Project");
    Apply_Form_Style(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The band is created with SW_Code; Set_Lang then fills its description line.
    band_ = Make_Title_Band(this, Q(state_.SW_Code));
    Label1 = Make_Label(this, "Label1", 16, 70);
    E_New_Proj = Place(new QLineEdit(this), "E_New_Proj", 16, 88, 299, 22);
    Btn_OK = Place(new QPushButton(this), "Btn_OK", 147, 126, 80, 26);
    Btn_Cancel = Place(new QPushButton(this), "Btn_Cancel", 235, 126, 80, 26);
    // With autoDefault off, Enter in the name field reaches only returnPressed and does not also
    // press a default button.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    // Pressing Enter in the name field runs the same check as clicking OK.
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(331, 162);
    // The texts are set from Lang_Text only here, at creation.
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Shell_Text::New_Caption]));
    band_.L_SW_Desc->setText(Q(texts[Shell_Text::New_Desc]));
    band_.L_SW_Desc->adjustSize();
    Label1->setText(Q(texts[Shell_Text::New_Name_Label]));
    Label1->adjustSize();
    Btn_OK->setText(Q(texts[Shell_Text::New_Ok]));
    Btn_Cancel->setText(Q(texts[Shell_Text::New_Cancel]));
    E_New_Proj->setToolTip(Q(texts[Shell_Text::New_Name_Hint]));
    Btn_OK->setToolTip(Q(texts[Shell_Text::New_Ok_Hint]));
    Btn_Cancel->setToolTip(Q(texts[Shell_Text::New_Cancel_Hint]));
}

void TFNew_Project::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFNew_Project::FormShow()
{
    // Cleared on every showing, so the name typed last time is not offered again; focus goes to
    // the field ready for typing.
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    // Create_Configuration decides the outcome. Only Created closes the dialog; any other outcome
    // keeps it open with an error box, so the name can be corrected.
    New_Project_Outcome outcome = Create_Configuration(state_, S(E_New_Proj->text()));
    if (outcome == New_Project_Outcome::Created) {
        accept();
        return;
    }
    boxes_.Error(state_.Lang_Text[New_Project_Message(outcome)]);
}
