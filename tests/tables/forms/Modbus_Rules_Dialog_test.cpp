// The Modbus TCP master access dialog, driven headless: its layout and texts,
// every showing rebuilding both pages from the file, a full file through the
// dialog and back unchanged, OK refused by the check, Cancel writing nothing,
// the copy flags per page, the question on leaving after a change, and the
// files that cannot be read or written; the dialog on a laptop screen and in
// the shipped languages.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QTest>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>

#include <QScrollBar>
#include <QStyle>

#include "exchange/forms/Table_Tools.h"
#include "probe/forms/Probe_Actions.h"
#include "support/Offscreen_Screens.h"
#include "localisation/Text_Fill.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/ModbusTCPM_SetAccess_File.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// The header of column `c` shows its whole text in the form's font, on one
// line or broken at spaces into the header's lines.
bool Header_Shows_Whole(Grid_View* grid, int c)
{
    // The room is the column width minus the style's header margin on each side, by the full
    // header height. Word wrapping is added to the flags only if the header's default alignment
    // already has it, so a header on one line must fit within the width. The text fits when its
    // laid-out bounding rectangle lies inside the room.
    QHeaderView* header = grid->horizontalHeader();
    const QString text = grid->Model()->headerData(c, Qt::Horizontal).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QRect room(0, 0, grid->columnWidth(c) - 2 * margin, header->height());
    const int flags = Qt::AlignCenter | (header->defaultAlignment() & Qt::TextWordWrap ? Qt::TextWordWrap : 0);
    return room.contains(header->fontMetrics().boundingRect(room, flags, text));
}

// No file is written here, so a test's first Show starts with no file and blank rows.
struct Modbus_Dialog : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Modbus_Rules_Dialog> form;

    Modbus_Dialog()
    {
        Load_Default_Texts(state.Lang_Text);
        // Set_Fixed_Texts runs after the default texts and before the dialog is built, so the
        // dialog starts with both.
        Set_Fixed_Texts(state);
        state.Configuration.Files.ModbusTCPM_SetAccess = folder / "ModbusTCPM_SetAccess.xml";
        form = std::make_unique<Modbus_Rules_Dialog>(state, boxes);
    }
    // The form is hidden before the fixture is destroyed.
    ~Modbus_Dialog() override { form->hide(); }

    void Show()
    {
        // Hiding first makes each call a new showing even when the dialog is already visible.
        // Tests rely on that to reload the file and reset copy flags and the current cell.
        form->hide();
        form->show();
    }
    Grid_View* Grid(const char* name) { return form->findChild<Grid_View*>(name); }
    QTabWidget* Pages() { return form->findChild<QTabWidget*>("PageControl1"); }
    void Bring_Write_To_Front() { Pages()->setCurrentWidget(form->findChild<QWidget*>("TS_Modbus_Write")); }
    void Click(const char* button) { form->findChild<QPushButton*>(button)->click(); }
    std::string File() { return Temp_Folder::Read(state.Configuration.Files.ModbusTCPM_SetAccess); }

    // Rules 1 to 20 of the page show their address PREFIX+row and Mnemonic
    // NAME+row, each whole within its column's width.
    void Expect_Rules_Shown(const char* grid_name, const std::string& prefix, int mnemonic_column,
                            const std::string& name)
    {
        // Model rows count from 0, so rule r is at index r-1. Widths are measured with the grid's
        // own font.
        Grid_View* grid = Grid(grid_name);
        const QFontMetrics metrics(grid->font());
        for (int r = 1; r <= 20; ++r) {
            const QString ip = QString::fromStdString(prefix + std::to_string(r));
            const QString mnemonic = QString::fromStdString(name + std::to_string(r));
            EXPECT_EQ(grid->model()->index(r - 1, Col_IP_Address).data(), ip) << r;
            EXPECT_EQ(grid->model()->index(r - 1, mnemonic_column).data(), mnemonic) << r;
            EXPECT_LE(metrics.horizontalAdvance(ip), grid->columnWidth(Col_IP_Address)) << r;
            EXPECT_LE(metrics.horizontalAdvance(mnemonic), grid->columnWidth(mnemonic_column)) << r;
        }
    }

    // A valid rule in `row` of the page, as the user would type it.
    void Type_Rule(const char* grid_name, int row, const std::string& ip, const std::string& mnemonic)
    {
        // Values go in through the model, as an edit in the view would. A failed setData stops
        // only this helper, not the calling test.
        Grid_View* grid = Grid(grid_name);
        Grid_Model* model = grid->Model();
        // MaxError, Position and Mnemonic sit in different columns on each page, so the page
        // decides which constants apply. The shared Col_ constants cover the columns both pages
        // have in the same place.
        const bool read = grid == Grid("ACG_Modbus_Read");
        const std::vector<std::pair<int, std::string>> cells = {
            {Col_IP_Address, ip}, {Col_Port, "502"}, {Col_Slave_ID, "1"}, {Col_Type, "Holding Register"},
            {Col_Address, "0"}, {Col_NPoint, "1"}, {Col_PollTime, "100"}, {read ? Read_Col_MaxError : Write_Col_MaxError, "0"},
            {read ? Read_Col_Position : Write_Col_Position, "0"}, {read ? Read_Col_Mnemonic : Write_Col_Mnemonic, mnemonic},
        };
        // Write rows also need OnChange, which the file reader treats as a required attribute on
        // Write rows.
        if (!read)
            model->setData(model->Cell_Index(Write_Col_OnChange, row), "N");
        for (const auto& [column, text] : cells)
            ASSERT_TRUE(model->setData(model->Cell_Index(column, row), QString::fromStdString(text))) << column;
    }
};

