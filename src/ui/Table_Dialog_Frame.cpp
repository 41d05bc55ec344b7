// The shared frame of the table dialogs: bands, buttons and their handlers.
#include "ui/Table_Dialog_Frame.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "localisation/Text_Fill.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "table_kit/Row_Operations.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"
#include "ui/Screen_Fit.h"
#include "ui/Ui_Texts.h"

namespace {

constexpr int Title_Height = 69;
constexpr int Button_Band_Height = 40;
constexpr int Client_Height = 337;
constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
constexpr int Button_Top = 6;
constexpr int Button_Left = 16;   // also the margin right of the last button of the band
constexpr int Button_Step = 118;   // from one row button's left edge to the next
// 16 + 5 × 118 = 606 is the sixth row button's left edge, so 716 is where the row buttons end.
constexpr int Row_Buttons_End = 606 + Button_Width;
constexpr int Tool_Button_Gap = 8;   // between the buttons of attached tools


} // namespace

// Builds the bands but sets no texts; Set_Lang labels the window and its buttons. The body goes in
// later through Set_Body.
Table_Dialog_Frame::Table_Dialog_Frame(Shell_State& state, Message_Box& boxes, QWidget* parent,
                                       const char* object_name, int client_width, const Frame_Texts& texts,
                                       Row_Kind rows)
    : QDialog(parent), state_(state), boxes_(boxes), texts_(texts), rows_(rows), client_width_(client_width)
{
    setObjectName(object_name);
    Apply_Form_Style(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    Create_Bands(client_width);
    resize(client_width, Client_Height);
}

QPushButton* Table_Dialog_Frame::Make_Button(const char* name, int left)
{
    auto* button = Place(new QPushButton(button_band), name, left, Button_Top, Button_Width, Button_Height);
    // Off, so a focused band button does not become the dialog's default and Enter stays with the
    // grid and its editors.
    button->setAutoDefault(false);
    return button;
}

void Table_Dialog_Frame::Create_Bands(int client_width)
{
    title_band = new QWidget(this);
    title_band->setObjectName("P_Title");
    title_band->setFixedHeight(Title_Height);
    band_ = Make_Title_Band(title_band, Q(state_.SW_Code));

    button_band = new QWidget(this);
    button_band->setObjectName("P_Button");
    button_band->setFixedHeight(Button_Band_Height);
    // With the right margin this is 732 pixels, so the six row buttons stay whole unless the
    // client width itself is smaller.
    button_band->setMinimumWidth(std::min(client_width, Row_Buttons_End + Button_Left));
    Btn_OK = Make_Button("Btn_OK", Button_Left);
    Btn_Cancel = Make_Button("Btn_Cancel", Button_Left + Button_Step);
    Btn_DelRow = Make_Button("Btn_DelRow", Button_Left + 2 * Button_Step);
    Btn_InsRow = Make_Button("Btn_InsRow", Button_Left + 3 * Button_Step);
    Btn_CopyRow = Make_Button("Btn_CopyRow", Button_Left + 4 * Button_Step);
    Btn_PasteRow = Make_Button("Btn_PasteRow", Button_Left + 5 * Button_Step);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Accept_Clicked(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Cancel_Clicked(); });
    connect(Btn_DelRow, &QPushButton::clicked, this, [this] { Delete_Row_Clicked(); });
    connect(Btn_InsRow, &QPushButton::clicked, this, [this] { Insert_Row_Clicked(); });
    connect(Btn_CopyRow, &QPushButton::clicked, this, [this] { Copy_Row_Clicked(); });
    connect(Btn_PasteRow, &QPushButton::clicked, this, [this] { Paste_Row_Clicked(); });

    // Index 1 holds a stretch that Set_Body takes out and replaces with the body.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_band);
    layout->addStretch(1);
    layout->addWidget(button_band);
}

