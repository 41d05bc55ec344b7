// The Data Array Map window over a small configuration: its findings
// grouped by kind with a severity filter, the rows of a choice, a finding or
// row framed over all its bytes, the grid under the keyboard, "Go to row"
// opening the row's dialog with the row selected (from the main window's
// map, and from a dialog that opened the map with its unsaved rows), the map
// standing usable over a modal dialog, the window fitted into a small
// screen, and the relabelling on a language change.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/Offscreen_Screens.h"
#include "data_map/Map_Text.h"
#include "data_map/forms/Data_Map_Window.h"
#include "data_map/forms/Data_Map_Actions.h"
#include "data_map/forms/Map_Grid.h"
#include "shell/forms/Main_Window.h"
#include "state/Shell_State.h"
#include "support/Modal.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/forms/Variables_Dialog.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_View.h"
#include "ui/Screen_Fit.h"

namespace {

// Same configuration as the main-window tests: read rule 1 covers bytes 20-23 and rule 2 covers
// bytes 22-25, overlapping on 22-23.
const char* Rules_File =
    "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
    "<row IP_Address=\"127.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"2\""
    " PollTime=\"100\" MaxError=\"0\" Position=\"20\" Bit=\"\" Mnemonic=\"Flow\"/>"
    "<row IP_Address=\"127.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"2\""
    " PollTime=\"100\" MaxError=\"0\" Position=\"22\" Bit=\"\" Mnemonic=\"Pressure\"/>"
    "</Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master>";

// Flow at 20-23 and Level at 24-25 lie under the read rules, while Spare at 40-41 is served by no
// rule.
const char* Variables_File =
    "<IEC61850_Variables><row Enable=\"Y\" Name=\"Flow\" Type=\"Float\" Length=\"4\" Position=\"20\"/>"
    "<row Enable=\"Y\" Name=\"Level\" Type=\"Int\" Length=\"2\" Position=\"24\"/>"
    "<row Enable=\"Y\" Name=\"Spare\" Type=\"Int\" Length=\"2\" Position=\"40\"/></IEC61850_Variables>";

// A variable the first rule fills only in part, and a coil rule over
// bits 4 of byte 10 to 5 of byte 11 that no variable uses.
const char* Partly_Rules_File =
    "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
    "<row IP_Address=\"127.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"1\""
    " PollTime=\"100\" MaxError=\"0\" Position=\"2\" Bit=\"\" Mnemonic=\"A\"/>"
    "<row IP_Address=\"127.0.0.1\" Port=\"502\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" NPoint=\"10\""
    " PollTime=\"100\" MaxError=\"0\" Position=\"10\" Bit=\"4\" Mnemonic=\"Bits\"/>"
    "</Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master>";
// Wide is a four-byte Int at byte 2, so it spans bytes 2-5.
const char* Partly_Variables_File =
    "<IEC61850_Variables><row Enable=\"Y\" Name=\"Wide\" Type=\"Int\" Length=\"4\" Position=\"2\"/>"
    "</IEC61850_Variables>";

// Runs `action` once `window` is the modal window in front.
void When_In_Front(QWidget* window, std::function<void()> action)
{
    // The timer has no parent and polls every 5 ms. Once the window is the active modal one and
    // shown, the timer stops and is deleted later, before the action runs. The action may open
    // further modal loops, during which the timer would otherwise fire again.
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, window, action] {
        if (QApplication::activeModalWidget() == window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // The lambda holds its own copy of the action, so the caller's callable may be gone
            // before the window appears.
            action();
        }
    });
    timer->start();
}