TEST_F(Modbus_Dialog, LayoutAndTexts)
{
    Show();
    EXPECT_EQ(form->windowTitle(), "Set Modbus TCP Master Access");
    // 1150 by 337 is the size at which the language tests below expect every column to fit.
    EXPECT_EQ(form->width(), 1150);
    EXPECT_EQ(form->height(), 337);
    EXPECT_EQ(Pages()->tabText(0), "Modbus Read");
    EXPECT_EQ(Pages()->tabText(1), "Modbus Write");
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_CopyRow")->text(), "Copy Row");
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_PasteRow")->text(), "Paste Row");
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_OK")->toolTip(), "Confirm and save the Modbus Master Set Access List");

    Grid_View* read = Grid("ACG_Modbus_Read");
    Grid_View* write = Grid("ACG_Modbus_Write");
    ASSERT_TRUE(read && write);
    // Read has 16 columns and Write 17, the extra ones being OnChange and OnCMD less the Read
    // topic column, which is hidden. Both pages have 512 rows.
    EXPECT_EQ(read->model()->columnCount(), 16);
    EXPECT_EQ(write->model()->columnCount(), 17);
    EXPECT_EQ(read->model()->rowCount(), 512);
    EXPECT_EQ(write->model()->rowCount(), 512);
    EXPECT_TRUE(read->isColumnHidden(Read_Col_Topic));
    EXPECT_EQ(read->columnWidth(Read_Col_Mnemonic), 260);
    EXPECT_EQ(read->model()->headerData(Read_Col_Mnemonic, Qt::Horizontal).toString(), "Mnemonic");
    EXPECT_EQ(write->model()->headerData(Write_Col_OnCMD, Qt::Horizontal).toString(), "On CMD");
    EXPECT_EQ(write->model()->headerData(Write_Col_OnChange, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Enable or Disable the Possibility to Send the Write Modbus Request when Data Change");

    for (Grid_View* grid : {read, write}) {   // every header shows whole in the form's font
        QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
            // In English every visible header fits on one line: the column is at least as wide as
            // the header text.
            EXPECT_GE(grid->columnWidth(c), header->fontMetrics().horizontalAdvance(text))
                << grid->objectName().toStdString() << " column " << c << ": on one line in English";
        }
    }

    // Texts changed after the dialog is built take effect on tabs and headers through Set_Lang,
    // without a new dialog.
    state.Lang_Text.Set(1306, "Lesen");
    state.Lang_Text.Set(1313, "Typ");
    form->Set_Lang();
    EXPECT_EQ(Pages()->tabText(0), "Lesen");
    EXPECT_EQ(read->model()->headerData(Col_Type, Qt::Horizontal).toString(), "Typ");
}

TEST_F(Modbus_Dialog, AFullFileGoesThroughTheDialogUnchanged)
{
    Modbus_Access_Table full;
    full.Init_Rows();
    // Every editable cell is filled except the Read topic column. Enable becomes "N" and the other
    // cells "v" followed by r*100+c, so Write row 512, column 16, holds "v51216".
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write})
        for (int r = 1; r <= Modbus_Rows; ++r)
            for (int c = 1; c < full.Grid(page).Column_Count(); ++c)
                if (!(page == Modbus_Page::Read && c == Read_Col_Topic))
                    full.Grid(page).Set_Cell(c, r, c == Col_Enable ? "N" : "v" + std::to_string(r * 100 + c));
    Table_File_State file_state;
    ASSERT_TRUE(Save_ModbusTCPM_SetAccess(full, state.Configuration.Files.ModbusTCPM_SetAccess, file_state).ok());
    const std::string before = File();

    Show();
    // The showing loaded the saved file, last Write row included.
    EXPECT_EQ(form->Table().Write.Cell(Write_Col_Mnemonic, 512), "v51216");
    form->Accept_Clicked();   // disabled rules are saved unchecked
    // Accept saves without any question or error, even though every rule is disabled.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Saved through the dialog, the file is byte for byte the one written directly.
    EXPECT_EQ(File(), before);
}

