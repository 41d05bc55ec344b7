// The rule test from the Modbus dialog, against a libmodbus slave on
// 127.0.0.1 inside the test: Test all asks the enabled rules of the page in
// front as the grid holds them (unsaved), the window fills line by line in
// green and red while the dialog's event loop keeps running, rule, result
// and variables first, the repeated notes in a legend; a value two read
// rules fill is marked; Stop, Escape, the close box and Close end a sweep
// held up by a silent slave, leaving yellow "not asked" lines and a
// progress bar at what was asked; Test rule from the context menu asks one
// row, and a blank row asks for a rule instead; the buttons sit right of the
// row buttons; the window fits a small screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <chrono>
#include <functional>

#include "support/Offscreen_Screens.h"
#include "probe/Modbus_Test_Slave.h"
#include "probe/forms/Rule_Test_Window.h"
#include "probe/forms/Probe_Actions.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// The window's columns, in their order.
enum { Rule, Result, Variables, Values, Data, Slave };

const QColor Green(200, 240, 200), Red(255, 205, 205), Yellow(255, 250, 200);

struct Probe_Window : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Modbus_Rules_Dialog> form;
    Rule_Test_Window* window = nullptr;

    Probe_Window()
    {
        Load_Default_Texts(state.Lang_Text);
        Set_Fixed_Texts(state);
        state.Configuration.Files.ModbusTCPM_SetAccess = folder / "ModbusTCPM_SetAccess.xml";
        state.Configuration.Files.ParGen = folder / "ParGen.xml";
        state.Configuration.Files.IEC61850_Variables = folder / "IEC61850_Variables.xml";
        folder.Write("IEC61850_Variables.xml", "<IEC61850_Variables><row Enable=\"Y\" Name=\"Level\" Type=\"Int\" "
                                               "Length=\"2\" Position=\"2\"/></IEC61850_Variables>");
        form = std::make_unique<Modbus_Rules_Dialog>(state, boxes);
        window = Attach_Modbus_Probe(*form, state, boxes);
        form->show();
    }
    ~Probe_Window() override { form->hide(); }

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

    static bool Wait_Until(const std::function<bool()>& done, int ms = 5000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        return done();
    }

    QTreeWidget* Lines() { return window->findChild<QTreeWidget*>("LV_Results"); }
    QString Cell(int line, int column) { return Lines()->topLevelItem(line)->text(column); }
    QColor Colour(int line) { return Lines()->topLevelItem(line)->background(Result).color(); }
    QString Status() { return window->findChild<QLabel*>("L_Status")->text(); }
    QProgressBar* Progress() { return window->findChild<QProgressBar*>("PB_Progress"); }
    void Silent_Timeout() { folder.Write("ParGen.xml", "<Par_Gen><Modbus_TCP_Master_TimeOut>20000</Modbus_TCP_Master_TimeOut></Par_Gen>"); }
    void Click(QWidget* parent, const char* name) { parent->findChild<QPushButton*>(name)->click(); }
};

}   // namespace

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
    ASSERT_EQ(Lines()->topLevelItemCount(), 2);
    EXPECT_EQ(Cell(0, Rule), "Modbus Write 1");
    ASSERT_TRUE(Wait_Until([&] { return !window->Running() && !Cell(1, Result).isEmpty(); }));
    EXPECT_TRUE(Cell(0, Result).startsWith("OK "));
    EXPECT_EQ(Cell(0, Variables), "Level = 241 (0x00F1)");
    EXPECT_EQ(Cell(0, Values), "0x0001 0x00F1 (1 241)");
    // The notes every line would repeat are marks, explained once below.
    EXPECT_EQ(Cell(0, Data), "0: 00 01 00 F1 [1] [2]");
    EXPECT_EQ(window->findChild<QLabel*>("L_Notes")->text(),
              "[1] register high byte first, as received     "
              "[2] write rule: its target was read, nothing was written");
    EXPECT_EQ(Cell(1, Result), "exception 2 illegal data address");
    EXPECT_EQ(Colour(0), Green);
    EXPECT_EQ(Colour(1), Red);
    EXPECT_EQ(Status(), "Rules: 2, OK: 1, failed: 1, not asked: 0");
    EXPECT_EQ(Progress()->value(), 2);
    EXPECT_EQ(slave.Requests(), 2);   // the Read page's rule was not asked
    // The session keeps the same answers for the commissioning report.
    ASSERT_EQ(state.Last_Probe.Lines.size(), 3u);
    EXPECT_EQ(state.Last_Probe.Lines[0].rfind("write 1 127.0.0.1:", 0), 0u) << state.Last_Probe.Lines[0];
    EXPECT_EQ(state.Last_Probe.Lines[2], "Rules: 2, OK: 1, failed: 1, not asked: 0");
}

