// The tools of the table dialogs driven through their actions and keys:
// every kind of change is one undo step and comes back on redo; a showing
// starts the history afresh; import is all or nothing, asks before replacing
// rows and is one step over both Modbus pages; export writes what the grids
// hold; find selects the next cell; the tools move no control of the dialog.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "exchange/forms/Table_Tools.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "table_kit/Grid_History.h"
#include "tables/forms/Variables_Dialog.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "tables/forms/Known_Certificates_Dialog.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// Two rows, Temp and Pressure_7, for the tests that load the Variables table from the folder.
const std::string Variables_File =
    "<IEC61850_Variables>"
    "<row Enable=\"Y\" Name=\"Temp\" Type=\"Float\" Length=\"4\" Position=\"0\" Conversion=\"None\" "
    "MultiplicationFactor=\"0,5\" Mnemonic=\"room\"/>"
    "<row Enable=\"Y\" Name=\"Pressure_7\" Type=\"Int\" Length=\"2\" Position=\"4\" Conversion=\"None\" "
    "MultiplicationFactor=\"None\" Mnemonic=\"inlet\"/>"
    "</IEC61850_Variables>";

// A file of one variable that the table's check lets through.
std::string Valid_Csv(const std::string& name)
{
    // Position 0 and Length 4 pass the table's check, so this file imports.
    return "Name,Type,Length,Position,Conversion,MultiplicationFactor\r\n" + name + ",Float,4,0,None,1\r\n";
}

// Each test gets its own folder, and the three table files the dialogs use are placed in it.
struct Dialog_Fixture : ::testing::Test {
    Dialog_Fixture()
    {
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        state.Configuration.Dir = folder.Path();
        state.Configuration.Files.IEC61850_Variables = folder / "IEC61850_Variables.xml";
        state.Configuration.Files.ModbusTCPM_SetAccess = folder / "ModbusTCPM_SetAccess.xml";
        state.Configuration.Files.TLS_Known_Cert = folder / "TLS_Known_Cert.xml";
    }
    // Events are processed after show, so what the dialog does on showing, such as loading its
    // table, has run before the test drives it.
    template <typename Form> std::unique_ptr<Form> Shown()
    {
        auto form = std::make_unique<Form>(state, boxes);
        form->show();
        QApplication::processEvents();
        return form;
    }
    // The tools are found by object name, and the test takes it that the dialog has them.
    static Table_Tools& Tools(QWidget& form) { return *form.findChild<Table_Tools*>("Table_Tools"); }
    static void Trigger(QWidget& form, const char* action) { form.findChild<QAction*>(action)->trigger(); }
    // "(no status)" tells a missing label apart from a hidden one, which gives an empty text.
    static std::string Status(QWidget& form)
    {
        auto* label = form.findChild<QLabel*>("L_Table_Status");
        if (!label)
            return "(no status)";
        return label->isVisible() ? label->text().toStdString() : std::string();
    }
    // Row 1 through Row_Count covers the whole grid, used rows or not.
    static Grid_Rows All(const Grid_Data& grid) { return Take_Rows(grid, 1, grid.Row_Count()); }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
};

using Table_Tools_Test = Dialog_Fixture;