TEST_F(Modbus_Dialog, EveryShowingReloadsAndCancelWritesNothing)
{
    Show();
    // With no file, every row is blank and enabled, down to row 512.
    EXPECT_EQ(form->Table().Read.Cell(Col_Enable, 512), "Y");   // no file: blank, enabled rows
    Type_Rule("ACG_Modbus_Read", 1, "10.0.0.1", "kept");
    form->Accept_Clicked();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const std::string saved = File();
    EXPECT_NE(saved.find("Mnemonic=\"kept\""), std::string::npos);

    Show();
    Bring_Write_To_Front();
    Type_Rule("ACG_Modbus_Write", 1, "10.0.0.2", "dropped");
    // A change made through the table after the Write page was edited; Cancel must discard both.
    form->Table().Read.Set_Cell(Read_Col_Mnemonic, 1, "changed");
    Click("Btn_Cancel");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(File(), saved);

    Show();
    // A new showing puts the Read page in front again and reloads both pages from the file.
    EXPECT_EQ(Pages()->currentWidget()->objectName(), "TS_Modbus_Read");
    EXPECT_EQ(form->Table().Read.Cell(Read_Col_Mnemonic, 1), "kept");
    EXPECT_EQ(form->Table().Write.Cell(Col_IP_Address, 1), "");
}

TEST_F(Modbus_Dialog, OkRefusedByTheCheckKeepsTheDialogAndTheFile)
{
    // The file holds text that is not XML.
    folder.Write("ModbusTCPM_SetAccess.xml", "old");
    Show();   // not well-formed: told, blank rows
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The message begins with the file path followed by "cannot be read: ".
    EXPECT_EQ(boxes.Last().rfind(
                  "Error! The file " + state.Configuration.Files.ModbusTCPM_SetAccess.string() + " cannot be read: ", 0),
              0u);
    boxes.shown.clear();

    Type_Rule("ACG_Modbus_Read", 1, "10.0.0.1", "r");
    Type_Rule("ACG_Modbus_Write", 1, "10.0.0.2", "w");
    // Two faults, NPoint 126 on Read and Port -1 on Write. Only the first, on Read, is reported.
    form->Table().Read.Set_Cell(Col_NPoint, 1, "126");
    form->Table().Write.Set_Cell(Col_Port, 1, "-1");
    form->Accept_Clicked();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error row 1!! [Modbus Read] NPoint must be between 1 and 125"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(File(), "old");
    // The check moves the current cell to the faulty cell.
    EXPECT_EQ(Grid("ACG_Modbus_Read")->Current_Cell(), (Grid_Cell{Col_NPoint, 1}));

    // A fault on the page behind brings that page to the front, on the cell.
    form->Table().Read.Set_Cell(Col_NPoint, 1, "125");
    for (int r = 2; r <= 7; ++r)
        Type_Rule("ACG_Modbus_Write", r, "10.0.0." + std::to_string(r), "w");
    form->Table().Write.Set_Cell(Col_Port, 1, "1");
    // Now Read is valid and Write row 7 has a non-numeric MaxError, so the check moves to the
    // Write page and the report names row 7.
    form->Table().Write.Set_Cell(Write_Col_MaxError, 7, "x");
    boxes.shown.clear();
    form->Accept_Clicked();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error row 7!! [Modbus Write] Max Error must be between 0 and 100000000"});
    EXPECT_EQ(Pages()->currentWidget()->objectName(), "TS_Modbus_Write");
    EXPECT_EQ(Grid("ACG_Modbus_Write")->Current_Cell(), (Grid_Cell{Write_Col_MaxError, 7}));
    EXPECT_EQ(File(), "old");
    form->Table().Write.Set_Cell(Write_Col_MaxError, 7, "0");

    // NPoint 125 is the upper limit the message names, so it is accepted, as is Position 1250.
    form->Table().Read.Set_Cell(Col_NPoint, 1, "125");
    form->Table().Read.Set_Cell(Read_Col_Position, 1, "1250");
    form->Table().Write.Set_Cell(Col_Port, 1, "1");
    form->Accept_Clicked();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The load of "old" marked the state unreadable, so the first save keeps it as NAME.bak.
    EXPECT_EQ(Temp_Folder::Read(folder / "ModbusTCPM_SetAccess.xml.bak"), "old");
    EXPECT_NE(File().find("NPoint=\"125\""), std::string::npos);
}