// What the IEC 61850 client reads comes first and fits at the window's own
// width; the raw values, the bytes and the slave follow.
TEST_F(Probe_Window, RuleResultAndVariablesComeFirstAndFitTheFirstWidth)
{
    Modbus_Test_Slave slave;
    Type_Rule(form->Page_Grid(Modbus_Page::Read), 1, slave.Port(), "Holding Register", "300");
    Click(form.get(), "Btn_Test_All");
    ASSERT_TRUE(Wait_Until([&] { return !window->Running(); }));
    QStringList headers;
    for (int c = 0; c < Lines()->columnCount(); ++c)
        headers << Lines()->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"Rule", "Result", "IEC61850 variables", "Values", "Data array", "Slave"}));
    window->resize(1440, 560);
    QApplication::processEvents();
    QHeaderView* header = Lines()->header();
    EXPECT_LE(header->sectionPosition(Variables) + header->sectionSize(Variables), Lines()->viewport()->width());
}

// Two read rules over the same bytes: a variable on them shows a value on
// both lines, each marked with the rules that fill it; a rule asked alone
// is checked against every read rule of the page.
TEST_F(Probe_Window, AValueTwoReadRulesFillIsMarkedAsAnOverlap)
{
    Modbus_Test_Slave slave;
    Grid_View* read = form->Page_Grid(Modbus_Page::Read);
    Type_Rule(read, 1, slave.Port(), "Holding Register", "300");
    Type_Rule(read, 2, slave.Port(), "Holding Register", "300");
    Type_Rule(read, 3, slave.Port(), "Input Register", "400");
    read->Grid().Set_Cell(Read_Col_Position, 3, "10");
    Click(form.get(), "Btn_Test_All");
    ASSERT_TRUE(Wait_Until([&] { return !window->Running(); }));
    EXPECT_EQ(Cell(0, Variables), "Level = 241 (0x00F1)\n    filled by rules 1 and 2 (overlap)");
    EXPECT_EQ(Cell(1, Variables), "Level = 241 (0x00F1)\n    filled by rules 1 and 2 (overlap)");
    EXPECT_EQ(Cell(2, Variables), "");

    std::unique_ptr<QMenu> menu(read->Context_Menu({Col_IP_Address, 2}, form.get()));
    menu->findChild<QAction*>("Probe_Test_Rule")->trigger();
    ASSERT_TRUE(Wait_Until([&] { return !window->Running(); }));
    EXPECT_EQ(Cell(0, Variables), "Level = 241 (0x00F1)\n    filled by rules 1 and 2 (overlap)");
}

// Stop, and each way of closing the window, end a sweep whose slave keeps
// silent within far less than its 20 s time-out, and no further request
// goes out. The rules left unasked are yellow; the progress bar shows the
// one rule that was answered, not the whole sweep.
TEST_F(Probe_Window, StopAndClosingEndASweepHeldUpByASilentSlave)
{
    struct Way {
        const char* what;
        std::function<void(Rule_Test_Window*)> end;
        bool stays_open;
    };
    const Way ways[] = {
        {"Stop", [](Rule_Test_Window* probe) { probe->findChild<QPushButton*>("Btn_Stop")->click(); }, true},
        {"Escape", [](Rule_Test_Window* probe) { QTest::keyClick(probe, Qt::Key_Escape); }, false},
        {"close box", [](Rule_Test_Window* probe) { probe->close(); }, false},
        {"Close", [](Rule_Test_Window* probe) { probe->findChild<QPushButton*>("Btn_Close")->click(); }, false},
    };
    Silent_Timeout();
    for (const Way& way : ways) {
        Modbus_Test_Slave answering;
        Modbus_Test_Slave silent(Modbus_Test_Slave::Mode::Silent);
        Grid_View* read = form->Page_Grid(Modbus_Page::Read);
        Type_Rule(read, 1, answering.Port(), "Holding Register", "300");
        Type_Rule(read, 2, silent.Port(), "Input Register", "400");
        Type_Rule(read, 3, silent.Port(), "Coil Status", "100");
        read->Grid().Set_Cell(Read_Col_Bit, 3, "0");
        Click(form.get(), "Btn_Test_All");
        ASSERT_TRUE(Wait_Until([&] { return silent.Requests() == 1 && !Cell(0, Result).isEmpty(); })) << way.what;
        EXPECT_TRUE(window->Running()) << way.what;
        EXPECT_EQ(Progress()->value(), 1) << way.what;
        EXPECT_EQ(Status(), "Asked 1 of 3") << way.what;
        const auto asked = std::chrono::steady_clock::now();
        way.end(window);
        EXPECT_EQ(window->isVisible(), way.stays_open) << way.what;
        ASSERT_TRUE(Wait_Until([&] { return !window->Running(); }, 3000)) << way.what;
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10)) << way.what;
        EXPECT_EQ(Cell(1, Result), "not asked: stopped") << way.what;
        EXPECT_EQ(Cell(2, Result), "not asked: stopped") << way.what;
        EXPECT_EQ(Colour(0), Green) << way.what;
        EXPECT_EQ(Colour(1), Yellow) << way.what;
        EXPECT_EQ(Colour(2), Yellow) << way.what;
        EXPECT_EQ(Progress()->value(), 1) << way.what;
        EXPECT_EQ(Progress()->maximum(), 3) << way.what;
        EXPECT_EQ(Status(), "Rules: 3, OK: 1, failed: 0, not asked: 2") << way.what;
        EXPECT_EQ(silent.Requests(), 1) << way.what;
        window->hide();
    }
}