struct Map_Window_Test : ::testing::Test {
    Map_Window_Test()
    {
        // English texts are loaded because the tests compare them.
        Load_Default_Texts(state.Lang_Text);
        state.SW_Code = "CS48210";
        state.Configuration.Dir = folder.Path();
        Set_Files(state.Configuration);
        folder.Write("ModbusTCPM_SetAccess.xml", Rules_File);
        folder.Write("IEC61850_Variables.xml", Variables_File);
        variables = new Variables_Dialog(state, boxes, &parent);
        modbus = new Modbus_Rules_Dialog(state, boxes, &parent);
        forms.Variables = variables;
        forms.Modbus_Rules = modbus;
        Attach_Data_Map(forms, state, boxes, &parent);
        Attach_Show_In_Map(*variables, forms, state);
        Attach_Show_In_Map(*modbus, forms, state);
        // The map window is read back after Attach_Data_Map has filled forms. The grid is found by
        // its object name and is null if that name is absent.
        map = forms.Data_Map.Get();
        grid = map->findChild<Map_Grid*>("Map_Grid");
    }
    // Hides the map window, which several tests show, as each test ends.
    ~Map_Window_Test() override { map->hide(); }

    QStringList Items(const char* list)
    {
        QStringList items;
        auto* widget = map->findChild<QListWidget*>(list);
        for (int i = 0; i < widget->count(); ++i)
            items << widget->item(i)->text();
        return items;
    }
    // The text of the current row in LB_Rows; a list with no current item gives null here.
    QString Current_Row() { return map->findChild<QListWidget*>("LB_Rows")->currentItem()->text(); }
    // The kinds' lines, each followed by its findings indented.
    QStringList Findings(bool selected_only = false)
    {
        // With selected_only set, the kind lines are left out and only selected findings are
        // returned, still indented by two spaces. An empty list therefore means no finding is
        // selected.
        QStringList lines;
        auto* tree = map->findChild<QTreeWidget*>("TV_Findings");
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = tree->topLevelItem(g);
            if (!selected_only)
                lines << group->text(0);
            for (int c = 0; c < group->childCount(); ++c)
                if (!selected_only || group->child(c)->isSelected())
                    lines << "  " + group->child(c)->text(0);
        }
        return lines;
    }
    QString Text_Of(const char* label) { return map->findChild<QLabel*>(label)->text(); }
    // The first and last byte of the framed range; a single byte gives the same value twice.
    std::pair<int, int> Framed() { return {grid->Chosen(), grid->Chosen_Last()}; }
    // Clicks the centre of the byte's cell, in the grid's own coordinates.
    void Click_Byte(int byte) { QTest::mouseClick(grid, Qt::LeftButton, {}, grid->Cell_Rect(byte).center()); }
    static std::vector<int> Selected_Rows(Grid_View* view)
    {
        std::vector<int> rows;
        for (const QModelIndex& index : view->selectionModel()->selectedRows())
            rows.push_back(index.row() + 1);
        return rows;
    }
    // A failed ASSERT here ends only this helper; the calling test goes on.
    void Show_In_Map(Grid_View* view, int column, int row)
    {
        // The menu is built for the given cell and deleted when the helper returns.
        std::unique_ptr<QMenu> menu(view->Context_Menu({column, row}, nullptr));
        QAction* show_in_map = menu->findChild<QAction*>("Show_In_Map");
        ASSERT_NE(show_in_map, nullptr);
        EXPECT_EQ(show_in_map->text(), "Show in map");
        show_in_map->trigger();
    }

    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    QWidget parent;
    Main_Window_Forms forms;
    Variables_Dialog* variables = nullptr;
    Modbus_Rules_Dialog* modbus = nullptr;
    Data_Map_Window* map = nullptr;
    Map_Grid* grid = nullptr;
};

TEST_F(Map_Window_Test, ListsTheFindingsByKindAndTheRowsOfAChoice)
{
    ASSERT_NE(map, nullptr);
    map->Refresh();
    EXPECT_EQ(Findings(), (QStringList{"warning: read rules filling the same bytes (1)",
                                       "  read rules 1 and 2 both fill bytes 22-23 (Flow, Pressure)",
                                       "warning: variables no rule serves (1)",
                                       "  variable 3 is not connected: no read rule fills and no write rule "
                                       "drains bytes 40-41 (Spare)"}));
    EXPECT_EQ(Text_Of("L_Summary"), "0 errors, 2 warnings, 0 notes");
    map->Choose_Byte(22);
    EXPECT_EQ(Items("LB_Rows"), (QStringList{"read rule 1 (Flow): bytes 20-23", "read rule 2 (Pressure): bytes 22-25",
                                             "variable 1 (Flow): bytes 20-23"}));
    map->Choose_Finding(1);
    EXPECT_EQ(Items("LB_Rows"), (QStringList{"variable 3 (Spare): bytes 40-41"}));
}