TEST_F(Modbus_Dialog, OkAsksAboutRulesBelowABlankAddressOnTheirPage)
{
    Show();
    Type_Rule("ACG_Modbus_Read", 1, "10.0.0.1", "r");
    // Write row 1 stays blank while row 2 is filled, so the Write table would end before its only
    // rule.
    Type_Rule("ACG_Modbus_Write", 2, "10.0.0.2", "w");   // row 1 of Write is blank
    boxes.answers = {false};
    form->Accept_Clicked();
    // The question names the page, the column and the count of filled rows that would be lost.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"[Modbus Write] In row 1 the column \"Slave IP Address\" is "
                                                      "empty, so the table ends there: 1 filled row(s) from row 1 on "
                                                      "will not be saved. Save anyway?"});
    EXPECT_EQ(Pages()->currentWidget()->objectName(), "TS_Modbus_Write");
    EXPECT_TRUE(form->isVisible());
    // Answering no writes nothing. No file existed, and none is created.
    EXPECT_FALSE(std::filesystem::exists(state.Configuration.Files.ModbusTCPM_SetAccess));
}

TEST_F(Modbus_Dialog, AFileThatStopsEarlyShowsWhatWasReadAndSaysWhy)
{
    // Row 2 has only an address, so reading stops at its missing Port. Row 1 is complete.
    folder.Write("ModbusTCPM_SetAccess.xml",
                 "<T><Modbus_Read><row IP_Address=\"1.1.1.1\" Port=\"1\" Slave_ID=\"1\" Type=\"t\" Address=\"1\" "
                 "NPoint=\"1\" PollTime=\"1\" MaxError=\"1\" Position=\"1\" Bit=\"1\" Mnemonic=\"first\" />"
                 "<row IP_Address=\"2.2.2.2\" /></Modbus_Read><Modbus_Write /></T>");
    Show();
    // The message is the language text 2023, filled with the path and the reason the file reader
    // gave.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Fill_Text(
                                 state.Lang_Text[2023], {state.Configuration.Files.ModbusTCPM_SetAccess.string(),
                                                         "row 2 of Modbus_Read lacks the attribute Port"})});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Table().Read.Cell(Read_Col_Mnemonic, 1), "first");
    // The dialog shows what was read: row 1 whole, and row 2's address, which comes before Port.
    EXPECT_EQ(form->Table().Read.Cell(Col_IP_Address, 2), "2.2.2.2");
}

TEST_F(Modbus_Dialog, AFileThatCannotBeWrittenKeepsTheDialogOpen)
{
    // The folder "gone" is never created, so the save cannot write the file.
    state.Configuration.Files.ModbusTCPM_SetAccess = folder / "gone" / "ModbusTCPM_SetAccess.xml";
    Show();
    Type_Rule("ACG_Modbus_Read", 1, "10.0.0.1", "r");
    form->Accept_Clicked();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // A single message that begins with the path followed by ": not written: ". The dialog stays
    // open with the grids as typed.
    EXPECT_EQ(boxes.Last().rfind(state.Configuration.Files.ModbusTCPM_SetAccess.string() + ": not written: ", 0), 0u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Table().Read.Cell(Read_Col_Mnemonic, 1), "r");
}