TEST_F(Table_Tools_Test, EveryKindOfChangeIsOneStepBackAndForth)
{
    folder.Write("IEC61850_Variables.xml", Variables_File);
    const std::string csv = folder.Write("import.csv", Valid_Csv("Imported")).string();
    auto form = Shown<Variables_Dialog>();
    Grid_View* view = form->findChild<Grid_View*>("ACG");
    Grid_Model* model = view->Model();
    // Replacing the file chooser keeps any file dialog from opening and makes import read the
    // prepared file.
    Tools(*form).Choose_Import_File = [&] { return csv; };
    struct Change {
        const char* kind;
        std::function<void()> make;
    };
    // Each change works on the grid as the previous change left it. Paste copies row 1 over row 3,
    // and import replaces the rows with the file's one.
    const Change changes[] = {
        {"cell edit", [&] { model->setData(model->Cell_Index(IEC_Col_Name, 1), "Renamed"); }},
        {"check box", [&] { model->setData(model->Cell_Index(IEC_Col_Swap, 2), Qt::Checked, Qt::CheckStateRole); }},
        {"delete row", [&] { view->Set_Current_Cell({IEC_Col_Name, 1}); form->Delete_Row_Clicked(); }},
        {"insert row", [&] { view->Set_Current_Cell({IEC_Col_Name, 2}); form->Insert_Row_Clicked(); }},
        {"paste row", [&] {
             view->Set_Current_Cell({IEC_Col_Name, 1});
             form->Copy_Row_Clicked();
             view->Set_Current_Cell({IEC_Col_Name, 3});
             form->Paste_Row_Clicked();
         }},
        {"import", [&] { Trigger(*form, "Act_Import"); }},
    };
    // A change must alter the grid, so an undo that did nothing could not pass.
    for (const Change& change : changes) {
        const Grid_Rows before = All(form->Grid());
        change.make();
        const Grid_Rows after = All(form->Grid());
        ASSERT_FALSE(before.Cells == after.Cells) << change.kind;
        // Ctrl+Z must bring back the whole earlier state in one step, and Ctrl+Y the changed one.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(All(form->Grid()).Cells == before.Cells) << change.kind;
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(All(form->Grid()).Cells == after.Cells) << change.kind;
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);   // the other redo key: nothing left
        EXPECT_TRUE(All(form->Grid()).Cells == after.Cells) << change.kind;
    }
    // A new showing starts from the file again, with nothing to undo.
    form->hide();
    // Showing again reloads the table from its file and clears the history, so the rename is gone.
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(form->findChild<QAction*>("Act_Undo")->isEnabled());
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 1), "Temp");
}

TEST_F(Table_Tools_Test, ARealCheckBoxIsUndoneToo)
{
    auto form = Shown<Known_Certificates_Dialog>();
    Grid_Model* model = form->findChild<Grid_View*>("ASG")->Model();
    // Row 2's Enable box is checked before this change, as the undo then shows.
    model->setData(model->Cell_Index(TLS_Col_Enable, 2), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(form->Grid().Checked(TLS_Col_Enable, 2));
    Trigger(*form, "Act_Undo");
    EXPECT_TRUE(form->Grid().Checked(TLS_Col_Enable, 2));
}

TEST_F(Table_Tools_Test, ImportIsAllOrNothingAndAsksBeforeReplacingRows)
{
    folder.Write("IEC61850_Variables.xml", Variables_File);
    auto form = Shown<Variables_Dialog>();
    const Grid_Rows loaded = All(form->Grid());
    std::string file = folder.Write("bad.csv", "Name,Length\r\nA,1\r\nB,2,extra\r\n").string();
    Tools(*form).Choose_Import_File = [&] { return file; };
    Trigger(*form, "Act_Import");
    // The message joins the path, "not imported" and the fault. The grid and its history stay
    // untouched.
    EXPECT_EQ(boxes.Last(), file + ": not imported: Line 3, column 3: more fields than the first line names");
    EXPECT_TRUE(All(form->Grid()).Cells == loaded.Cells);
    EXPECT_FALSE(form->findChild<QAction*>("Act_Undo")->isEnabled());

    file = folder.Write("good.csv", Valid_Csv("A")).string();
    // The first answer refuses the question about replacing rows, so nothing changes and no status
    // shows.
    boxes.answers = {false};
    Trigger(*form, "Act_Import");
    EXPECT_EQ(boxes.Last(), "The table already holds rows. Replace them with the rows of the file?");
    EXPECT_TRUE(All(form->Grid()).Cells == loaded.Cells);
    EXPECT_EQ(Status(*form), "");
    Trigger(*form, "Act_Import");   // Yes
    EXPECT_EQ(form->Grid().Cell(IEC_Col_Name, 1), "A");
    EXPECT_EQ(Used_Row_Count(form->Grid(), IEC_Col_Name), 1);
    // The status names the file without its folder and counts the rows taken in.
    EXPECT_EQ(Status(*form), "Rows imported from good.csv: 1");
    form->hide();   // a new showing starts without it
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(Status(*form), "");
}

// The rows of the file go through the table's own check before anything is
// asked or taken in: the fault is named by the file's line and column.
TEST_F(Table_Tools_Test, ImportChecksTheRowsBeforeAsking)
{
    folder.Write("IEC61850_Variables.xml", Variables_File);
    auto form = Shown<Variables_Dialog>();
    const Grid_Rows loaded = All(form->Grid());
    const std::string file = folder.Write("far.csv", "Name,Length,Position,Conversion\r\nA,4,1438,None\r\n").string();
    Tools(*form).Choose_Import_File = [&] { return file; };
    boxes.answers = {true};
    Trigger(*form, "Act_Import");
    // Only the fault's box is shown: the replace question is never reached, though an answer was
    // ready for it.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(),
              file + ": not imported: Line 2, column 3: Error row 1!! Position must be between 0 and 1437");
    EXPECT_TRUE(All(form->Grid()).Cells == loaded.Cells);
    EXPECT_FALSE(form->findChild<QAction*>("Act_Undo")->isEnabled());
}

