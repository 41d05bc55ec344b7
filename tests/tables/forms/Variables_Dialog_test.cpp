// The IEC 61850 variables dialog driven through its handlers: every showing
// reloads the file and clears the copy flag, OK checks then writes, Cancel
// writes nothing, the row buttons, unreadable and unwritable files, labels.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/forms/Variables_Dialog.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// Alarm is disabled and its Length "x" passes the check only while it stays disabled. OK must
// write these bytes back exactly, including the comma decimal and the trailing version comment.
const std::string Two_Variables =
    "<IEC61850_Variables>"
    "<row Enable=\"Y\" Name=\"Temp\" Type=\"Float\" Length=\"4\" ReadOnly=\"N\" Position=\"0\" StartBit=\"\" "
    "Conversion=\"None\" MultiplicationFactor=\"0,5\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"room\"/>"
    "<row Enable=\"N\" Name=\"Alarm\" Type=\"Digital (Bit)\" Length=\"x\" ReadOnly=\"Y\" Position=\"9999\" "
    "StartBit=\"\" Conversion=\"\" MultiplicationFactor=\"\" Swap=\"N\" SwapWord=\"Y\" Mnemonic=\"\"/>"
    "</IEC61850_Variables><!--SW_VERSION = 1.003-->";

struct IEC61850_Dialog_Test : ::testing::Test {
    IEC61850_Dialog_Test()
    {
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        state.Configuration.Files.IEC61850_Variables = folder / "IEC61850_Variables.xml";
        // The file path is set before the dialog is built, and the file itself is written later by
        // each test, before Show.
        form = std::make_unique<Variables_Dialog>(state, boxes);
    }
    // Show and Close process events so the dialog's show and hide handling runs before the test
    // goes on.
    void Show()
    {
        form->show();
        QApplication::processEvents();
    }
    void Close()
    {
        form->hide();
        QApplication::processEvents();
    }
    Grid_View* Grid() { return form->findChild<Grid_View*>("ACG"); }
    QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(name); }
    // Reads whatever path is configured at the time, so it follows a test that redirects the file.
    std::string File() { return Temp_Folder::Read(state.Configuration.Files.IEC61850_Variables); }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Variables_Dialog> form;
};

TEST_F(IEC61850_Dialog_Test, ShowingLoadsTheFileAndOkWritesItBackUnchanged)
{
    folder.Write("IEC61850_Variables.xml", Two_Variables);
    Show();
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 2), "Alarm");
    // Row 3 is beyond the loaded rows, yet its Enable reads "Y": unfilled rows start enabled.
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Enable, 3), "Y");
    QTest::mouseClick(Button("Btn_OK"), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    // OK after no edits must reproduce the loaded file byte for byte.
    EXPECT_EQ(File(), Two_Variables);
}