TEST_F(Modbus_Dialog, RowButtonsActOnThePageInFrontWithItsOwnCopyFlag)
{
    Show();
    Type_Rule("ACG_Modbus_Read", 1, "10.0.0.1", "one");
    Grid("ACG_Modbus_Read")->Set_Current_Cell({2, 1});
    // Copying on the Read page sets only the Read flag.
    Click("Btn_CopyRow");
    EXPECT_TRUE(form->Do_Copy_In_Read);

    Bring_Write_To_Front();   // a Read row cannot go to the Write page
    Grid("ACG_Modbus_Write")->Set_Current_Cell({2, 1});
    // The Write page has no copy of its own, so the paste is refused and the Write row stays
    // blank.
    Click("Btn_PasteRow");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
    EXPECT_EQ(form->Table().Write.Cell(Col_IP_Address, 1), "");

    // A copy on the Write page clears the Read flag, so at most one page holds a copy.
    Click("Btn_CopyRow");     // copying on Write withdraws the Read copy
    EXPECT_TRUE(form->Do_Copy_In_Write);
    EXPECT_FALSE(form->Do_Copy_In_Read);

    Pages()->setCurrentIndex(0);
    // The current Read cell is still row 1, so this copies rule "one" again.
    Click("Btn_CopyRow");
    Grid("ACG_Modbus_Read")->Set_Current_Cell({2, 3});
    // Row 3 is blank, so the paste asks nothing and writes the rule.
    Click("Btn_PasteRow");
    EXPECT_EQ(form->Table().Read.Cell(Read_Col_Mnemonic, 3), "one");

    boxes.shown.clear();
    boxes.answers = {true};
    Click("Btn_DelRow");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Are you sure to delete the Row number 3"});
    EXPECT_EQ(form->Table().Read.Cell(Read_Col_Mnemonic, 3), "");
    Grid("ACG_Modbus_Read")->Set_Current_Cell({2, 1});
    // Inserting at row 1 pushes "one" down to row 2. The new row 1 is blank, with Enable "Y".
    Click("Btn_InsRow");
    EXPECT_EQ(form->Table().Read.Cell(Read_Col_Mnemonic, 2), "one");
    EXPECT_EQ(form->Table().Read.Cell(Col_Enable, 1), "Y");
    EXPECT_EQ(form->Table().Read.Cell(Col_IP_Address, 1), "");

    Show();   // a new showing clears both flags
    EXPECT_FALSE(form->Do_Copy_In_Read || form->Do_Copy_In_Write);
}

TEST_F(Modbus_Dialog, RowButtonsWorkOnBothPagesBeforeAnyCellIsClicked)
{
    Show();
    // A showing starts with the current cell at Enable, row 1, so the buttons have a row to act on
    // before any click.
    EXPECT_EQ(Grid("ACG_Modbus_Read")->Current_Cell(), (Grid_Cell{Col_Enable, 1}));
    // With nothing copied, Paste is refused with a message.
    Click("Btn_PasteRow");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});

    Type_Rule("ACG_Modbus_Write", 1, "10.0.0.2", "w");
    Bring_Write_To_Front();
    EXPECT_EQ(Grid("ACG_Modbus_Write")->Current_Cell(), (Grid_Cell{Col_Enable, 1}));
    // On the Write page, the insert goes in at row 1 and moves the typed rule to row 2.
    Click("Btn_InsRow");
    EXPECT_EQ(form->Table().Write.Cell(Col_IP_Address, 1), "");
    EXPECT_EQ(form->Table().Write.Cell(Col_IP_Address, 2), "10.0.0.2");

    // A cell the user chose stays current across page changes of a showing.
    Grid("ACG_Modbus_Write")->Set_Current_Cell({Col_Port, 3});
    Pages()->setCurrentIndex(0);
    Bring_Write_To_Front();
    EXPECT_EQ(Grid("ACG_Modbus_Write")->Current_Cell(), (Grid_Cell{Col_Port, 3}));
    Show();
    EXPECT_EQ(Grid("ACG_Modbus_Write")->Current_Cell(), (Grid_Cell{Col_Enable, 1}));
}