// A file of Read rules alone replaces the Read page only, and the question
// says so; the Write rules stay.
TEST_F(Table_Tools_Test, AFileOfOnePageReplacesOnlyThatPage)
{
    // A Section name put in front of this text makes a Read or a Write rule.
    const std::string rule = ",Y,10.0.0.1,502,1,Coil Status,0,1,1000,,,0,0,0,N,N,,m\r\n";
    const std::string header = "Section,Enable,IP_Address,Port,Slave_ID,Type,Address,NPoint,PollTime,OnChange,OnCMD,"
                               "MaxError,Position,Bit,Swap,SwapWord,Index_Topic,Mnemonic\r\n";
    // both.csv holds one rule per page; read.csv holds two Read rules and none for Write.
    const std::string both = folder.Write("both.csv", header + "Read" + rule + "Write" + rule).string();
    const std::string read_only = folder.Write("read.csv", header + "Read" + rule + "Read" + rule).string();
    auto form = Shown<Modbus_Rules_Dialog>();
    std::string file = both;
    Tools(*form).Choose_Import_File = [&] { return file; };
    // The first import fills both pages. The second then finds rows on the Read page and asks
    // before replacing them.
    Trigger(*form, "Act_Import");
    file = read_only;
    boxes.answers = {true};
    Trigger(*form, "Act_Import");
    EXPECT_EQ(boxes.Last(), "The page Modbus Read already holds rows. Replace them with the rows of the file? "
                            "The file holds no rows for Modbus Write, which stays as it is.");
    // Read now holds the file's two rules, and Write keeps its one earlier rule.
    EXPECT_EQ(Used_Row_Count(form->Table().Read, Col_IP_Address), 2);
    EXPECT_EQ(Used_Row_Count(form->Table().Write, Col_IP_Address), 1);
    EXPECT_EQ(Status(*form), "Rows imported from read.csv: 2");
}

TEST_F(Table_Tools_Test, ModbusImportIsOneStepOverBothPagesAndUndoShowsThePage)
{
    auto form = Shown<Modbus_Rules_Dialog>();
    const std::string rule = ",Y,10.0.0.1,502,1,Coil Status,0,1,1000,,,0,0,0,N,N,,m\r\n";
    const std::string file =
        folder.Write("rules.csv", "Section,Enable,IP_Address,Port,Slave_ID,Type,Address,NPoint,PollTime,OnChange,OnCMD,"
                                  "MaxError,Position,Bit,Swap,SwapWord,Index_Topic,Mnemonic\r\nRead" + rule + "Write" + rule)
            .string();
    Tools(*form).Choose_Import_File = [&] { return file; };
    Trigger(*form, "Act_Import");
    // Empty pages need no question, so no box appears.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    EXPECT_EQ(form->Table().Read.Cell(Col_IP_Address, 1), "10.0.0.1");
    EXPECT_EQ(form->Table().Write.Cell(Col_IP_Address, 1), "10.0.0.1");
    // One undo empties both pages at once.
    Trigger(*form, "Act_Undo");
    EXPECT_EQ(form->Table().Read.Cell(Col_IP_Address, 1), "");
    EXPECT_EQ(form->Table().Write.Cell(Col_IP_Address, 1), "");

    auto* pages = form->findChild<QTabWidget*>("PageControl1");
    Grid_Model* read = form->findChild<Grid_View*>("ACG_Modbus_Read")->Model();
    // Row 4 of the Read page is edited, then the Write page is shown before undoing.
    read->setData(read->Cell_Index(Read_Col_Mnemonic, 4), "edited");
    pages->setCurrentIndex(1);
    Trigger(*form, "Act_Undo");
    EXPECT_EQ(form->Table().Read.Cell(Read_Col_Mnemonic, 4), "");
    // Undo switches back to the page it changed and makes the changed row current.
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(form->findChild<Grid_View*>("ACG_Modbus_Read")->Current_Row(), 4);
}