TEST_F(Map_Window_Test, AFindingOrARowIsFramedOverAllItsBytes)
{
    map->Refresh();
    // Finding 0 is the overlap of read rules 1 and 2.
    map->Choose_Finding(0);   // bytes 22-23
    EXPECT_EQ(Framed(), std::make_pair(22, 23));
    EXPECT_EQ(Findings(true), (QStringList{"  read rules 1 and 2 both fill bytes 22-23 (Flow, Pressure)"}));
    // Choosing a row frames the row's own bytes, 22-25. The finding stays selected since the row
    // is part of it.
    map->Choose_Row(Map_Lane::Read, 2);   // bytes 22-25, in the overlap
    EXPECT_EQ(Framed(), std::make_pair(22, 25));
    EXPECT_EQ(Current_Row(), "read rule 2 (Pressure): bytes 22-25");
    EXPECT_EQ(Findings(true), (QStringList{"  read rules 1 and 2 both fill bytes 22-23 (Flow, Pressure)"}));
    // Choosing a byte selects no finding, even though byte 41 lies within the Spare finding's
    // bytes 40-41.
    map->Choose_Byte(41);
    EXPECT_EQ(Framed(), std::make_pair(41, 41));
    EXPECT_TRUE(Findings(true).isEmpty());
}

TEST_F(Map_Window_Test, PartlyFilledNamesTheMissingBytesAndTheFilterHidesNotes)
{
    // Both files are rewritten before Refresh, and the findings below come from the new files.
    folder.Write("ModbusTCPM_SetAccess.xml", Partly_Rules_File);
    folder.Write("IEC61850_Variables.xml", Partly_Variables_File);
    map->Refresh();
    // Wide spans 2-5 and A fills 2-3, hence missing bytes 4-5. Bits starts at bit 10 × 8 + 4 = 84,
    // and ten coils end at bit 93 = 11 × 8 + 5, hence bits 10.4-11.5.
    EXPECT_EQ(Findings(), (QStringList{"warning: variables only partly served (1)",
                                       "  variable 1 at bytes 2-5 is only partly filled by read rule 1 (Wide, A); "
                                       "missing: bytes 4-5",
                                       "note: rules no variable uses (1)",
                                       "  read rule 2 is unused: no variable uses bits 10.4-11.5 (Bits)"}));
    // The byte.bit notation is explained while a line shows it.
    EXPECT_TRUE(map->findChild<QLabel*>("L_Notation")->isVisibleTo(map));
    EXPECT_TRUE(Text_Of("L_Notation").startsWith("byte.bit: \"bits 20.4-21.3\" runs from bit 4 of byte 20"));

    // The partly-served finding is chosen before filtering, so the check below shows that the
    // choice survives the filter.
    map->Choose_Finding(0);
    auto* filter = map->findChild<QComboBox*>("CB_Severity");
    EXPECT_EQ(filter->itemText(1), "Errors and warnings");
    // Setting the filter in code also moves the combo box to the matching entry.
    map->Set_Severity_Filter(Severity_Filter::Errors_And_Warnings);
    EXPECT_EQ(filter->currentIndex(), 1);
    EXPECT_EQ(Findings(), (QStringList{"warning: variables only partly served (1)",
                                       "  variable 1 at bytes 2-5 is only partly filled by read rule 1 (Wide, A); "
                                       "missing: bytes 4-5"}));
    // The counts still cover all findings; the hidden note is reported as not shown.
    EXPECT_EQ(Text_Of("L_Summary"), "0 errors, 1 warnings, 1 notes  (1 not shown)");
    // With the note hidden, no shown line uses the byte.bit notation, so its explanation is hidden
    // too.
    EXPECT_FALSE(map->findChild<QLabel*>("L_Notation")->isVisibleTo(map));
    EXPECT_EQ(Framed(), std::make_pair(2, 5));   // the choice stays
    map->Set_Severity_Filter(Severity_Filter::Errors);
    // There are no errors, so the error-only filter leaves the tree empty.
    EXPECT_EQ(Findings(), QStringList{});
}

