// The Modbus TCP master access dialog: binds the two grids of the access
// table to their pages and runs the table's load, check and save.
#include "tables/UModbus_TCP_Master_Set_Access.h"

#include <algorithm>

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "exchange/UTable_Tools.h"
#include "localisation/File_Messages.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "tables/ModbusTCPM_SetAccess_File.h"
#include "tables/Tables_Texts.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

// The client width in pixels handed to the frame.
constexpr int Client_Width = 1150;

// Maps each caption and hint of the frame to its index in the language texts.
Frame_Texts Modbus_Frame_Texts()
{
    Frame_Texts texts;
    texts.Caption = Tables_Text::Modbus_Caption;
    texts.Desc = Tables_Text::Modbus_Desc;
    texts.Ok = Tables_Text::Modbus_Ok;
    texts.Ok_Hint = Tables_Text::Modbus_Ok_Hint;
    texts.Cancel = Tables_Text::Modbus_Cancel;
    texts.Cancel_Hint = Tables_Text::Modbus_Cancel_Hint;
    texts.Del_Row = Tables_Text::Modbus_Del_Row;
    texts.Del_Row_Hint = Tables_Text::Modbus_Del_Row_Hint;
    texts.Ins_Row = Tables_Text::Modbus_Ins_Row;
    texts.Ins_Row_Hint = Tables_Text::Modbus_Ins_Row_Hint;
    // The table has no captions of its own for Copy and Paste: those of the
    // IEC 61850 dialog, translated with it.
    texts.Copy_Row = Tables_Text::IEC_Copy_Row;
    texts.Copy_Row_Hint = Tables_Text::Modbus_Copy_Row_Hint;
    texts.Paste_Row = Tables_Text::IEC_Paste_Row;
    texts.Paste_Row_Hint = Tables_Text::Modbus_Paste_Row_Hint;
    texts.Delete_Question = Tables_Text::Modbus_Delete_Question;
    return texts;
}

// A page of the page control holding one grid that fills it.
QWidget* Make_Page(QTabWidget* pages, const char* name, Grid_View* grid)
{
    // The page is created with the tab widget as its parent. The grid is moved onto it with zero
    // margins, so the grid fills the page.
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    grid->setParent(page);
    layout->addWidget(grid);
    // The tab is added without a caption. Set_Lang fills it in.
    pages->addTab(page, QString());
    return page;
}

}   // namespace

// Row_Kind::Plain selects the plain row operations. The certificates dialog asks for the check-box
// variant instead.
TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(Shell_State& state, Message_Box& boxes,
                                                               QWidget* parent)
    : Table_Dialog_Frame(state, boxes, parent, "FModbus_TCP_Master_Set_Access", Client_Width,
                         Modbus_Frame_Texts(), Row_Kind::Plain)
{
    FormCreate();
}

void TFModbus_TCP_Master_Set_Access::FormCreate()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Each view is bound to one grid of table_, so edits go straight into the access table.
    ACG_Modbus_Read = new Grid_View(state_, table_.Read, "ACG_Modbus_Read");
    ACG_Modbus_Write = new Grid_View(state_, table_.Write, "ACG_Modbus_Write");
    TS_Modbus_Read = Make_Page(PageControl1, "TS_Modbus_Read", ACG_Modbus_Read);
    TS_Modbus_Write = Make_Page(PageControl1, "TS_Modbus_Write", ACG_Modbus_Write);
    // The currentChanged connection is made before Set_Lang, and Set_Lang runs after both pages
    // exist because it looks the tabs up by their page widgets.
    Set_Body(PageControl1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { Page_Changed(); });
    Set_Lang();
    // Both grids are handed to the table tools, in Read, Write order.
    Attach_Table_Tools(*this, Exchange_Table::Modbus, {ACG_Modbus_Read, ACG_Modbus_Write});
}

void TFModbus_TCP_Master_Set_Access::Set_Lang()
{
    Set_Frame_Lang();
    const Text_Table& texts = state_.Lang_Text;
    // indexOf finds each tab by its page widget, so the caption lands on the right tab whatever
    // the tab order.
    PageControl1->setTabText(PageControl1->indexOf(TS_Modbus_Read), Q(texts[Tables_Text::Modbus_Read_Page]));
    PageControl1->setTabText(PageControl1->indexOf(TS_Modbus_Write), Q(texts[Tables_Text::Modbus_Write_Page]));
    ACG_Modbus_Read->Texts_Changed();
    ACG_Modbus_Write->Texts_Changed();
}