TEST_F(IEC61850_Dialog_Test, FailedCheckKeepsTheDialogOpenAndWritesNothing)
{
    folder.Write("IEC61850_Variables.xml", Two_Variables);
    Show();
    // Enabling Alarm brings its Length "x" under the check, which reports row 2 and the allowed
    // range 1 to 4.
    form->Grid().Set_Cell(IEC_Col_Enable, 2, "Y");   // the Alarm row is now checked
    QTest::mouseClick(Button("Btn_OK"), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    EXPECT_EQ(boxes.shown[0].text, "Error row 2!! Length must be between 1 and 4");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(File(), Two_Variables);
    // The user is put on the cell the message is about.
    EXPECT_EQ(Grid()->Current_Cell(), (Grid_Cell{IEC_Col_Length, 2}));
    EXPECT_TRUE(Grid()->hasFocus());
}

TEST_F(IEC61850_Dialog_Test, OkAsksBeforeLeavingOutRowsBelowABlankName)
{
    folder.Write("IEC61850_Variables.xml", Two_Variables);
    Show();
    // Row 3 keeps an empty name, so the table ends there. Rows 4 and 5 each hold something, which
    // gives the count of two rows that would be lost.
    form->Grid().Set_Cell(IEC_Col_Name, 5, "pasted below a gap");
    form->Grid().Set_Cell(IEC_Col_Mnemonic, 4, "no name");
    boxes.answers = {false};
    QTest::mouseClick(Button("Btn_OK"), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"In row 3 the column \"Name\" is empty, so the table ends there: "
                                                      "2 filled row(s) from row 3 on will not be saved. Save anyway?"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(File(), Two_Variables);
    EXPECT_EQ(Grid()->Current_Cell(), (Grid_Cell{IEC_Col_Name, 3}));

    boxes.answers = {true};
    QTest::mouseClick(Button("Btn_OK"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Answering yes still saves only the rows above the gap, so the file again equals the
    // original.
    EXPECT_EQ(File(), Two_Variables);   // the end-of-table rule still holds

    // Showing reloads the file, which now holds only the two rows, so nothing lies below the end.
    // Accept_Clicked is called directly, skipping the button.
    Show();   // nothing below the end: no question
    boxes.shown.clear();
    form->Accept_Clicked();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
}

TEST_F(IEC61850_Dialog_Test, CancelWritesNothingAndTheNextShowingReloads)
{
    Show();
    form->Grid().Set_Cell(IEC_Col_Name, 1, "typed");
    QTest::mouseClick(Button("Btn_Cancel"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Cancel must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(state.Configuration.Files.IEC61850_Variables));
    Show();
    // The next showing reloads from the absent file, dropping the typed name. Row 1 again has an
    // empty name and the default Enable.
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 1), "");
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Enable, 1), "Y");
    EXPECT_EQ(form->NByte_IN, 1438);
}

TEST_F(IEC61850_Dialog_Test, EscapeCloseBoxAndCancelAskOnlyAfterAChange)
{
    folder.Write("IEC61850_Variables.xml", Two_Variables);
    const std::string question = "Do you want to exit without saving the changes to the table?";
    const std::pair<const char*, std::function<void()>> ways_out[] = {
        {"Escape", [&] { QTest::keyClick(Grid(), Qt::Key_Escape); }},
        {"close box", [&] { form->close(); }},
        {"Cancel", [&] { QTest::mouseClick(Button("Btn_Cancel"), Qt::LeftButton); }},
    };
    // Each way out runs twice. Unchanged, it closes silently. Changed, it first asks: no keeps the
    // dialog and the edit, and yes closes as Rejected with the file untouched.
    for (const auto& [name, leave] : ways_out) {
        SCOPED_TRACE(name);
        boxes.shown.clear();
        Show();
        // From the second way out on, the earlier "typed" edit was dropped because Show reloads,
        // so nothing has changed here.
        leave();   // nothing changed: no question
        EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
        EXPECT_FALSE(form->isVisible());

        Show();
        form->Grid().Set_Cell(IEC_Col_Mnemonic, 2, "typed");
        boxes.answers = {false};
        leave();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Grid().Cell(IEC_Col_Mnemonic, 2), "typed");
        boxes.answers = {true};
        leave();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(File(), Two_Variables);
    }

    // Text still in an open cell editor is a change too; Escape first leaves the editor.
    Show();
    boxes.shown.clear();
    Grid()->Set_Current_Cell({IEC_Col_Name, 3});
    Grid()->edit(Grid()->currentIndex());
    // The keystroke stays in the open editor, uncommitted. Answering no then leaves "x" in the
    // cell, so keeping the dialog commits the editor.
    QTest::keyClicks(Grid()->indexWidget(Grid()->currentIndex()), "x");
    boxes.answers = {false};
    form->close();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 3), "x");
}