TEST_F(Table_Tools_Test, ExportWritesTheGridsAsTheyAre)
{
    folder.Write("IEC61850_Variables.xml", Variables_File);
    auto form = Shown<Variables_Dialog>();
    std::string suggested;
    // The chooser receives the suggested path and answers with out.csv. The suggestion is the
    // table file's name with .csv, in the configuration folder.
    Tools(*form).Choose_Export_File = [&](const std::string& name) {
        suggested = name;
        return (folder / "out.csv").string();
    };
    // A comma in a value makes it both guarded and quoted in the written file.
    form->Grid().Set_Cell(IEC_Col_Mnemonic, 1, "0,001");
    Trigger(*form, "Act_Export");
    EXPECT_EQ(suggested, (folder / "IEC61850_Variables.csv").string());
    const std::string written = Temp_Folder::Read(folder / "out.csv");
    // Temp's "0,5" factor and the new Mnemonic come out guarded and quoted. ReadOnly, Swap and
    // SwapWord, which its XML row leaves out, come out as N, and StartBit is empty.
    EXPECT_NE(written.find("\r\nY,Temp,Float,4,N,0,,None,\"'0,5\",N,N,\"'0,001\"\r\n"), std::string::npos) << written;
    EXPECT_TRUE(boxes.shown.empty());
    // Export asks nothing and counts both grid rows.
    EXPECT_EQ(Status(*form), "Rows exported to out.csv: 2");
}

TEST_F(Table_Tools_Test, FindSelectsTheNextCellAndEscapeClosesOnlyTheBar)
{
    folder.Write("IEC61850_Variables.xml", Variables_File);
    auto form = Shown<Variables_Dialog>();
    Grid_View* view = form->findChild<Grid_View*>("ACG");
    // Ctrl+F on the grid opens the find bar.
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    auto* field = form->findChild<QLineEdit*>("E_Find");
    ASSERT_TRUE(field->isVisible());
    // The search ignores letter case: "pressure_7" finds Pressure_7, the Name of row 2.
    QTest::keyClicks(field, "pressure_7");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(view->Current_Cell(), (Grid_Cell{IEC_Col_Name, 2}));
    // The typed letter is added to the text, making "pressure_7x", which no cell holds, so the
    // status label shows.
    QTest::keyClicks(field, "x");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(form->findChild<QWidget*>("L_Find_Status")->isVisible());
    // Escape hides the find bar only; the dialog stays open.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Table_Tools_Test, TheToolsMoveNoControlOfTheDialog)
{
    auto form = Shown<Known_Certificates_Dialog>();
    // The size is fixed first so positions can be checked. The tools button must end 16 pixels
    // from the right edge (QRect::right() is the last pixel, hence the - 1), and its bottom must
    // be no lower than 69.
    form->resize(800, 337);
    QApplication::processEvents();
    auto* button = form->findChild<QToolButton*>("Btn_Table_Tools");
    EXPECT_EQ(form->size(), QSize(800, 337));
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_PasteRow")->geometry(), QRect(606, 6, 110, 28));
    EXPECT_EQ(button->geometry().right(), 800 - 16 - 1);
    EXPECT_LE(button->geometry().bottom(), 69);
}

} // namespace