void TFModbus_TCP_Master_Set_Access::FormShow()
{
    // Init_Rows resets both data areas to 1500 bytes and leaves numbered, enabled, blank rows.
    // This makes rows missing from the file, or all rows after a failed read, start blank.
    table_.Init_Rows();
    PageControl1->setCurrentWidget(TS_Modbus_Read);
    Modbus_Load load = Load_ModbusTCPM_SetAccess(table_, state_.Configuration.Files.ModbusTCPM_SetAccess, file_state_);
    // A non-empty load message means the file could not be read. The user is shown its name and
    // the reason, and the initialised rows stay.
    if (!load.Message.empty())
        boxes_.Error(
            File_Not_Readable_Text(state_.Lang_Text, state_.Configuration.Files.ModbusTCPM_SetAccess, load.Reason));
    // Both copy flags are cleared, so a row copied during an earlier showing cannot be pasted.
    Do_Copy_In_Read = false;
    Do_Copy_In_Write = false;
    // Both grids start on their first cell, so that the row buttons act on
    // row 1 before anything is clicked, on either page.
    for (Grid_View* grid : {ACG_Modbus_Read, ACG_Modbus_Write})
        grid->Set_Current_Cell(Grid_Cell{Col_Enable, 1});
    ACG_Modbus_Read->setFocus();
}

void TFModbus_TCP_Master_Set_Access::Page_Changed()
{
    Grid_View* grid = Current_Grid();
    // Row 0 is not a data row. A page whose current cell is still there is moved to Enable of row
    // 1 before it takes the focus.
    if (grid->Current_Row() == 0)
        grid->Set_Current_Cell(Grid_Cell{Col_Enable, 1});
    grid->setFocus();
}

bool TFModbus_TCP_Master_Set_Access::Controllo_dati()
{
    // First_Fault checks the Read grid before the Write grid. It is used instead of Check_Data
    // because it also gives the page and cell of the fault.
    std::optional<Modbus_Fault> fault = table_.First_Fault(state_.Lang_Text);
    if (!fault)
        return true;
    boxes_.Error(fault->Message);
    // The page comes to the front before the cell is selected, so the user sees the faulty cell.
    Show_Page(fault->Page);
    Go_To_Cell(Page_Grid(fault->Page), fault->Cell);
    return false;
}

// Each page is asked about in turn, brought to the front first so that the
// user sees the rows the question is about.
bool TFModbus_TCP_Master_Set_Access::Confirm_Save()
{
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write}) {
        // The key column is IP Address. A page with no filled rows left out of the save is skipped
        // without a question.
        if (Rows_Not_Saved(table_.Grid(page), Col_IP_Address).Filled_Rows == 0)
            continue;
        Show_Page(page);
        const Text_Index page_name
            = page == Modbus_Page::Read ? Tables_Text::Modbus_Read_Page : Tables_Text::Modbus_Write_Page;
        // The question carries the page's translated name in square brackets, so the user knows
        // which grid it is about.
        const std::string prefix = "[" + state_.Lang_Text[page_name] + "] ";
        // Declining on either page cancels the save. The Write page is only asked once the Read
        // page has been accepted.
        if (!Confirm_Rows_Left_Out(Page_Grid(page), Col_IP_Address, prefix))
            return false;
    }
    return true;
}

bool TFModbus_TCP_Master_Set_Access::Save_File()
{
    pugi::xml_document doc;
    // The document is built from the whole table, both grids included.
    Build_ModbusTCPM_SetAccess(table_, doc);
    return Save_Table(doc, state_.Configuration.Files.ModbusTCPM_SetAccess);
}

Modbus_Page TFModbus_TCP_Master_Set_Access::Page_In_Front() const
{
    // Any page other than the Write page counts as Read.
    return PageControl1->currentWidget() == TS_Modbus_Write ? Modbus_Page::Write : Modbus_Page::Read;
}

Grid_View* TFModbus_TCP_Master_Set_Access::Page_Grid(Modbus_Page page) const
{
    return page == Modbus_Page::Write ? ACG_Modbus_Write : ACG_Modbus_Read;
}

void TFModbus_TCP_Master_Set_Access::Show_Page(Modbus_Page page)
{
    PageControl1->setCurrentWidget(page == Modbus_Page::Write ? TS_Modbus_Write : TS_Modbus_Read);
}

Grid_View* TFModbus_TCP_Master_Set_Access::Current_Grid()
{
    return Page_Grid(Page_In_Front());
}

bool& TFModbus_TCP_Master_Set_Access::Copy_Flag()
{
    // Returns a reference, so whoever sets or clears it changes the flag of the page in front
    // only.
    return Page_In_Front() == Modbus_Page::Write ? Do_Copy_In_Write : Do_Copy_In_Read;
}

void TFModbus_TCP_Master_Set_Access::Btn_CopyRowClick()
{
    // The frame does the copy on the page in front first; the flag of the other page is then
    // cleared.
    Table_Dialog_Frame::Btn_CopyRowClick();
    // A copy on one page withdraws the other page's copy.
    if (Page_In_Front() == Modbus_Page::Write)
        Do_Copy_In_Read = false;
    else
        Do_Copy_In_Write = false;
}
