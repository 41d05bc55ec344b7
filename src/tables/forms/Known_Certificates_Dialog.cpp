// The TLS known certificates dialog: binds the grid Certificates_View to the table's core
// and uses the check-box variants of the row operations.
#include "tables/forms/Known_Certificates_Dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "exchange/forms/Table_Tools.h"
#include "localisation/File_Messages.h"
#include "parameters/ParGen_File.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "tables/Tables_Texts.h"
#include "tables/forms/TLS_Known_Cert_Findings.h"
#include "ui/Grid_View.h"
#include "ui/Row_Border_Drag.h"

namespace {

Frame_Texts TLS_Texts()
{
    Frame_Texts texts;
    texts.Caption = Tables_Text::Known_Caption;
    texts.Desc = Tables_Text::Known_Desc;
    // Each caption is paired with its hint on one line through the comma operator.
    texts.Ok = Tables_Text::Known_Ok, texts.Ok_Hint = Tables_Text::Known_Ok_Hint;
    texts.Cancel = Tables_Text::Known_Cancel, texts.Cancel_Hint = Tables_Text::Known_Cancel_Hint;
    texts.Del_Row = Tables_Text::Known_Del_Row, texts.Del_Row_Hint = Tables_Text::Known_Del_Row_Hint;
    texts.Ins_Row = Tables_Text::Known_Ins_Row, texts.Ins_Row_Hint = Tables_Text::Known_Ins_Row_Hint;
    texts.Copy_Row = Tables_Text::Known_Copy_Row, texts.Copy_Row_Hint = Tables_Text::Known_Copy_Row_Hint;
    texts.Paste_Row = Tables_Text::Known_Paste_Row, texts.Paste_Row_Hint = Tables_Text::Known_Paste_Row_Hint;
    texts.Delete_Question = Tables_Text::Known_Delete_Question;
    return texts;
}

// The client width in pixels handed to the frame.
constexpr int Client_Width = 800;

} // namespace

// Row_Kind::Check_Box selects the check-box variants of the row operations. grid_ is built in the
// initialiser list, so it exists before Init_Table binds a view to it.
Known_Certificates_Dialog::Known_Certificates_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent)
    : Table_Dialog_Frame(state, boxes, parent, "FTLS_Server_Known_Cert", Client_Width, TLS_Texts(),
                         Row_Kind::Check_Box),
      grid_(Make_TLS_Known_Cert_Grid())
{
    // Init_Table runs before Set_Lang, because Set_Lang uses the view and the findings object that
    // Init_Table creates.
    Init_Table();
    Set_Lang();
    Attach_Table_Tools(*this, Exchange_Table::Certificates, {Certificates_View});
}

void Known_Certificates_Dialog::Init_Table()
{
    // The grid, and below it the legend of its marked row numbers.
    auto* body = new QWidget(this);
    body->setObjectName("P_Grid");
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The view's rows start TLS_Cert_Row_Height (60) pixels high.
    Certificates_View = new Grid_View(state_, grid_, "ASG", body, TLS_Cert_Row_Height);
    new Row_Border_Drag(Certificates_View);   // a long certificate may want a higher row
    layout->addWidget(Certificates_View, 1);
    // The findings object becomes the view's child and decorates its model, so it must be created
    // before its legend is added below the grid.
    findings_ = new TLS_Known_Cert_Findings(state_, boxes_, Certificates_View);
    layout->addWidget(findings_->Legend());
    Set_Body(body);
    // Initialises the rows once at construction; Load_TLS_Known_Cert_File initialises them again
    // at each showing.
    grid_.Init_Rows();
}

void Known_Certificates_Dialog::Set_Lang()
{
    Set_Frame_Lang();
    Certificates_View->Texts_Changed();
    // Guarded with a null check, in case Set_Lang is called while findings_ is still null.
    if (findings_)
        findings_->Set_Lang();
}

void Known_Certificates_Dialog::Load_For_Showing()
{
    // The load initialises the rows first, so an unreadable file leaves blank rows with their
    // boxes checked.
    Table_Load load = Load_TLS_Known_Cert_File(state_.Configuration.Files.TLS_Known_Cert, grid_, file_state_);
    if (!load.Message.empty())
        boxes_.Error(
            File_Not_Readable_Text(state_.Lang_Text, state_.Configuration.Files.TLS_Known_Cert, load.Xml.reason));
    // The server certificate is read from the ParGen file at each showing. Passing it resets the
    // inspection, so rows are compared with the current parameter.
    findings_->Set_Server_Certificate(
        Read_ParGen_File(state_.Configuration.Files.ParGen).values[ParGen_Index("TLS_Server_Server_Certificate")]);
    // Clears the copy flag, so a row copied during an earlier showing cannot be pasted.
    Do_Copy = false;
    // Starts on the Certificate cell of row 1, so the row buttons act on the first row before
    // anything is clicked.
    Certificates_View->Set_Current_Cell(Grid_Cell{TLS_Col_Certificate, 1});
    Certificates_View->setFocus();
}

bool Known_Certificates_Dialog::Save_File()
{
    pugi::xml_document doc;
    // Writes the root element and the rows, with Certificate as the key of the end-of-table rule.
    Write_TLS_Known_Cert(doc, grid_);
    return Save_Table(doc, state_.Configuration.Files.TLS_Known_Cert);
}