QPushButton* Table_Dialog_Frame::Add_Band_Button(const char* name, int caption, int hint)
{
    // The filter is installed once, with the first tool button; from then on, resizes and layout
    // requests of the band place the tools again.
    if (band_buttons_.empty())
        button_band->installEventFilter(this);
    // Each new button is labelled before the placing, so its size hint already reflects its text.
    band_buttons_.push_back({Make_Button(name, Row_Buttons_End + Tool_Button_Gap), caption, hint});
    Label_Band_Buttons();
    Place_Band_Buttons();
    return band_buttons_.back().Button;
}

// The last added button at the band's right margin, the others to its left;
// where the band is too narrow, they start a gap right of the row buttons.
// Buttons of the full width where they all fit, else each as wide as its
// text: four tools and the six row buttons fit into the dialog's width so.
void Table_Dialog_Frame::Place_Band_Buttons()
{
    // Example: with a band 1000 wide, first_left is 724 and room is 260. Two tools need 2 × 110 +
    // 8 = 228 ≤ 260, so both get full width. Left is max(1000 − 16 − 228, 724) = 756, giving
    // buttons at 756 and 874, the last one ending at 984.
    const int first_left = Row_Buttons_End + Tool_Button_Gap;
    const int room = button_band->width() - Button_Left - first_left;
    const int count = static_cast<int>(band_buttons_.size());
    const bool full_width = count * Button_Width + (count - 1) * Tool_Button_Gap <= room;
    std::vector<int> widths;
    int total = (count - 1) * Tool_Button_Gap;
    for (const Band_Button& band_button : band_buttons_) {
        widths.push_back(full_width ? Button_Width : band_button.Button->sizeHint().width());
        total += widths.back();
    }
    // On a narrow band, left stops at first_left, and buttons that still do not fit reach past the
    // right margin.
    int left = std::max(button_band->width() - Button_Left - total, first_left);
    for (int i = 0; i < count; ++i) {
        band_buttons_[i].Button->setGeometry(left, Button_Top, widths[i], Button_Height);
        left += widths[i] + Tool_Button_Gap;
    }
}

bool Table_Dialog_Frame::eventFilter(QObject* watched, QEvent* event)
{
    // A new text (a language change) asks the band for a new layout.
    if (watched == button_band && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        Place_Band_Buttons();
    return QDialog::eventFilter(watched, event);
}

void Table_Dialog_Frame::Set_Body(QWidget* body)
{
    // Index 1 must still be the stretch that Create_Bands put in. The body takes it over with
    // stretch factor 1, so the body gets all the height between the two bands.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    QLayoutItem* stretch = layout->takeAt(1);
    delete stretch;
    layout->insertWidget(1, body, 1);
    // findChildren does not include the body itself, so a body that is itself a grid is handled
    // below.
    for (Grid_View* grid : body->findChildren<Grid_View*>())
        grid->Set_Page_Width(client_width_);
    if (auto* grid = qobject_cast<Grid_View*>(body))
        grid->Set_Page_Width(client_width_);
}

namespace {

// No_Text leaves that part as it stands; the cast relies on each caller handing in a push button.
void Set_Caption(QWidget* widget, const Text_Table& texts, int caption, int hint)
{
    auto* button = static_cast<QPushButton*>(widget);
    if (caption != No_Text)
        button->setText(Q(texts[caption]));
    if (hint != No_Text)
        button->setToolTip(Q(texts[hint]));
}

} // namespace

// Relabelled is emitted last, so a dialog relabelling its own parts sees the frame's texts already
// set.
void Table_Dialog_Frame::Set_Frame_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    if (texts_.Caption != No_Text)
        setWindowTitle(Q(texts[texts_.Caption]));
    if (texts_.Desc != No_Text) {
        band_.L_SW_Desc->setText(Q(texts[texts_.Desc]));
        // The label is sized again, so it fits the length of the new text.
        band_.L_SW_Desc->adjustSize();
    }
    Set_Caption(Btn_OK, texts, texts_.Ok, texts_.Ok_Hint);
    Set_Caption(Btn_Cancel, texts, texts_.Cancel, texts_.Cancel_Hint);
    Set_Caption(Btn_DelRow, texts, texts_.Del_Row, texts_.Del_Row_Hint);
    Set_Caption(Btn_InsRow, texts, texts_.Ins_Row, texts_.Ins_Row_Hint);
    Set_Caption(Btn_CopyRow, texts, texts_.Copy_Row, texts_.Copy_Row_Hint);
    Set_Caption(Btn_PasteRow, texts, texts_.Paste_Row, texts_.Paste_Row_Hint);
    Label_Band_Buttons();
    emit Relabelled();
}

