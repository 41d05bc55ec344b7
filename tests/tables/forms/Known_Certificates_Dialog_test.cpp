// The TLS known certificates dialog: real check boxes through the row
// buttons, certificates with line breaks through the dialog and back, the
// end of the table at a blank certificate, Cancel, labels and look.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/forms/Known_Certificates_Dialog.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// A certificate with CR LF line breaks, to follow through the dialog into the file and back.
const std::string Pem = "-----BEGIN CERTIFICATE-----\r\nMIIBszCCAVmgAwIBAgIU\r\n-----END CERTIFICATE-----\r\n";

struct TLS_Dialog_Test : ::testing::Test {
    // Texts, SW_Code and a file path in the temporary folder are set before the dialog is built.
    // The tests write the file before Show, because each showing reloads the grid from the file.
    TLS_Dialog_Test()
    {
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        state.Configuration.Files.TLS_Known_Cert = folder / "TLS_Known_Cert.xml";
        form = std::make_unique<Known_Certificates_Dialog>(state, boxes);
    }
    void Show()
    {
        form->show();
        // Processes the events queued by show, so the grid is laid out and filled before the test
        // acts on it.
        QApplication::processEvents();
    }
    Grid_View* Grid() { return form->findChild<Grid_View*>("ASG"); }
    // The data behind the view. Cells set here are what Accept saves.
    Grid_Data& Data() { return form->Grid(); }

    // Ten certificates; rows 2, 5 and 8 unchecked.
    void Write_Full_File()
    {
        std::string text = "<TLS_Server_Known_Cert>";
        // Rows where r mod 3 is 2, that is rows 2, 5 and 8, are unchecked. "&#13;&#10;" loads as
        // CR LF, so row 4's certificate is "cert4\r\nline2".
        for (int r = 1; r <= 10; ++r)
            text += "<row Enable=\"" + std::string(r % 3 == 2 ? "N" : "Y") + "\" Certificate=\"cert" +
                    std::to_string(r) + "&#13;&#10;line2\" Mnemonic=\"client " + std::to_string(r) + "\"/>";
        folder.Write("TLS_Known_Cert.xml", text + "</TLS_Server_Known_Cert><!--SW_VERSION = 1.003-->");
    }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Known_Certificates_Dialog> form;
};

TEST_F(TLS_Dialog_Test, DeleteRowMovesStatesUpAndLeavesTheLastRowChecked)
{
    Write_Full_File();
    Show();
    Grid()->Set_Current_Cell({TLS_Col_Certificate, 3});
    // No answer is queued in boxes before this call, and the delete still goes ahead.
    form->Delete_Row_Clicked();
    EXPECT_EQ(boxes.Last(), "Are you sure to delete the Row number 3");
    EXPECT_EQ(Data().Cell(TLS_Col_Certificate, 3), "cert4\r\nline2");
    // Rows below the deleted one move up one place with their check states.
    EXPECT_FALSE(Data().Checked(TLS_Col_Enable, 4));   // former row 5
    EXPECT_FALSE(Data().Checked(TLS_Col_Enable, 7));   // former row 8
    EXPECT_EQ(Data().Cell(TLS_Col_Certificate, 10), "");
    // The row freed at the bottom is blank and checked.
    EXPECT_TRUE(Data().Checked(TLS_Col_Enable, 10));
}

TEST_F(TLS_Dialog_Test, InsertAtRowOneDropsRowTen)
{
    Write_Full_File();
    Show();
    Grid()->Set_Current_Cell({TLS_Col_Certificate, 1});
    // A blank, checked row goes in at row 1, everything moves down one place, and the former row
    // 10 is lost off the end.
    form->Insert_Row_Clicked();
    EXPECT_EQ(Data().Cell(TLS_Col_Certificate, 1), "");
    EXPECT_TRUE(Data().Checked(TLS_Col_Enable, 1));
    EXPECT_FALSE(Data().Checked(TLS_Col_Enable, 3));   // former row 2
    EXPECT_EQ(Data().Cell(TLS_Col_Certificate, 10), "cert9\r\nline2");
}

TEST_F(TLS_Dialog_Test, OkAfterInsertingAboveTheOnlyCertificateAsksFirst)
{
    // A single certificate in row 1. Inserting above it leaves row 1 blank, so the table would end
    // before the certificate.
    folder.Write("TLS_Known_Cert.xml", "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"cert\" "
                                       "Mnemonic=\"main\"/></TLS_Server_Known_Cert><!--SW_VERSION = 1.003-->");
    const std::string before = Temp_Folder::Read(state.Configuration.Files.TLS_Known_Cert);
    Show();
    Grid()->Set_Current_Cell({TLS_Col_Certificate, 1});
    form->Insert_Row_Clicked();
    // Answering no to the question keeps the dialog open and leaves the file as it was.
    boxes.answers = {false};
    form->Accept_Clicked();
    EXPECT_EQ(boxes.Last(), "In row 1 the column \"Certificate\" is empty, so the table ends there: "
                            "1 filled row(s) from row 1 on will not be saved. Save anyway?");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Temp_Folder::Read(state.Configuration.Files.TLS_Known_Cert), before);
}

TEST_F(TLS_Dialog_Test, CopyOfAnUncheckedRowUnchecksTheTarget)
{
    Write_Full_File();
    Show();
    Grid()->Set_Current_Cell({TLS_Col_Certificate, 2});
    // Copies row 2, which is unchecked (rows 2, 5 and 8 are).
    form->Copy_Row_Clicked();
    Grid()->Set_Current_Cell({TLS_Col_Certificate, 1});
    boxes.answers = {true};
    // Row 1 is filled, so pasting asks before overwriting. The queued true answer allows it.
    form->Paste_Row_Clicked();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Row Already used. Do you want to overwrite the values?"});
    // The paste carries the check state as well as the texts.
    EXPECT_FALSE(Data().Checked(TLS_Col_Enable, 1));
    EXPECT_EQ(Data().Cell(TLS_Col_Mnemonic, 1), "client 2");
}