TEST_F(Map_Window_Test, TheGridMovesUnderTheKeyboardAndReturnGoesToTheRow)
{
    std::vector<std::pair<Map_Lane, int>> gone_to;
    // Go_To_Row is replaced by a recorder, so Return records the lane and row instead of opening a
    // dialog.
    map->Go_To_Row = [&](Map_Lane lane, int row) { gone_to.emplace_back(lane, row); };
    map->Show_Map();
    // The window must be active for the key clicks to reach the focused grid.
    QApplication::setActiveWindow(map);
    ASSERT_TRUE(QTest::qWaitForWindowActive(map));
    grid->setFocus();
    map->Choose_Byte(21);
    QTest::keyClick(grid, Qt::Key_Right);
    // A single byte is framed after moving one to the right; the three rows listed for byte 22
    // follow.
    EXPECT_EQ(Framed(), std::make_pair(22, 22));
    EXPECT_EQ(Items("LB_Rows").size(), 3);
    QTest::keyClick(grid, Qt::Key_Down);
    // Down from byte 22 gives 72, so one grid row holds 50 bytes. End then gives 99, the last byte
    // of the row 50-99, and Home gives 50.
    EXPECT_EQ(Framed(), std::make_pair(72, 72));
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->Chosen(), 99);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->Chosen(), 50);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Left);   // nothing before byte 0
    // Up from 50 gives 0, and Left at 0 stays at 0.
    EXPECT_EQ(grid->Chosen(), 0);
    QTest::keyClick(grid, Qt::Key_PageDown);
    // PageDown from 0 moves ten grid rows, 10 × 50 = 500 bytes.
    EXPECT_EQ(grid->Chosen(), 500);

    // The first PageUp goes from 500 to 0 and the other nine stay there; then twelve Rights reach
    // byte 12.
    for (int step = 0; step < 22; ++step)   // back to byte 22 by the keys alone
        QTest::keyClick(grid, step < 10 ? Qt::Key_PageUp : Qt::Key_Right);
    ASSERT_EQ(grid->Chosen(), 12);
    for (int step = 0; step < 10; ++step)
        QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_EQ(grid->Chosen(), 22);
    // Return goes to the first row listed for byte 22.
    QTest::keyClick(grid, Qt::Key_Return);   // read rule 1, the first row on byte 22
    EXPECT_EQ(gone_to, (std::vector<std::pair<Map_Lane, int>>{{Map_Lane::Read, 1}}));
    // With the recorder in place of Go_To_Row, the map stays open.
    EXPECT_TRUE(map->isVisible());

    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), map->findChild<QComboBox*>("CB_Severity"));
    // Escape closes the map even with the focus in the combo box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(map->isVisible());
}

TEST_F(Map_Window_Test, GoToRowOpensTheDialogWithTheRowSelected)
{
    map->Refresh();
    map->Choose_Finding(0);
    map->findChild<QListWidget*>("LB_Rows")->setCurrentRow(1);   // read rule 2
    std::vector<int> selected;
    bool write_page = true;
    // The callback sees the Modbus dialog while the click below is blocked in its modal loop;
    // rejecting the dialog lets the click return.
    When_Modal_Shows([&](QWidget* dialog) {
        QTest::qWait(20);
        Grid_View* read = modbus->Page_Grid(Modbus_Page::Read);
        selected = Selected_Rows(read);
        // A hidden read grid would mean the dialog opened on another page.
        write_page = !read->isVisible();
        static_cast<QDialog*>(dialog)->reject();
    });
    map->findChild<QPushButton*>("Btn_Go_To_Row")->click();
    EXPECT_EQ(selected, (std::vector<int>{2}));
    EXPECT_FALSE(write_page);
    // The dialog keeps read rule 2 as its current row after it is closed.
    EXPECT_EQ(modbus->Page_Grid(Modbus_Page::Read)->Current_Row(), 2);

    // A variable's row in the variables dialog.
    map->Choose_Byte(40);
    When_Modal_Shows([&](QWidget* dialog) {
        QTest::qWait(20);
        selected = Selected_Rows(variables->Variables_Grid());
        static_cast<QDialog*>(dialog)->reject();
    });
    // Byte 40 is covered by variable 3 only, so that row is gone to.
    map->Go_To_Row_Clicked();
    EXPECT_EQ(selected, (std::vector<int>{3}));
}