void Table_Dialog_Frame::Label_Band_Buttons()
{
    for (const Band_Button& band_button : band_buttons_)
        Set_Caption(band_button.Button, state_.Lang_Text, band_button.Caption, band_button.Hint);
}

void Table_Dialog_Frame::Set_Lang()
{
    Set_Frame_Lang();
}

void Table_Dialog_Frame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows from the window system, such as a restore after minimising, neither refit the window
    // nor reload it; only a show from code does.
    if (event->spontaneous())
        return;
    Fit_Into_Available_Screen(*this);
    Show_Contents();
}

// Order matters: editors are closed and kept copies dropped, then the contents load, then the
// loaded state is kept as the basis of Changed_Since_Showing.
void Table_Dialog_Frame::Show_Contents()
{
    for (Grid_View* grid : findChildren<Grid_View*>()) {
        // Otherwise an editor left from the last showing could write its old text over the freshly
        // loaded rows.
        grid->Discard_Editor();
        grid->Grid().Drop_Kept_State();   // the reload below is no change to keep a copy for
    }
    emit Form_Showing();
    Load_For_Showing();
    Keep_Shown_Contents();
    emit Form_Shown();
}

// Kept by the grids themselves, which copy it only when first changed; the
// views are listed so that a grid the showing did not know counts as a change.
void Table_Dialog_Frame::Keep_Shown_Contents()
{
    shown_grids_.clear();
    for (Grid_View* grid : findChildren<Grid_View*>()) {
        grid->Grid().Keep_State();
        shown_grids_.push_back(grid);
    }
}

// Example: two grids were kept at showing and a third exists now, so 3 ≠ 2 counts as a change. A
// kept grid that is gone, lost its kept copy, or differs from it counts as well.
bool Table_Dialog_Frame::Changed_Since_Showing() const
{
    const QList<Grid_View*> grids = findChildren<Grid_View*>();
    if (static_cast<std::size_t>(grids.size()) != shown_grids_.size())
        return true;
    for (Grid_View* grid : shown_grids_)
        if (!grids.contains(grid) || !grid->Grid().Has_Kept_State() || grid->Grid().Differs_From_Kept())
            return true;
    return false;
}

void Table_Dialog_Frame::Commit_Edits()
{
    for (Grid_View* grid : findChildren<Grid_View*>())
        grid->Commit_Editor();
}

// Gives true when no filled rows would be left out or the user answers Yes. On No, the key
// column's first blank row becomes the current cell and false stops the save.
bool Table_Dialog_Frame::Confirm_Rows_Left_Out(Grid_View* grid, int key_column, const std::string& prefix)
{
    const Grid_Data& data = grid->Grid();
    const Rows_Left_Out left_out = Rows_Not_Saved(data, key_column);
    if (left_out.Filled_Rows == 0)
        return true;
    const Text_Table& texts = state_.Lang_Text;
    // The text's three places get the first blank row, the key column's header text and the number
    // of filled rows, after the caller's prefix.
    const std::string question =
        prefix + Fill_Text(texts[Ui_Text::Rows_Left_Out], {std::to_string(left_out.First_Blank_Row),
                                                       texts[data.Column(key_column).Header_Text],
                                                       std::to_string(left_out.Filled_Rows)});
    if (boxes_.Question(question))
        return true;
    Go_To_Cell(grid, Grid_Cell{key_column, left_out.First_Blank_Row});
    return false;
}

void Table_Dialog_Frame::Go_To_Cell(Grid_View* grid, Grid_Cell cell)
{
    grid->Set_Current_Cell(cell);
    grid->setFocus();
}