TEST_F(TLS_Dialog_Test, OkSavesCheckStatesAndCertificatesExactly)
{
    Show();
    Data().Set_Cell(TLS_Col_Certificate, 1, Pem);
    Data().Set_Cell(TLS_Col_Mnemonic, 1, "main");
    Data().Set_Checked(TLS_Col_Enable, 2, false);
    Data().Set_Cell(TLS_Col_Certificate, 2, "second");
    // Row 3 has a Mnemonic but no certificate, so the table ends there and row 4's "lost" is not
    // saved.
    Data().Set_Cell(TLS_Col_Mnemonic, 3, "no certificate ends the table");
    Data().Set_Cell(TLS_Col_Certificate, 4, "lost");
    QTest::mouseClick(form->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // CR LF in the certificate is written as "&#13;&#10;", and the unchecked row 2 as Enable="N".
    EXPECT_EQ(Temp_Folder::Read(state.Configuration.Files.TLS_Known_Cert),
              "<TLS_Server_Known_Cert>"
              "<row Enable=\"Y\" Certificate=\"-----BEGIN CERTIFICATE-----&#13;&#10;MIIBszCCAVmgAwIBAgIU&#13;&#10;"
              "-----END CERTIFICATE-----&#13;&#10;\" Mnemonic=\"main\"/>"
              "<row Enable=\"N\" Certificate=\"second\" Mnemonic=\"\"/>"
              "</TLS_Server_Known_Cert><!--SW_VERSION = 1.003-->");
    // Showing again reloads from the file, so the unsaved row 3 Mnemonic is gone.
    Show();
    EXPECT_EQ(Data().Cell(TLS_Col_Certificate, 1), Pem);
    EXPECT_FALSE(Data().Checked(TLS_Col_Enable, 2));
    EXPECT_EQ(Data().Cell(TLS_Col_Mnemonic, 3), "");
}

TEST_F(TLS_Dialog_Test, ClickOnTheEnableBoxTogglesItsState)
{
    Show();
    Grid_View* grid = Grid();
    QRect cell = grid->visualRect(grid->Model()->Cell_Index(TLS_Col_Enable, 1));
    // Clicks the centre of the Enable cell of row 1, the first row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(Data().Checked(TLS_Col_Enable, 1));
    // The box keeps its state as a check, while the cell text is empty.
    EXPECT_EQ(Data().Cell(TLS_Col_Enable, 1), "");

    boxes.answers = {false};   // a box state is a change worth asking about
    // Because the check state changed, Escape asks before closing. The queued false answer keeps
    // the dialog open.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Do you want to exit without saving the changes to the table?"});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TLS_Dialog_Test, RowsAreResizedByDraggingTheirBorderInTheNumberColumn)
{
    Show();
    Grid_View* grid = Grid();
    // Presses on the bottom edge of the given cell, moves by `by` pixels and releases there.
    auto drag = [&](int column, int row, int by) {
        QRect cell = grid->visualRect(grid->Model()->Cell_Index(column, row));
        QPoint from(cell.center().x(), cell.bottom());
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid->viewport(), from + QPoint(0, by));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, from + QPoint(0, by));
    };
    // In the number column the bottom edge of row 1 is a handle, so row 0 grows from 60 to 90
    // while row 1 keeps 60.
    drag(TLS_Col_Number, 1, 30);
    EXPECT_EQ(grid->rowHeight(0), 90);
    EXPECT_EQ(grid->rowHeight(1), 60);
    // Dragging up by 200 stops at the height of one line of the grid's font.
    drag(TLS_Col_Number, 2, -200);   // never below one line of text
    EXPECT_GE(grid->rowHeight(1), grid->fontMetrics().height());
    EXPECT_LT(grid->rowHeight(1), 60);
    drag(TLS_Col_Certificate, 3, 30);   // the border of a data cell is no handle
    EXPECT_EQ(grid->rowHeight(2), 60);
}

TEST_F(TLS_Dialog_Test, CancelWritesNothing)
{
    Write_Full_File();
    std::string before = Temp_Folder::Read(state.Configuration.Files.TLS_Known_Cert);
    Show();
    // The change exists only in the grid and is never saved.
    Data().Set_Cell(TLS_Col_Certificate, 1, "changed");
    form->Cancel_Clicked();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(Temp_Folder::Read(state.Configuration.Files.TLS_Known_Cert), before);
}

TEST_F(TLS_Dialog_Test, LabelsSizesAndLook)
{
    EXPECT_EQ(form->windowTitle(), "Definition the list of Known Certificates");
    EXPECT_EQ(form->findChild<QLabel*>("L_SW_Desc")->text(), "Definition the list of Known Certificates");
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_OK")->toolTip(), "Confirm and save the TLS Certificates List");
    QAbstractItemModel* model = Grid()->model();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Certificate");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Enable/Disable the Row with TLS Certificate");
    // The certificate column is 500 pixels wide, and rows start 60 pixels high.
    EXPECT_EQ(Grid()->columnWidth(2), 500);
    EXPECT_EQ(Grid()->rowHeight(0), 60);
    Write_Full_File();
    Show();
    // With a full file loaded and shown, the dialog is 800 by 337.
    EXPECT_EQ(form->size(), QSize(800, 337));
}

} // namespace
