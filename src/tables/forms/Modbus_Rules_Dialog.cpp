// The Modbus TCP master access dialog: binds the two grids of the access
// table to their pages and runs the table's load, check and save.
#include "tables/forms/Modbus_Rules_Dialog.h"

#include <algorithm>

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "exchange/forms/Table_Tools.h"
#include "localisation/File_Messages.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "tables/ModbusTCPM_SetAccess_File.h"
#include "tables/Tables_Texts.h"
#include "ui/Grid_View.h"
#include "ui/Qt_Text.h"

namespace {

constexpr int Client_Width = 1150;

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
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    grid->setParent(page);
    layout->addWidget(grid);
    pages->addTab(page, QString());
    return page;
}

}   // namespace

Modbus_Rules_Dialog::Modbus_Rules_Dialog(Shell_State& state, Message_Box& boxes,
                                         QWidget* parent)
    : Table_Dialog_Frame(state, boxes, parent, "FModbus_TCP_Master_Set_Access", Client_Width,
                         Modbus_Frame_Texts(), Row_Kind::Plain)
{
    Create_Widgets();
}

void Modbus_Rules_Dialog::Create_Widgets()
{
    Page_Tabs = new QTabWidget(this);
    Page_Tabs->setObjectName("PageControl1");
    Read_Grid = new Grid_View(state_, table_.Read, "ACG_Modbus_Read");
    Write_Grid = new Grid_View(state_, table_.Write, "ACG_Modbus_Write");
    Read_Page = Make_Page(Page_Tabs, "TS_Modbus_Read", Read_Grid);
    Write_Page = Make_Page(Page_Tabs, "TS_Modbus_Write", Write_Grid);
    Set_Body(Page_Tabs);
    connect(Page_Tabs, &QTabWidget::currentChanged, this, [this] { Page_Changed(); });
    Set_Lang();
    Attach_Table_Tools(*this, Exchange_Table::Modbus, {Read_Grid, Write_Grid});
}

void Modbus_Rules_Dialog::Set_Lang()
{
    Set_Frame_Lang();
    const Text_Table& texts = state_.Lang_Text;
    Page_Tabs->setTabText(Page_Tabs->indexOf(Read_Page), Q(texts[Tables_Text::Modbus_Read_Page]));
    Page_Tabs->setTabText(Page_Tabs->indexOf(Write_Page), Q(texts[Tables_Text::Modbus_Write_Page]));
    Read_Grid->Texts_Changed();
    Write_Grid->Texts_Changed();
}

void Modbus_Rules_Dialog::Load_For_Showing()
{
    table_.Init_Rows();
    Page_Tabs->setCurrentWidget(Read_Page);
    Modbus_Load load = Load_ModbusTCPM_SetAccess(table_, state_.Configuration.Files.ModbusTCPM_SetAccess, file_state_);
    if (!load.Message.empty())
        boxes_.Error(
            File_Not_Readable_Text(state_.Lang_Text, state_.Configuration.Files.ModbusTCPM_SetAccess, load.Reason));
    Do_Copy_In_Read = false;
    Do_Copy_In_Write = false;
    // Both grids start on their first cell, so that the row buttons act on
    // row 1 before anything is clicked, on either page.
    for (Grid_View* grid : {Read_Grid, Write_Grid})
        grid->Set_Current_Cell(Grid_Cell{Col_Enable, 1});
    Read_Grid->setFocus();
}

void Modbus_Rules_Dialog::Page_Changed()
{
    Grid_View* grid = Current_Grid();
    if (grid->Current_Row() == 0)
        grid->Set_Current_Cell(Grid_Cell{Col_Enable, 1});
    grid->setFocus();
}

bool Modbus_Rules_Dialog::Check_Data()
{
    std::optional<Modbus_Fault> fault = table_.First_Fault(state_.Lang_Text);
    if (!fault)
        return true;
    boxes_.Error(fault->Message);
    Show_Page(fault->Page);
    Go_To_Cell(Page_Grid(fault->Page), fault->Cell);
    return false;
}

// Each page is asked about in turn, brought to the front first so that the
// user sees the rows the question is about.
bool Modbus_Rules_Dialog::Confirm_Save()
{
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write}) {
        if (Rows_Not_Saved(table_.Grid(page), Col_IP_Address).Filled_Rows == 0)
            continue;
        Show_Page(page);
        const Text_Index page_name
            = page == Modbus_Page::Read ? Tables_Text::Modbus_Read_Page : Tables_Text::Modbus_Write_Page;
        const std::string prefix = "[" + state_.Lang_Text[page_name] + "] ";
        if (!Confirm_Rows_Left_Out(Page_Grid(page), Col_IP_Address, prefix))
            return false;
    }
    return true;
}

bool Modbus_Rules_Dialog::Save_File()
{
    pugi::xml_document doc;
    Build_ModbusTCPM_SetAccess(table_, doc);
    return Save_Table(doc, state_.Configuration.Files.ModbusTCPM_SetAccess);
}

Modbus_Page Modbus_Rules_Dialog::Page_In_Front() const
{
    return Page_Tabs->currentWidget() == Write_Page ? Modbus_Page::Write : Modbus_Page::Read;
}

Grid_View* Modbus_Rules_Dialog::Page_Grid(Modbus_Page page) const
{
    return page == Modbus_Page::Write ? Write_Grid : Read_Grid;
}

void Modbus_Rules_Dialog::Show_Page(Modbus_Page page)
{
    Page_Tabs->setCurrentWidget(page == Modbus_Page::Write ? Write_Page : Read_Page);
}

Grid_View* Modbus_Rules_Dialog::Current_Grid()
{
    return Page_Grid(Page_In_Front());
}

bool& Modbus_Rules_Dialog::Copy_Flag()
{
    return Page_In_Front() == Modbus_Page::Write ? Do_Copy_In_Write : Do_Copy_In_Read;
}

void Modbus_Rules_Dialog::Copy_Row_Clicked()
{
    Table_Dialog_Frame::Copy_Row_Clicked();
    // A copy on one page withdraws the other page's copy.
    if (Page_In_Front() == Modbus_Page::Write)
        Do_Copy_In_Read = false;
    else
        Do_Copy_In_Write = false;
}