TEST_F(Modbus_Dialog, EscapeAsksOnlyAfterAChangeOnEitherPage)
{
    Show();
    Type_Rule("ACG_Modbus_Write", 1, "10.0.0.2", "w");
    // The rule is saved, so the next showing loads it and starts unchanged.
    form->Accept_Clicked();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    const std::string question = "Do you want to exit without saving the changes to the table?";

    Show();
    // Changing tabs alone is no change: Escape closes without a question.
    Bring_Write_To_Front();   // visiting a page is no change
    QTest::keyClick(Grid("ACG_Modbus_Write"), Qt::Key_Escape);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    EXPECT_FALSE(form->isVisible());

    Show();
    // A change made while Read is in front still counts. Escape on the Read grid asks, and the
    // false answer keeps the dialog open.
    form->Table().Write.Set_Cell(Write_Col_OnCMD, 1, "Y");
    boxes.answers = {false};
    QTest::keyClick(Grid("ACG_Modbus_Read"), Qt::Key_Escape);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
    EXPECT_TRUE(form->isVisible());
}

// The question comes exactly when a cell or check box differs from what the
// showing loaded, however the grids got there.
TEST_F(Modbus_Dialog, EscapeAsksExactlyWhenTheGridsDifferFromTheLoadedFile)
{
    Show();
    Type_Rule("ACG_Modbus_Read", 1, "10.0.0.1", "r");
    form->Accept_Clicked();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    // One Write rule in the column order the header line gives, Section first.
    const std::string csv =
        folder.Write("rules.csv", "Section,Enable,IP_Address,Port,Slave_ID,Type,Address,NPoint,PollTime,OnChange,OnCMD,"
                                  "MaxError,Position,Bit,Swap,SwapWord,Index_Topic,Mnemonic\r\n"
                                  "Write,Y,10.0.0.9,502,1,Coil Status,0,1,1000,N,N,0,0,0,N,N,,w\r\n")
            .string();
    // The import takes this CSV path instead of asking the user for a file.
    form->findChild<Table_Tools*>("Table_Tools")->Choose_Import_File = [&] { return csv; };
    auto trigger = [&](const char* action) { form->findChild<QAction*>(action)->trigger(); };
    // Sets row 1 of the Read grid through the model, either as an edit or, with CheckStateRole, as
    // a click on a box.
    auto set = [&](int column, const QVariant& value, int role = Qt::EditRole) {
        Grid_Model* model = Grid("ACG_Modbus_Read")->Model();
        model->setData(model->Cell_Index(column, 1), value, role);
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        bool asks;
    };
    // Each showing reloads the saved Read rule, whose Mnemonic is "r". Setting "x" and then "r"
    // again therefore ends equal to the loaded file and must not ask, and neither must an undone
    // edit or import. A box unchecked and checked again is the same case.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"an edit", [&] { set(Read_Col_Mnemonic, "x"); }, true},
        {"an edit undone", [&] { set(Read_Col_Mnemonic, "x"); trigger("Act_Undo"); }, false},
        {"an edit undone and redone", [&] { set(Read_Col_Mnemonic, "x"); trigger("Act_Undo"); trigger("Act_Redo"); }, true},
        {"an edit typed back", [&] { set(Read_Col_Mnemonic, "x"); set(Read_Col_Mnemonic, "r"); }, false},
        {"a check box clicked twice", [&] {
             set(Col_Enable, Qt::Unchecked, Qt::CheckStateRole);
             set(Col_Enable, Qt::Checked, Qt::CheckStateRole);
         }, false},
        {"an import", [&] { boxes.answers = {true}; trigger("Act_Import"); boxes.shown.clear(); }, true},
        {"an import undone", [&] { boxes.answers = {true}; trigger("Act_Import"); trigger("Act_Undo"); boxes.shown.clear(); },
         false},
        {"a row deleted", [&] { boxes.answers = {true}; form->Delete_Row_Clicked(); boxes.shown.clear(); }, true},
    };
    for (const Case& c : cases) {
        Show();
        c.make();
        // If Escape asks, the false answer keeps the dialog open, so visibility tells whether a
        // question came.
        boxes.answers = {false};
        QTest::keyClick(Grid("ACG_Modbus_Read"), Qt::Key_Escape);
        EXPECT_EQ(boxes.shown.size(), c.asks ? 1U : 0U) << c.change;
        EXPECT_EQ(form->isVisible(), c.asks) << c.change;
        boxes.shown.clear();
    }
}

