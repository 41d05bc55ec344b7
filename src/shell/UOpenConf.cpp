// Open Configuration dialog.
#include "shell/UOpenConf.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "shell/Configurations.h"
#include "shell/Shell_Texts.h"
#include "state/Shell_State.h"
#include "ui/Qt_Text.h"

TFOpenConf::TFOpenConf(Shell_State& state, QWidget* parent) : QDialog(parent), state_(state)
{
    FormCreate();
}

void TFOpenConf::FormCreate()
{
    setObjectName("FOpenConf");
    Apply_Form_Style(this);
    band_ = Make_Title_Band(this, Q(state_.SW_Code));
    Label1 = Make_Label(this, "Label1", 16, 70);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Only one configuration can be chosen at a time.
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    // OK closes the dialog without any further check. The choice travels in Name_Conf, which
    // FormShow and ListBox1Click keep up to date.
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs on every change of the current row, whether by mouse or by keyboard.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    // The list and the buttons get no geometry here; resizeEvent places them, and this resize
    // triggers that event.
    resize(377, 351);
    setMinimumSize(260, 200);
    Set_Lang();
}

void TFOpenConf::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The list runs from y 88 to 50 px above the bottom, and the buttons sit 38 px above the
    // bottom, aligned to the right. At a width of 377, OK is at x 185 and Cancel at x 281; the
    // minimum height of 200 still leaves the list 62 px.
    ListBox1->setGeometry(16, 88, w - 32, h - 88 - 50);
    Btn_OK->setGeometry(w - 192, h - 38, 80, 26);
    Btn_Cancel->setGeometry(w - 96, h - 38, 80, 26);
}

void TFOpenConf::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Shell_Text::Open_Caption]));
    band_.L_SW_Desc->setText(Q(texts[Shell_Text::Open_Desc]));
    band_.L_SW_Desc->adjustSize();
    Label1->setText(Q(texts[Shell_Text::Open_List_Label]));
    Label1->adjustSize();
    Btn_OK->setText(Q(texts[Shell_Text::Open_Ok]));
    Btn_Cancel->setText(Q(texts[Shell_Text::Open_Cancel]));
    ListBox1->setToolTip(Q(texts[Shell_Text::Open_List_Hint]));
    Btn_OK->setToolTip(Q(texts[Shell_Text::Open_Ok_Hint]));
    Btn_Cancel->setToolTip(Q(texts[Shell_Text::Open_Cancel_Hint]));
}

void TFOpenConf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFOpenConf::FormShow()
{
    // The list is read again from Projects_Dir on every showing, so configurations created
    // meanwhile appear.
    SL = Load_Existing_Configuration(state_.Projects_Dir);
    // The blocker lasts to the end of the method, so clearing, filling and setCurrentRow emit no
    // currentRowChanged. Name_Conf is set explicitly below instead.
    QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    for (const std::string& name : SL)
        ListBox1->addItem(Q(name));
    int found = Search_Open_Conf(SL, Active_Folder_Name(state_));
    // If the active folder is not found, the first configuration is chosen. An empty list keeps
    // -1, leaving Name_Conf empty and no row selected.
    if (found < 0 && !SL.empty())
        found = 0;
    Name_Conf = found >= 0 ? SL[static_cast<std::size_t>(found)] : std::string();
    ListBox1->setCurrentRow(found);
}

void TFOpenConf::ListBox1Click()
{
    int row = ListBox1->currentRow();
    // The range check skips row -1, which a list with no current row reports; Name_Conf then keeps
    // its last value.
    if (row >= 0 && row < static_cast<int>(SL.size()))
        Name_Conf = SL[static_cast<std::size_t>(row)];
}