// A rule the dialog's check refuses is not sent: its line is yellow and
// names the fault, and the progress bar leaves it out.
TEST_F(Probe_Window, ARefusedRuleIsAYellowLineNotAsked)
{
    Modbus_Test_Slave slave;
    Grid_View* read = form->Page_Grid(Modbus_Page::Read);
    Type_Rule(read, 1, slave.Port(), "Holding Register", "300");
    Type_Rule(read, 2, slave.Port(), "Holding Register", "301");
    read->Grid().Set_Cell(Col_NPoint, 2, "abc");
    Click(form.get(), "Btn_Test_All");
    ASSERT_TRUE(Wait_Until([&] { return !window->Running(); }));
    EXPECT_TRUE(Cell(1, Result).startsWith("not asked: ")) << Cell(1, Result).toStdString();
    EXPECT_NE(Cell(1, Result), "not asked: stopped");
    EXPECT_EQ(Colour(0), Green);
    EXPECT_EQ(Colour(1), Yellow);
    EXPECT_EQ(Progress()->value(), 1);
    EXPECT_EQ(Status(), "Rules: 2, OK: 1, failed: 0, not asked: 1");
    EXPECT_EQ(slave.Requests(), 1);
}

// On a screen smaller than the window's own size the window fits it, and
// Stop and Close stay on it.
TEST_F(Probe_Window, TheWindowFitsASmallScreen)
{
    QScreen* laptop = Laptop_Screen();
    ASSERT_NE(laptop, nullptr);
    const QRect screen = laptop->availableGeometry();
    ASSERT_LT(screen.width(), 1440);
    form->setScreen(laptop);
    form->move(laptop->geometry().topLeft() + QPoint(100, 100));
    form->show();
    Click(form.get(), "Btn_Test_All");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    for (const char* name : {"Btn_Stop", "Btn_Close"}) {
        auto* button = window->findChild<QPushButton*>(name);
        EXPECT_TRUE(window->rect().contains(QRect(button->mapTo(window, QPoint(0, 0)), button->size()))) << name;
    }
}

TEST_F(Probe_Window, TestRuleFromTheContextMenuAsksThatRowAlone)
{
    Modbus_Test_Slave slave;
    Grid_View* read = form->Page_Grid(Modbus_Page::Read);
    Type_Rule(read, 1, slave.Port(), "Holding Register", "300");
    Type_Rule(read, 2, slave.Port(), "Input Register", "400");
    std::unique_ptr<QMenu> menu(read->Context_Menu({Col_IP_Address, 2}, form.get()));
    menu->findChild<QAction*>("Probe_Test_Rule")->trigger();
    ASSERT_EQ(Lines()->topLevelItemCount(), 1);
    EXPECT_EQ(Cell(0, Slave), QString("127.0.0.1:%1 id 1 IR 400+2").arg(slave.Port()));
    ASSERT_TRUE(Wait_Until([&] { return !window->Running(); }));
    EXPECT_TRUE(Cell(0, Values).startsWith("0xA000 0xA001"));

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
    EXPECT_EQ(paste->geometry(), QRect(606, 6, 110, 28));
    EXPECT_EQ(rule->text(), "Test rule");
    EXPECT_GT(rule->x(), paste->geometry().right());
    EXPECT_GT(all->x(), rule->geometry().right());
    EXPECT_LE(all->geometry().right(), rule->parentWidget()->width());
    // A wider dialog: both follow the band's right edge, the row buttons stay.
    form->resize(1200, form->height());
    form->layout()->activate();
    EXPECT_EQ(all->geometry().right() + 1, all->parentWidget()->width() - 16);
    EXPECT_EQ(rule->geometry().right() + 8 + 1, all->x());
    EXPECT_EQ(paste->geometry(), QRect(606, 6, 110, 28));
    Click(form.get(), "Btn_Test_All");
    EXPECT_TRUE(window->isVisible());
    form->reject();
    EXPECT_FALSE(window->isVisible());
}