TEST_F(Map_Window_Test, FromADialogTheMapShowsItsUnsavedRowsAndGoesBackToThem)
{
    variables->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(variables));
    // Unsaved: the third variable moves onto the second read rule's last bytes.
    variables->Grid().Set_Cell(IEC_Col_Position, 3, "24");
    Grid_View* view = variables->Variables_Grid();
    // The dialog is shown without exec, so the map opens beside it and Show_In_Map returns with
    // the map open.
    Show_In_Map(view, IEC_Col_Name, 3);
    EXPECT_TRUE(map->isVisible());
    // This overlap comes from the unsaved value 24; the file still places Spare at byte 40.
    EXPECT_TRUE(Findings().contains("  variables 2 and 3 both use bytes 24-25 (Level, Spare)"));
    // The variable's row comes chosen, framed, with its findings.
    EXPECT_EQ(Current_Row(), "variable 3 (Spare): bytes 24-25");
    EXPECT_EQ(Framed(), std::make_pair(24, 25));
    EXPECT_EQ(Findings(true), (QStringList{"  variables 2 and 3 both use bytes 24-25 (Level, Spare)"}));
    map->Choose_Byte(24);
    // Byte 24 lies under read rule 2, variable 2 and variable 3, so index 2 is variable 3.
    map->findChild<QListWidget*>("LB_Rows")->setCurrentRow(2);   // variable 3
    map->Go_To_Row_Clicked();
    EXPECT_TRUE(map->isVisible());   // the map stays open beside the dialog
    EXPECT_EQ(Selected_Rows(view), (std::vector<int>{3}));
    EXPECT_EQ(variables->Grid().Cell(IEC_Col_Position, 3), "24");   // the dialog kept its edit
    variables->hide();
}

// Show in map from a modal dialog: the map stands over it and takes clicks;
// Go to row opens the other dialog with the map over that one; closing each
// dialog brings the map back over the window in front, its choice kept.
TEST_F(Map_Window_Test, OverAModalDialogTheMapIsUsableAndFollowsTheDialogsOpened)
{
    // The checks run inside nested modal loops. Failed ones are kept as text and reported once
    // exec returns.
    std::vector<std::string> failures;
    auto check = [&](bool ok, const char* what) {
        if (!ok)
            failures.push_back(what);
    };
    // Runs once variables->exec() below has put the dialog in front as the modal window.
    When_In_Front(variables, [&] {
        Show_In_Map(variables->Variables_Grid(), IEC_Col_Name, 3);
        check(map->isVisible() && map->parentWidget() == variables, "map over the variables dialog");
        Click_Byte(22);
        check(Framed() == std::make_pair(22, 22) && Items("LB_Rows").size() == 3, "a click reaches the map");
        map->findChild<QListWidget*>("LB_Rows")->setCurrentRow(1);   // read rule 2
        // Registered before Go_To_Row_Clicked, because that call opens the Modbus dialog modal and
        // does not return until it is closed.
        When_In_Front(modbus, [&] {
            // Gives the Modbus dialog time to select the rule before it is checked.
            QTest::qWait(30);
            check(map->isVisible() && map->parentWidget() == modbus, "map over the Modbus dialog");
            check(Selected_Rows(modbus->Page_Grid(Modbus_Page::Read)) == std::vector<int>{2}, "rule selected");
            Click_Byte(40);
            check(Framed() == std::make_pair(40, 40), "the map takes clicks beside the Modbus dialog");
            // Rejecting the Modbus dialog lets Go_To_Row_Clicked below return.
            modbus->reject();
        });
        map->Go_To_Row_Clicked();
        check(map->isVisible() && map->parentWidget() == variables, "map back over the variables dialog");
        check(Framed() == std::make_pair(40, 40), "choice kept over the variables dialog");
        // Ends variables->exec() below.
        variables->reject();
    });
    // Everything in the callbacks above runs inside this modal loop.
    variables->exec();
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    EXPECT_TRUE(map->isVisible());
    // With both dialogs closed, the map is back under the fixture's parent widget, still shown
    // with byte 40 framed.
    EXPECT_EQ(map->parentWidget(), &parent);
    EXPECT_EQ(Framed(), std::make_pair(40, 40));
}