TEST_F(Modbus_Dialog, ThePositionListShowsAFewItemsAtATime)
{
    Show();
    Grid_View* read = Grid("ACG_Modbus_Read");
    read->Set_Current_Cell({Read_Col_Position, 1});
    read->edit(read->currentIndex());
    // Editing the Position cell opens a combo box as the cell's editor.
    auto* combo = qobject_cast<QComboBox*>(read->indexWidget(read->currentIndex()));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 1500);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // The rows visible are the popup's height divided by the height of one item. The test expects
    // at least 8 of the 1500, and no more than maxVisibleItems.
    const int rows_shown = list->viewport()->height() / list->sizeHintForRow(0);
    EXPECT_GE(rows_shown, 8);
    EXPECT_LE(rows_shown, combo->maxVisibleItems());
    combo->hidePopup();
}

TEST_F(Modbus_Dialog, RelabellingStartsFromTheColumnWidthsAgain)
{
    Grid_View* write = Grid("ACG_Modbus_Write");
    // The width the user gave is not kept: the next Set_Lang sets Mnemonic back to 150.
    write->setColumnWidth(Write_Col_Mnemonic, 400);   // widened by the user
    state.Lang_Text.Set(1325, "Porta di comunicazione del dispositivo");
    form->Set_Lang();
    // A long Port header widens its column past 45 and wraps, so the header still shows whole.
    const int long_port = write->columnWidth(Col_Port);
    EXPECT_GT(long_port, 45);
    EXPECT_TRUE(Header_Shows_Whole(write, Col_Port)) << "on two lines, as the page would not fit otherwise";
    EXPECT_EQ(write->columnWidth(Write_Col_Mnemonic), 150);

    // With the short text back, Port returns to 45 and Slave_ID to 55, and the headers go back to
    // one line.
    state.Lang_Text.Set(1325, "Port");
    form->Set_Lang();
    EXPECT_EQ(write->columnWidth(Col_Port), 45);
    EXPECT_EQ(write->columnWidth(Col_Slave_ID), 55);
    EXPECT_FALSE(write->horizontalHeader()->defaultAlignment() & Qt::TextWordWrap) << "one line again";
}

// What a look at a full page shows: every rule's address and Mnemonic whole
// in their rows and columns, the swap ticked on rule 2 only, and the page in
// front the only one shown.
TEST_F(Modbus_Dialog, LooksRightWithAFullTable)
{
    Show();
    for (int r = 1; r <= 20; ++r)
        Type_Rule("ACG_Modbus_Read", r, "192.168.100." + std::to_string(r), "Boiler pressure " + std::to_string(r));
    // Set_Cell on the table does not refresh the view. Notify_All_Changed makes the model report
    // the change before it is read.
    form->Table().Read.Set_Cell(Read_Col_Swap, 2, "Y");
    form->Table().Read.Notify_All_Changed();
    Expect_Rules_Shown("ACG_Modbus_Read", "192.168.100.", Read_Col_Mnemonic, "Boiler pressure ");
    QAbstractItemModel* read = Grid("ACG_Modbus_Read")->model();
    // Model row 1 is rule 2, so only that Swap box is checked.
    EXPECT_EQ(read->index(1, Read_Col_Swap).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(read->index(2, Read_Col_Swap).data(Qt::CheckStateRole), Qt::Unchecked);

    Bring_Write_To_Front();
    for (int r = 1; r <= 20; ++r)
        Type_Rule("ACG_Modbus_Write", r, "10.1.1." + std::to_string(r), "Valve " + std::to_string(r));
    Expect_Rules_Shown("ACG_Modbus_Write", "10.1.1.", Write_Col_Mnemonic, "Valve ");
    // Only the page in front is visible.
    EXPECT_TRUE(Grid("ACG_Modbus_Write")->isVisible());
    EXPECT_FALSE(Grid("ACG_Modbus_Read")->isVisible());
}

}   // namespace

namespace {

// CONFIGURATOR_SOURCE_DIR locates the shipped language files, each named after its language with
// the .lng extension.
const std::filesystem::path Shipped_Languages = std::filesystem::path(CONFIGURATOR_SOURCE_DIR) / "shipped" / "LANGUAGE";

// The dialog with its texts from a shipped language file.
struct Modbus_Dialog_In : ::testing::TestWithParam<const char*> {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Modbus_Rules_Dialog> form;

