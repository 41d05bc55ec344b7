// The IEC 61850 variables dialog: binds the grid Variables_View to the table's core.
#include "tables/forms/Variables_Dialog.h"

#include "exchange/forms/Table_Tools.h"
#include "localisation/File_Messages.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "table_kit/Number_Helpers.h"
#include "tables/Tables_Texts.h"
#include "ui/Grid_View.h"

namespace {

Frame_Texts IEC61850_Texts()
{
    Frame_Texts texts;
    texts.Caption = Tables_Text::IEC_Caption;
    texts.Desc = Tables_Text::IEC_Desc;
    // Each line assigns a caption and its hint, joined by the comma operator.
    texts.Ok = Tables_Text::IEC_Ok, texts.Ok_Hint = Tables_Text::IEC_Ok_Hint;
    texts.Cancel = Tables_Text::IEC_Cancel, texts.Cancel_Hint = Tables_Text::IEC_Cancel_Hint;
    texts.Del_Row = Tables_Text::IEC_Del_Row, texts.Del_Row_Hint = Tables_Text::IEC_Del_Row_Hint;
    texts.Ins_Row = Tables_Text::IEC_Ins_Row, texts.Ins_Row_Hint = Tables_Text::IEC_Ins_Row_Hint;
    texts.Copy_Row = Tables_Text::IEC_Copy_Row, texts.Copy_Row_Hint = Tables_Text::IEC_Copy_Row_Hint;
    texts.Paste_Row = Tables_Text::IEC_Paste_Row, texts.Paste_Row_Hint = Tables_Text::IEC_Paste_Row_Hint;
    texts.Delete_Question = Tables_Text::IEC_Delete_Question;
    return texts;
}

constexpr int Client_Width = 1155;

} // namespace

// The grid data is built before Create_Widgets, which binds the view to it.
Variables_Dialog::Variables_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : Table_Dialog_Frame(state, boxes, parent, "FIEC61850_Variables", Client_Width, IEC61850_Texts(), Row_Kind::Plain),
      grid_(Make_IEC61850_Variables_Grid())
{
    Create_Widgets();
}

void Variables_Dialog::Create_Widgets()
{
    Variables_View = new Grid_View(state_, grid_, "ACG", this);
    Set_Body(Variables_View);
    // Rows are initialised after the view is bound, so the view shows the full row set before any
    // file is loaded.
    grid_.Init_Rows();
    Set_Lang();
    Attach_Table_Tools(*this, Exchange_Table::Variables, {Variables_View});
}

void Variables_Dialog::Set_Lang()
{
    Set_Frame_Lang();
    Variables_View->Texts_Changed();
}

void Variables_Dialog::Load_For_Showing()
{
    // Reset on each showing, so a value set on the public member earlier does not carry into this
    // session's Check_Data.
    NByte_IN = IEC61850_NByte_IN;
    Table_Load load = Load_IEC61850_Variables_File(state_.Configuration.Files.IEC61850_Variables, grid_, file_state_);
    // A load error is reported but the dialog still opens with whatever rows the load left.
    if (!load.Message.empty())
        boxes_.Error(
            File_Not_Readable_Text(state_.Lang_Text, state_.Configuration.Files.IEC61850_Variables, load.Xml.reason));
    // Cleared so that a row copied before the dialog was shown again cannot be pasted.
    Do_Copy = false;
    Variables_View->Set_Current_Cell(Grid_Cell{IEC_Col_Enable, 1});
    Variables_View->setFocus();
}

bool Variables_Dialog::Check_Data()
{
    // Only the first fault is reported; the check uses the system's decimal separator and
    // NByte_IN.
    std::optional<Grid_Fault> fault =
        IEC61850_Variables_Fault_At(grid_, state_.Lang_Text, Get_Decimal_Separator(), NByte_IN);
    if (!fault)
        return true;
    boxes_.Error(fault->Message);
    Go_To_Cell(Variables_View, fault->Cell);
    // False keeps the dialog open on the faulty cell and nothing is saved.
    return false;
}

bool Variables_Dialog::Save_File()
{
    pugi::xml_document doc;
    Write_IEC61850_Variables(doc, grid_);
    // Returns whether Save_Table managed to write the file.
    return Save_Table(doc, state_.Configuration.Files.IEC61850_Variables);
}