TEST_F(Map_Window_Test, OnASmallScreenTheWindowFitsAndTheMapScrolls)
{
    QScreen* laptop = Laptop_Screen();
    ASSERT_NE(laptop, nullptr);
    const QRect screen = laptop->availableGeometry();
    ASSERT_LT(screen.width(), 1300);   // the laptop screen is smaller than the window's own size
    map->setScreen(laptop);
    map->Show_Map();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    // The whole frame, title bar included, must fit the available area.
    EXPECT_TRUE(screen.contains(map->frameGeometry())) << map->frameGeometry().width();
    for (const char* button : {"Btn_Go_To_Row", "Btn_Close"}) {
        auto* widget = map->findChild<QPushButton*>(button);
        // Each button's rectangle, mapped into the map window, must lie inside it, so no button is
        // cut off when the window shrinks.
        EXPECT_TRUE(map->rect().contains(QRect(widget->mapTo(map, QPoint(0, 0)), widget->size()))) << button;
    }
    auto* scroll = map->findChild<QScrollArea*>("SB_Map");
    // A positive maximum on either bar means the map is larger than its viewport and can be
    // scrolled.
    EXPECT_GT(scroll->horizontalScrollBar()->maximum() + scroll->verticalScrollBar()->maximum(), 0);
    // Choosing a byte out of sight scrolls it into view.
    map->Choose_Byte(1499);
    // The cell is mapped into the viewport's coordinates so it can be tested against the visible
    // rectangle.
    const QRect cell(grid->mapTo(scroll->viewport(), grid->Cell_Rect(1499).topLeft()), grid->Cell_Rect(1499).size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(cell));
}

// The shared fitting: a size that fits stays, one that does not shrinks to
// the available area, and the frame ends up inside it.
TEST(Screen_Fit, KeepsWhatFitsAndShrinksWhatDoesNot)
{
    QScreen* laptop = Laptop_Screen();
    ASSERT_NE(laptop, nullptr);
    const QRect area = laptop->availableGeometry();
    struct Case {
        QSize wanted;
        bool kept;
    };
    // Only the first size fits; the other two exceed the area by 500 in width or 300 in height and
    // must shrink.
    for (const Case& c : {Case{{300, 200}, true}, Case{{area.width() + 500, 200}, false},
                          Case{{200, area.height() + 300}, false}}) {
        QWidget window;
        window.setScreen(laptop);
        window.resize(c.wanted);
        Fit_Into_Available_Screen(window);
        window.show();
        // kept compares the final size with the one asked for, while the frame check holds for all
        // three cases.
        EXPECT_EQ(window.size() == c.wanted, c.kept) << c.wanted.width() << "x" << c.wanted.height();
        EXPECT_TRUE(area.contains(window.frameGeometry())) << c.wanted.width() << "x" << c.wanted.height();
    }
}

TEST_F(Map_Window_Test, RelabelledOnALanguageChange)
{
    state.Lang_Text.Set(Data_Map_Text::Go_To_Row, "Zur Zeile");
    state.Lang_Text.Set(Data_Map_Text::Caption, "Datenfeld-Karte");
    // Set_Lang relabels the window from the texts just set under the Data_Map_Text keys.
    map->Set_Lang();
    EXPECT_EQ(map->findChild<QPushButton*>("Btn_Go_To_Row")->text(), "Zur Zeile");
    EXPECT_EQ(map->windowTitle(), "Datenfeld-Karte");
}

}   // namespace