void Table_Dialog_Frame::Accept_Clicked()
{
    // Editors are committed first, so the checks see what was typed. The steps run in order check,
    // confirm, save, and only a successful save closes the dialog as accepted.
    Commit_Edits();
    if (!Check_Data() || !Confirm_Save())
        return;
    if (Save_File())
        accept();
}

void Table_Dialog_Frame::Cancel_Clicked()
{
    // Cancel goes through reject, so it asks the same unsaved-changes question as Escape.
    reject();
}

// Escape and the close box come here too (QDialog turns both into reject).
// Text still open in a cell editor counts as a change.
void Table_Dialog_Frame::reject()
{
    Commit_Edits();
    // The question comes only when something changed; No keeps the dialog open.
    if (Changed_Since_Showing() && !boxes_.Question(state_.Lang_Text[Ui_Text::Leave_Unsaved_Table]))
        return;
    QDialog::reject();
}

void Table_Dialog_Frame::Delete_Row_Clicked()
{
    Commit_Edits();
    Grid_View* grid = Current_Grid();
    // Row is 0 when there is no grid or no current cell; Is_Data_Row decides whether a row can be
    // deleted at all.
    int row = grid ? grid->Current_Row() : 0;
    if (!grid || !grid->Grid().Is_Data_Row(row))
        return;
    // The question is the dialog's delete text with the row number appended, so for row 3 it ends
    // in "3".
    if (!boxes_.Question(state_.Lang_Text[texts_.Delete_Question] + std::to_string(row)))
        return;
    if (rows_ == Row_Kind::Check_Box)
        Delete_Row_Check_Box(grid->Grid(), row, true);
    else
        Delete_Row(grid->Grid(), row);
}

void Table_Dialog_Frame::Insert_Row_Clicked()
{
    Commit_Edits();
    // No Is_Data_Row check is made here; the current row, 0 when there is none, goes to the row
    // operation as it stands.
    if (Grid_View* grid = Current_Grid()) {
        if (rows_ == Row_Kind::Check_Box)
            Insert_Row_Check_Box(grid->Grid(), grid->Current_Row(), true);
        else
            Insert_Row(grid->Grid(), grid->Current_Row(), true);
    }
}

void Table_Dialog_Frame::Copy_Row_Clicked()
{
    Commit_Edits();
    Grid_View* grid = Current_Grid();
    if (!grid || !grid->Grid().Is_Data_Row(grid->Current_Row()))
        return;
    if (rows_ == Row_Kind::Check_Box)
        Copy_Row_Check_Box(state_.Clipboard, grid->Grid(), grid->Current_Row());
    else
        Copy_Row(state_.Clipboard, grid->Grid(), grid->Current_Row());
    // Set only after a copy has run; Paste_Row_Clicked passes the flag on to the paste operation.
    Copy_Flag() = true;
}

void Table_Dialog_Frame::Paste_Row_Clicked()
{
    Commit_Edits();
    // The message boxes go in too, so the paste operation can ask or report on its own.
    if (Grid_View* grid = Current_Grid()) {
        if (rows_ == Row_Kind::Check_Box)
            Paste_Row_Check_Box(state_.Clipboard, state_.Lang_Text, boxes_, grid->Grid(), grid->Current_Row(),
                                Copy_Flag());
        else
            Paste_Row(state_.Clipboard, state_.Lang_Text, boxes_, grid->Grid(), grid->Current_Row(), Copy_Flag());
    }
}

bool Table_Dialog_Frame::Load_Table(pugi::xml_document& doc, const std::filesystem::path& file)
{
    // file_state_ is shared by Load_Table and Save_Table. A load shows its message whenever there
    // is one, even when the load succeeds.
    Table_Load load = Load_Table_File(doc, file, file_state_);
    if (!load.Message.empty())
        boxes_.Error(load.Message);
    return load.ok();
}

bool Table_Dialog_Frame::Save_Table(const pugi::xml_document& doc, const std::filesystem::path& file)
{
    // A save shows its message only when it failed.
    Table_Save save = Save_Table_File(doc, file, file_state_);
    if (!save.ok())
        boxes_.Error(save.Message);
    return save.ok();
}