    // Defaults and fixed texts are loaded first, then the named language file on top of them. A
    // failed read is reported, but the fixture goes on.
    Modbus_Dialog_In()
    {
        Load_Default_Texts(state.Lang_Text);
        Set_Fixed_Texts(state);
        EXPECT_TRUE(Read_Lang_File(state.Lang_Text, Shipped_Languages / (std::string(GetParam()) + ".lng")).ok());
        state.Configuration.Files.ModbusTCPM_SetAccess = folder / "ModbusTCPM_SetAccess.xml";
        form = std::make_unique<Modbus_Rules_Dialog>(state, boxes);
    }
    ~Modbus_Dialog_In() override { form->hide(); }
};

// Copy Row and Paste Row as the other table dialogs have them.
TEST_P(Modbus_Dialog_In, CopyAndPasteAreTranslated)
{
    form->show();
    // The buttons show the texts 906 and 907 of the loaded language.
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_CopyRow")->text().toStdString(), state.Lang_Text[906]);
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_PasteRow")->text().toStdString(), state.Lang_Text[907]);
}

// At the dialog's own width each page shows all its columns with their
// whole headers: a header longer than its column breaks into two lines
// rather than widening the page past the window.
TEST_P(Modbus_Dialog_In, EveryPageFitsTheWindowWithoutAHorizontalScrollBar)
{
    form->show();
    ASSERT_EQ(form->width(), 1150);
    for (const char* name : {"ACG_Modbus_Read", "ACG_Modbus_Write"}) {
        SCOPED_TRACE(name);
        Grid_View* grid = form->findChild<Grid_View*>(name);
        // Each page is brought to the front and events are processed, so its columns are laid out
        // before they are measured.
        form->Show_Page(name == std::string("ACG_Modbus_Write") ? Modbus_Page::Write : Modbus_Page::Read);
        QApplication::processEvents();
        // A horizontal scroll bar maximum of 0 means every column fits within the window.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        // Column 0 is left out of the loop, and hidden columns are skipped.
        for (int c = 1; c < grid->Model()->columnCount(); ++c) {
            if (!grid->isColumnHidden(c)) {
                EXPECT_TRUE(Header_Shows_Whole(grid, c))
                    << grid->Model()->headerData(c, Qt::Horizontal).toString().toStdString();
            }
        }
    }
}

// The fixture's tests run once for each of the three shipped languages.
INSTANTIATE_TEST_SUITE_P(Shipped, Modbus_Dialog_In, ::testing::Values("English", "Italiano", "Deutsch"));

} // namespace

// On a 1600 x 1000 screen at 150 % the dialog (1150 pixels wide at 100 %)
// opens inside the screen, its grid scrolling and every button in view.
TEST_F(Modbus_Dialog, OpensInsideALaptopScreenWithEveryButtonInView)
{
    // The test cannot run without this screen, so it stops when the screen is missing.
    QScreen* laptop = Laptop_Screen();
    ASSERT_NE(laptop, nullptr);
    Attach_Modbus_Probe(*form, state, boxes);
    form->setScreen(laptop);
    form->move(laptop->geometry().topLeft() + QPoint(300, 200));
    form->show();
    QApplication::processEvents();
    // 1600 pixels at 150 % leave about 1066 device-independent pixels, less than the 1150 the
    // dialog asks for. The whole frame must still lie inside the available area.
    EXPECT_TRUE(laptop->availableGeometry().contains(form->frameGeometry()))
        << form->frameGeometry().x() << "," << form->frameGeometry().y() << " " << form->frameGeometry().width()
        << " x " << form->frameGeometry().height();
    EXPECT_EQ(form->height(), 337) << "the height fits and holds";
    QWidget* band = form->findChild<QWidget*>("P_Button");
    // Every button of the button band must lie entirely inside the form.
    for (QPushButton* button : band->findChildren<QPushButton*>()) {
        const QRect in_window(button->mapTo(form.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(form->rect().contains(in_window)) << button->objectName().toStdString();
    }
    // What does not fit is reached by scrolling the grid, whose horizontal scroll bar now has a
    // range.
    EXPECT_GT(Grid("ACG_Modbus_Read")->horizontalScrollBar()->maximum(), 0) << "the grid scrolls instead";
}
