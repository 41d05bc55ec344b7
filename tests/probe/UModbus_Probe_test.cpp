// The rule test from the Modbus dialog, against a libmodbus slave on
// 127.0.0.1 inside the test: Test all asks the enabled rules of the page in
// front as the grid holds them (unsaved), the window fills line by line in
// green and red while the dialog's event loop keeps running; Stop ends a
// sweep held up by a silent slave; Test rule from the context menu asks one
// row, and a blank row asks for a rule instead; the buttons sit right of the
// row buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <chrono>
#include <functional>

#include "probe/Modbus_Test_Slave.h"
#include "probe/UModbus_Probe.h"
#include "probe/UProbe_Actions.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/UModbus_TCP_Master_Set_Access.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// Fixture: a Modbus dialog on files in a temporary folder, with the probe window attached and one
// variable, Level, an Int of 2 bytes at data array place 2; message boxes are recorded instead of
// shown.
struct Probe_Window : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<TFModbus_TCP_Master_Set_Access> form;
    TFModbus_Probe* window = nullptr;

    Probe_Window()
    {
        Load_Default_Texts(state.Lang_Text);
        Set_Fixed_Texts(state);
        state.File_ModbusTCPM_SetAccess = folder / "ModbusTCPM_SetAccess.xml";
        state.File_ParGen = folder / "ParGen.xml";
        state.File_IEC61850_Variables = folder / "IEC61850_Variables.xml";
        folder.Write("IEC61850_Variables.xml", "<IEC61850_Variables><row Enable=\"Y\" Name=\"Level\" Type=\"Int\" "
                                               "Length=\"2\" Position=\"2\"/></IEC61850_Variables>");
        form = std::make_unique<TFModbus_TCP_Master_Set_Access>(state, boxes);
        window = Attach_Modbus_Probe(*form, state, boxes);
        form->show();
    }
    ~Probe_Window() override { form->hide(); }

    // Types a rule into a row through the grid's model, as editing would, so nothing is saved; a
    // null text stands for the port number, and the page is told from the grid because Max Error
    // and Position sit in different columns on each page.
    void Type_Rule(Grid_View* grid, int row, int port, const char* type, const char* address)
    {
        Grid_Model* model = grid->Model();
        const bool read = grid == form->Page_Grid(Modbus_Page::Read);
        const std::vector<std::pair<int, const char*>> cells = {
            {Col_IP_Address, "127.0.0.1"}, {Col_Port, nullptr}, {Col_Slave_ID, "1"}, {Col_Type, type},
            {Col_Address, address}, {Col_NPoint, "2"}, {Col_PollTime, "100"},
            {read ? Read_Col_MaxError : Write_Col_MaxError, "0"}, {read ? Read_Col_Position : Write_Col_Position, "0"},
        };
        for (const auto& [column, text] : cells)
            model->setData(model->Cell_Index(column, row), text ? QString(text) : QString::number(port));
    }

    // Keeps the event loop turning in 5 ms steps until done holds or the time runs out, then
    // returns the last check, so a running sweep can post its lines meanwhile.
    static bool Wait_Until(const std::function<bool()>& done, int ms = 5000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        return done();
    }

    // Widgets are found by object name, so renaming one breaks these tests.
    QTreeWidget* Lines() { return window->findChild<QTreeWidget*>("LV_Results"); }
    QString Cell(int line, int column) { return Lines()->topLevelItem(line)->text(column); }
    void Click(QWidget* parent, const char* name) { parent->findChild<QPushButton*>(name)->click(); }
};

}   // namespace

// Both pages hold a rule, but only the Write page is in front, so only its two rows are asked.
TEST_F(Probe_Window, TestAllAsksTheEnabledRulesOfThePageInFrontAsTyped)
{
    Modbus_Test_Slave slave;
    Grid_View* write = form->Page_Grid(Modbus_Page::Write);
    Type_Rule(form->Page_Grid(Modbus_Page::Read), 1, slave.Port(), "Holding Register", "0");   // not in front
    Type_Rule(write, 1, slave.Port(), "Holding Register", "300");
    Type_Rule(write, 2, slave.Port(), "Holding Register", "900");   // outside the slave's registers
    form->Show_Page(Modbus_Page::Write);
    Click(form.get(), "Btn_Test_All");

    ASSERT_TRUE(window->isVisible());
    // The lines exist before any answer arrives: there is one per rule, and each is filled in
    // later.
    ASSERT_EQ(Lines()->topLevelItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), "Modbus Write 1");
    // Waits for the sweep to end and the second line to have its result, which can only happen
    // while the window leaves the event loop running.
    ASSERT_TRUE(Wait_Until([&] { return !window->Running() && !Cell(1, 2).isEmpty(); }));
    EXPECT_TRUE(Cell(0, 2).startsWith("OK "));
    // Level sits at places 2 and 3, the second register, 00 F1, so 241.
    EXPECT_EQ(Cell(0, 3), "0x0001 0x00F1 (1 241)");
    EXPECT_EQ(Cell(0, 4), "0: 00 01 00 F1\nregister high byte first, as received; "
                          "write rule: its target was read, nothing was written");
    EXPECT_EQ(Cell(0, 5), "Level = 241 (0x00F1)");
    EXPECT_EQ(Cell(1, 2), "exception 2 illegal data address");
    // The result column is green for an OK line and red for a failed one.
    EXPECT_EQ(Lines()->topLevelItem(0)->background(2).color(), QColor(200, 240, 200));
    EXPECT_EQ(Lines()->topLevelItem(1)->background(2).color(), QColor(255, 205, 205));
    EXPECT_EQ(window->findChild<QLabel*>("L_Status")->text(), "Rules: 2, OK: 1, failed: 1, not asked: 0");
    EXPECT_EQ(slave.Requests(), 2);   // the Read page's rule was not asked
}