TEST_F(IEC61850_Dialog_Test, RowButtonsActOnTheCurrentRow)
{
    folder.Write("IEC61850_Variables.xml", Two_Variables);
    Show();
    Grid_View* grid = Grid();
    grid->Set_Current_Cell({IEC_Col_Name, 1});
    form->Copy_Row_Clicked();
    grid->Set_Current_Cell({IEC_Col_Name, 3});
    // Row 3 is empty, so pasting asks nothing and copies row 1's fields, Mnemonic included.
    form->Paste_Row_Clicked();   // a fresh row: no question
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Mnemonic, 3), "room");

    grid->Set_Current_Cell({IEC_Col_Name, 2});
    boxes.answers = {false};
    // Deleting asks first, naming the row number. Answering no leaves row 2 in place.
    form->Delete_Row_Clicked();
    EXPECT_EQ(boxes.Last(), "Are you sure to delete the Row number 2");
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 2), "Alarm");
    boxes.answers = {true};
    form->Delete_Row_Clicked();
    // Deleting shifts the rows below up by one. The row refilled at 50 is blank with an empty
    // Enable, unlike the enabled rows the table starts with.
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 2), "Temp");   // the pasted copy moved up
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Enable, 50), "");

    // The current cell is still on row 2, so the inserted row lands there, enabled by default, and
    // pushes Temp down to row 3.
    form->Insert_Row_Clicked();
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 2), "");
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Enable, 2), "Y");
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 3), "Temp");
}

TEST_F(IEC61850_Dialog_Test, ShowingClearsTheCopyFlag)
{
    Show();
    Grid()->Set_Current_Cell({IEC_Col_Name, 1});
    form->Copy_Row_Clicked();
    // Copying sets the flag and the next showing clears it. A paste after that is refused with an
    // error.
    EXPECT_TRUE(form->Do_Copy);
    Close();
    Show();
    EXPECT_FALSE(form->Do_Copy);
    Grid()->Set_Current_Cell({IEC_Col_Name, 2});
    form->Paste_Row_Clicked();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
}

TEST_F(IEC61850_Dialog_Test, BrokenFileIsReportedKeptAsBakAndReplacedOnOk)
{
    // A truncated file is reported with its path, and the dialog still opens with an empty grid.
    // OK keeps the broken text as .bak and writes an empty table with the version comment.
    folder.Write("IEC61850_Variables.xml", "<IEC61850_Variables><row Name=\"A\"");
    Show();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    EXPECT_NE(
        boxes.shown[0].text.find("The file " + state.Configuration.Files.IEC61850_Variables.string() + " cannot be read: "),
        std::string::npos);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 1), "");
    form->Accept_Clicked();
    EXPECT_EQ(Temp_Folder::Read(folder / "IEC61850_Variables.xml.bak"), "<IEC61850_Variables><row Name=\"A\"");
    EXPECT_EQ(File(), "<IEC61850_Variables/><!--SW_VERSION = 1.003-->");
}

TEST_F(IEC61850_Dialog_Test, UnwritableFileKeepsTheDialogOpenWithTheEdits)
{
    // The "gone" folder does not exist, so the write fails. Row 1 is filled with values the check
    // accepts so that saving reaches the write.
    state.Configuration.Files.IEC61850_Variables = folder / "gone" / "IEC61850_Variables.xml";
    Show();
    form->Grid().Set_Cell(IEC_Col_Name, 1, "Temp");
    form->Grid().Set_Cell(IEC_Col_Length, 1, "2");
    form->Grid().Set_Cell(IEC_Col_Position, 1, "10");
    form->Grid().Set_Cell(IEC_Col_Conversion, 1, "None");
    form->Grid().Set_Cell(IEC_Col_Molt_Factor, 1, "none");
    form->Accept_Clicked();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The message must begin with the path, and the dialog stays open with the typed row kept.
    EXPECT_EQ(boxes.shown[0].text.rfind(state.Configuration.Files.IEC61850_Variables.string() + ": not written: ", 0),
              0u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 1), "Temp");
}

TEST_F(IEC61850_Dialog_Test, TextInAnOpenEditorIsSavedByOk)
{
    Show();
    const std::pair<int, const char*> typed[] = {{IEC_Col_Name, "Typed"}, {IEC_Col_Length, "2"},
                                                 {IEC_Col_Position, "7"}, {IEC_Col_Conversion, "None"},
                                                 {IEC_Col_Molt_Factor, "1,5"}};
    for (auto [column, text] : typed)
        form->Grid().Set_Cell(column, 1, text);
    // The name is cleared in the model first, so "Typed" can reach the file only through the open
    // editor.
    form->Grid().Set_Cell(IEC_Col_Name, 1, "");
    Grid()->Set_Current_Cell({IEC_Col_Name, 1});
    Grid()->edit(Grid()->currentIndex());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Typed");
    // Accept_Clicked commits the editor's text before checking and writing. With the other fields
    // valid, the check passes.
    form->Accept_Clicked();   // called directly: the editor still has the focus
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    EXPECT_NE(File().find("Name=\"Typed\""), std::string::npos) << File();
}

TEST_F(IEC61850_Dialog_Test, AnEditorLeftOpenAtCloseIsDroppedAtTheNextShowing)
{
    folder.Write("IEC61850_Variables.xml", Two_Variables);
    Show();
    Grid()->Set_Current_Cell({IEC_Col_Name, 1});
    Grid()->edit(Grid()->currentIndex());
    QTest::keyClicks(QApplication::focusWidget(), "stale");
    // reject() hides the dialog without committing the editor. The next showing reloads, so row 1
    // is still Temp and OK writes the original.
    form->reject();   // the window's close box: the editor is not committed
    Show();
    form->Accept_Clicked();
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 1), "Temp");
    EXPECT_EQ(File(), Two_Variables);
}

TEST_F(IEC61850_Dialog_Test, LabelsComeFromTheTextTable)
{
    EXPECT_EQ(form->windowTitle(), "Set Variables Access for IEC61850");
    EXPECT_EQ(form->findChild<QLabel*>("L_SW_Code")->text(), "CS48210");
    EXPECT_EQ(Button("Btn_DelRow")->text(), "Delete Row");
    EXPECT_EQ(Button("Btn_PasteRow")->toolTip(), "Paste the Copied Fields in the Selected Row");
    EXPECT_EQ(Button("Btn_PasteRow")->geometry(), QRect(606, 6, 110, 28));
    QAbstractItemModel* model = Grid()->model();
    EXPECT_EQ(model->headerData(9, Qt::Horizontal).toString(), "Molt. Factor");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Select teh Type of IEC61850 Variable (Int or Float)");
    // Changing the text table alone does not relabel the dialog; Set_Lang applies the new texts.
    // Column width and row count stay as they were.
    state.Lang_Text.Set(916, "Nome");
    state.Lang_Text.Set(902, "Conferma");
    form->Set_Lang();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(Button("Btn_OK")->text(), "Conferma");
    EXPECT_EQ(Grid()->columnWidth(2), 250);
    EXPECT_EQ(model->rowCount(), 50);
}

TEST_F(IEC61850_Dialog_Test, FullTableLooksRight)
{
    std::string text = "<IEC61850_Variables>";
    // Fifty rows, every third one disabled, to check that the last row loads and that the dialog
    // keeps its fixed size when full.
    for (int r = 1; r <= 50; ++r)
        text += "<row Enable=\"" + std::string(r % 3 ? "Y" : "N") + "\" Name=\"LD0/GGIO1.AnIn" + std::to_string(r) +
                ".mag.f\" Type=\"Float\" Length=\"4\" ReadOnly=\"Y\" Position=\"" + std::to_string(4 * r) +
                "\" StartBit=\"0\" Conversion=\"Int to Float\" MultiplicationFactor=\"0,1\" Swap=\"N\" "
                "SwapWord=\"Y\" Mnemonic=\"Analog input " + std::to_string(r) + "\"/>";
    folder.Write("IEC61850_Variables.xml", text + "</IEC61850_Variables>");
    Show();
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 50), "LD0/GGIO1.AnIn50.mag.f");
    EXPECT_EQ(form->size(), QSize(1155, 337));
}

} // namespace