TEST_F(Probe_Window, StopEndsASweepHeldUpByASilentSlave)
{
    Modbus_Test_Slave silent(Modbus_Test_Slave::Mode::Silent);
    // A 20 s time-out keeps the sweep waiting on the silent slave far longer than the 3 s allowed
    // below, so only Stop can end it in time.
    folder.Write("ParGen.xml", "<Par_Gen><Modbus_TCP_Master_TimeOut>20000</Modbus_TCP_Master_TimeOut></Par_Gen>");
    Grid_View* read = form->Page_Grid(Modbus_Page::Read);
    Type_Rule(read, 1, silent.Port(), "Input Register", "400");
    Type_Rule(read, 2, silent.Port(), "Coil Status", "100");
    read->Grid().Set_Cell(Read_Col_Bit, 2, "0");
    Click(form.get(), "Btn_Test_All");
    // Once the first request has reached the slave, the sweep is held up waiting for its answer.
    ASSERT_TRUE(Wait_Until([&] { return silent.Requests() == 1; }));
    EXPECT_TRUE(window->Running());
    Click(window, "Btn_Stop");
    ASSERT_TRUE(Wait_Until([&] { return !window->Running(); }, 3000));
    // Both the rule already sent and the one not yet reached end as not asked: stopped.
    EXPECT_EQ(Cell(0, 2), "not asked: stopped");
    EXPECT_EQ(Cell(1, 2), "not asked: stopped");
}

TEST_F(Probe_Window, TestRuleFromTheContextMenuAsksThatRowAlone)
{
    Modbus_Test_Slave slave;
    Grid_View* read = form->Page_Grid(Modbus_Page::Read);
    Type_Rule(read, 1, slave.Port(), "Holding Register", "300");
    Type_Rule(read, 2, slave.Port(), "Input Register", "400");
    // The menu opens on row 2, so only that row, an Input Register rule at 400, is asked.
    std::unique_ptr<QMenu> menu(read->Context_Menu({Col_IP_Address, 2}, form.get()));
    menu->findChild<QAction*>("Probe_Test_Rule")->trigger();
    ASSERT_EQ(Lines()->topLevelItemCount(), 1);
    EXPECT_EQ(Cell(0, 1), QString("127.0.0.1:%1 id 1 IR 400+2").arg(slave.Port()));
    ASSERT_TRUE(Wait_Until([&] { return !window->Running(); }));
    // Only the start of the values is checked.
    EXPECT_TRUE(Cell(0, 3).startsWith("0xA000 0xA001"));

    // Row 3 is blank, so a message asks for a rule and no line is added.
    std::unique_ptr<QMenu> blank(read->Context_Menu({Col_IP_Address, 3}, form.get()));
    blank->findChild<QAction*>("Probe_Test_Rule")->trigger();
    EXPECT_EQ(boxes.Last(), "Select a row with a rule first");
    EXPECT_EQ(Lines()->topLevelItemCount(), 1);
}

TEST_F(Probe_Window, ButtonsSitRightOfTheRowButtonsAndTheWindowClosesWithTheDialog)
{
    auto* paste = form->findChild<QPushButton*>("Btn_PasteRow");
    auto* rule = form->findChild<QPushButton*>("Btn_Test_Rule");
    auto* all = form->findChild<QPushButton*>("Btn_Test_All");
    // The row buttons keep their place, and Test rule and Test all follow to their right while
    // staying inside their parent.
    EXPECT_EQ(paste->geometry(), QRect(606, 6, 110, 28));
    EXPECT_EQ(rule->text(), "Test rule");
    EXPECT_GT(rule->x(), paste->geometry().right());
    EXPECT_GT(all->x(), rule->geometry().right());
    EXPECT_LE(all->geometry().right(), rule->parentWidget()->width());
    Click(form.get(), "Btn_Test_All");
    EXPECT_TRUE(window->isVisible());
    // Rejecting the dialog hides the probe window along with it.
    form->reject();
    EXPECT_FALSE(window->isVisible());
}
