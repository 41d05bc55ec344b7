// The monitor window from the Modbus dialog, against libmodbus slaves on
// 127.0.0.1 inside the test: Monitor polls the enabled read rules as the
// grid holds them while the dialog's event loop keeps running, shows each
// variable's value and each rule's result and counts; a ticked variable is
// drawn on the trend; the log shows the chosen rule's exchanges; Record to
// CSV writes a line per poll; Stop and each way of closing end all traffic
// at once, even while an answer is awaited; 1024 rules at 100 ms leave the
// window responsive.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <chrono>
#include <functional>

#include "monitor/forms/Monitor_Actions.h"
#include "monitor/forms/Monitor_Window.h"
#include "monitor/forms/Trend_Loader.h"
#include "probe/Modbus_Test_Slave.h"
#include "report/forms/Report_Save.h"
#include "state/Data_Folders.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// Fixture for the monitor tests. Each test gets a temporary folder for the configuration files, a
// shell state pointing at them, a recorder for message boxes, and the Modbus rules dialog with the
// monitor window attached and the dialog shown. The members are destroyed in reverse order, so
// form goes before boxes, state and folder.
struct Monitor_Form : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Modbus_Rules_Dialog> form;
    // Set in the constructor from Attach_Modbus_Monitor. The fixture only reads it and never
    // deletes it.
    Monitor_Window* window = nullptr;

    // Texts are loaded and the file paths set before the dialog is built. The variables file is
    // written with two enabled Int variables of length 2: Level at position 2 and Flow at position
    // 20. They become rows 0 and 1 of the window's variables table.
    Monitor_Form()
    {
        Load_Default_Texts(state.Lang_Text);
        Set_Fixed_Texts(state);
        state.Configuration.Files.ModbusTCPM_SetAccess = folder / "ModbusTCPM_SetAccess.xml";
        state.Configuration.Files.ParGen = folder / "ParGen.xml";
        state.Configuration.Files.IEC61850_Variables = folder / "IEC61850_Variables.xml";
        folder.Write("IEC61850_Variables.xml",
                     "<IEC61850_Variables><row Enable=\"Y\" Name=\"Level\" Type=\"Int\" Length=\"2\" Position=\"2\"/>"
                     "<row Enable=\"Y\" Name=\"Flow\" Type=\"Int\" Length=\"2\" Position=\"20\"/></IEC61850_Variables>");
        form = std::make_unique<Modbus_Rules_Dialog>(state, boxes);
        window = Attach_Modbus_Monitor(*form, state, boxes);
        form->show();
    }
    // Hides the dialog before the members are destroyed.
    ~Monitor_Form() override { form->hide(); }

    void Type_Rule(int row, int port, const char* type, const char* address, const char* position = "0",
                   const char* poll = "100")
    {
        Grid_View* grid = form->Page_Grid(Modbus_Page::Read);
        Grid_Model* model = grid->Model();
        const std::vector<std::pair<int, QString>> cells = {
            {Col_IP_Address, "127.0.0.1"}, {Col_Port, QString::number(port)}, {Col_Slave_ID, "1"},
            {Col_Type, type}, {Col_Address, address}, {Col_NPoint, "2"}, {Col_PollTime, poll},
            {Read_Col_MaxError, "0"}, {Read_Col_Position, position},
        };
        // Each cell goes through the model's setData, the same path an edit in the grid takes.
        for (const auto& [column, text] : cells)
            model->setData(model->Cell_Index(column, row), text);
    }

    // Runs the Qt event loop in 5 ms steps until done() holds or ms (default 5000) have passed. It
    // then returns done() once more, so a condition that turns true right at the deadline still
    // counts.
    static bool Wait_Until(const std::function<bool()>& done, int ms = 5000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        return done();
    }

    // These helpers find the window's tables by object name and hand back their models.
    QAbstractItemModel* Variables() { return window->findChild<QTableView*>("TV_Variables")->model(); }
    QAbstractItemModel* Rules() { return window->findChild<QTableView*>("TV_Rules")->model(); }
    // Returns the display text of one cell.
    QString Text(QAbstractItemModel* model, int row, int column)
    {
        return model->data(model->index(row, column)).toString();
    }
    // Finds a button by object name among the descendants of parent and clicks it.
    void Click(QWidget* parent, const char* name) { parent->findChild<QPushButton*>(name)->click(); }
    Trend_View* Trend() { return window->Trend(); }
};

}   // namespace

TEST_F(Monitor_Form, MonitorShowsValuesResultsCountsTrendAndLogOfTheRulesAsTyped)
{
    // Rule 1 reads Level, rule 2 reaches past the slave's registers, and rule 3 (input registers
    // at position 20) reads Flow.
    Modbus_Test_Slave slave;
    Type_Rule(1, slave.Port(), "Holding Register", "300");
    Type_Rule(2, slave.Port(), "Holding Register", "309");   // 310 is beyond: exception 2
    Type_Rule(3, slave.Port(), "Input Register", "408", "20");
    // The trend only exists once the window has been opened.
    EXPECT_EQ(Trend(), nullptr);   // its module is loaded on the first opening
    Click(form.get(), "Btn_Monitor");
    ASSERT_TRUE(window->isVisible());
    // If loading the trend failed, the message in the window's missing-trend label is printed.
    ASSERT_NE(Trend(), nullptr) << window->findChild<QLabel*>("L_Trend_Missing")->text().toStdString();
    EXPECT_TRUE(window->Running());
    // In Fatal mode these testers abort on any inconsistency in the two models for the rest of the
    // test, while rows keep changing under polling.
    QAbstractItemModelTester rules_tester(Rules(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester variables_tester(Variables(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // One row per typed rule and one per enabled variable in the file.
    ASSERT_EQ(Rules()->rowCount(), 3);
    ASSERT_EQ(Variables()->rowCount(), 2);
    EXPECT_EQ(Rules()->headerData(3, Qt::Horizontal).toString(), "Last result");
    // Waits until Flow shows its value and rule 2's count in column 5 has moved off "0". On
    // time-out it prints what the cells held.
    ASSERT_TRUE(Wait_Until([&] { return Text(Variables(), 1, 1) == "-24568" && Text(Rules(), 1, 5) != "0"; }))
        << Text(Variables(), 1, 1).toStdString() << " | " << Text(Rules(), 1, 3).toStdString() << " | "
        << Text(Rules(), 2, 3).toStdString();
    EXPECT_EQ(Text(Variables(), 0, 0), "Level");
    // The same value appears in decimal and in four hex digits: 241 = 0xF1 gives "0x00F1". Column
    // 4 names the rule the value came from.
    EXPECT_EQ(Text(Variables(), 0, 1), "241");
    EXPECT_EQ(Text(Variables(), 0, 2), "0x00F1");
    EXPECT_EQ(Text(Variables(), 0, 4), "read 1");
    EXPECT_TRUE(Text(Rules(), 0, 3).startsWith("OK ")) << Text(Rules(), 0, 3).toStdString();
    // A refused request shows the exception in column 3 and leaves column 4 at "0".
    EXPECT_EQ(Text(Rules(), 1, 3), "exception 2 illegal data address");
    EXPECT_EQ(Text(Rules(), 1, 4), "0");
    EXPECT_EQ(Text(Rules(), 0, 2), "100");

    // Ticked, a variable is drawn on the trend as its values come.
    Variables()->setData(Variables()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // Ticking Level's check box starts a trend line. Three samples show that values keep arriving,
    // and the first sample equals the first value read.
    ASSERT_TRUE(Wait_Until([&] { return Trend()->Values(0).size() >= 3; }));
    EXPECT_EQ(Trend()->Line_Count(), 1);
    EXPECT_EQ(Trend()->Values(0).front(), 241.0);
    // Pause stops the trend from following new values, and Reset zoom does not undo a pause.
    window->findChild<QCheckBox*>("CB_Pause")->setChecked(true);
    EXPECT_FALSE(Trend()->Following());
    Click(window, "Btn_Reset_Zoom");
    EXPECT_FALSE(Trend()->Following());   // still paused
    window->findChild<QCheckBox*>("CB_Pause")->setChecked(false);
    EXPECT_TRUE(Trend()->Following());
    // A drag zooms in and the trend stays where it was put; a click does not.
    QWidget* plot = Trend()->Plot_Area();
    // A plain click leaves following on. A drag from 100 px left of and 60 px above the centre to
    // the mirrored point zooms in and stops following. Reset zoom brings following back.
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->rect().center());
    EXPECT_TRUE(Trend()->Following());
    QTest::mousePress(plot, Qt::LeftButton, {}, plot->rect().center() - QPoint(100, 60));
    QTest::mouseMove(plot, plot->rect().center() + QPoint(100, 60));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, plot->rect().center() + QPoint(100, 60));
    EXPECT_FALSE(Trend()->Following());
    Click(window, "Btn_Reset_Zoom");
    EXPECT_TRUE(Trend()->Following());

    // The log of the rule chosen: request and answer decoded.
    window->findChild<QComboBox*>("CB_Log_Rule")->setCurrentIndex(2);
    auto* log = window->findChild<QPlainTextEdit*>("TE_Log");
    ASSERT_TRUE(Wait_Until([&] { return !log->toPlainText().isEmpty(); }));
    EXPECT_TRUE(log->toPlainText().contains(
        "request: unit 1, function 3 (HR), address 309, count 2 \u2192 answer: exception 2 illegal data address"))
        << log->toPlainText().toStdString();

    // After Stop, the slave's request count stays the same for 300 ms and the status line starts
    // with "Stopped".
    Click(window, "Btn_Start_Stop");
    EXPECT_FALSE(window->Running());
    const int asked = slave.Requests();
    QTest::qWait(300);
    EXPECT_EQ(slave.Requests(), asked);
    EXPECT_TRUE(window->findChild<QLabel*>("L_Status")->text().startsWith("Stopped"));
}

// An installed program finds the module in PREFIX/lib/cs48210, the
// updater's folder, not beside itself in PREFIX/bin.
TEST_F(Monitor_Form, TheTrendsModuleIsLoadedFromTheUpdatersFolder)
{
    // The module built beside the running test program is copied into folder/lib, while folder/bin
    // is left empty. Finding the module therefore shows that Updater_Dir is searched.
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::create_directories(folder / "lib");
    std::filesystem::copy_file(Running_Program_Dir() / Trend_Module_File, folder / "lib" / Trend_Module_File);
    state.Program_Dir = folder / "bin";
    state.Updater_Dir = folder / "lib";
    Modbus_Test_Slave slave;
    Type_Rule(1, slave.Port(), "Holding Register", "300");
    Click(form.get(), "Btn_Monitor");
    EXPECT_NE(Trend(), nullptr);
    // The missing-trend label exists only when the module could not be used.
    EXPECT_EQ(window->findChild<QLabel*>("L_Trend_Missing"), nullptr);
    window->close();
}

// Without its module (not there, or not a module) the trend area says why
// and the rest of the window works on.
struct Trend_Module_Case {
    // Label used as the case's name in test output.
    const char* what;
    const char* module_content;   // null: no module file
    const char* expected;
};

// Lets gtest print a case by its label rather than as raw bytes.
void PrintTo(const Trend_Module_Case& c, std::ostream* out)
{
    *out << c.what;
}

struct Monitor_Without_Trend : Monitor_Form, ::testing::WithParamInterface<Trend_Module_Case> {};

// One case has no module file; the other has a file of plain text that cannot be loaded. The
// lambda makes each label the test name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, Monitor_Without_Trend,
                         ::testing::Values(Trend_Module_Case{"Missing", nullptr, "is in none of these folders: "},
                                           Trend_Module_Case{"NotAModule", "not a shared object",
                                                             "could not be loaded: "}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_P(Monitor_Without_Trend, TheTrendAreaSaysWhyAndTheValuesStillCome)
{
    const Trend_Module_Case& c = GetParam();
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::create_directories(folder / "lib");
    // With module_content null, the file is not written at all.
    if (c.module_content)
        folder.Write(std::string("lib/") + Trend_Module_File, c.module_content);
    state.Program_Dir = folder / "bin";
    state.Updater_Dir = folder / "lib";
    Modbus_Test_Slave slave;
    Type_Rule(1, slave.Port(), "Holding Register", "300");
    Click(form.get(), "Btn_Monitor");
    EXPECT_EQ(Trend(), nullptr);
    auto* missing = window->findChild<QLabel*>("L_Trend_Missing");
    ASSERT_NE(missing, nullptr);
    const QString text = missing->text();
    // The text names the module file, the reason, and the folder that was searched.
    EXPECT_TRUE(text.startsWith("The trend cannot be drawn: its module libcs48210_trend.so ")) << text.toStdString();
    EXPECT_TRUE(text.contains(c.expected)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString((folder / "lib").string()))) << text.toStdString();
    // Without a trend, Pause is disabled.
    EXPECT_FALSE(window->findChild<QCheckBox*>("CB_Pause")->isEnabled());
    // Ticking a variable still works, and values still arrive.
    Variables()->setData(Variables()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(Wait_Until([&] { return Text(Variables(), 0, 1) == "241"; }));
    window->Refresh();   // the samples for the trend are dropped
    window->close();
    // Closing the window stops the polling.
    EXPECT_FALSE(window->Running());
}

TEST_F(Monitor_Form, RecordToCsvWritesALinePerPollUntilStopped)
{
    Modbus_Test_Slave slave;
    // Polls every 50 ms, so the 400 ms recording below holds several lines.
    Type_Rule(1, slave.Port(), "Holding Register", "300", "0", "50");
    Click(form.get(), "Btn_Monitor");
    const std::filesystem::path file = folder / "record.csv";
    // Returns true once the file is open. The button then offers to stop recording.
    ASSERT_TRUE(window->Start_Recording(file));
    EXPECT_TRUE(window->Recording());
    EXPECT_EQ(window->findChild<QPushButton*>("Btn_Record")->text(), "Stop recording");
    QTest::qWait(400);
    Click(window, "Btn_Record");
    EXPECT_FALSE(window->Recording());
    const std::string record = Temp_Folder::Read(file);
    // Header: fixed columns first, then one column per variable in file order. Lines end in CRLF.
    EXPECT_EQ(record.substr(0, record.find('\n') + 1), "time,rule,result,round_trip_ms,registers,Level,Flow\r\n");
    EXPECT_NE(record.find(",read 1,OK "), std::string::npos);
    // The registers field holds both registers separated by a space, Level's field follows, and
    // Flow's field is empty on rule 1's lines.
    EXPECT_NE(record.find(",1 241,241,\r\n"), std::string::npos) << record;

    // The folder "missing" does not exist, so starting fails and exactly one message box reports
    // it.
    ASSERT_FALSE(window->Start_Recording(folder / "missing" / "record.csv"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("could not be written"), std::string::npos);
}

// When the monitor stops, the run's last results go into the commissioning
// report of its configuration, as a rule test's answers do; once per run,
// so that closing the window after a later rule test leaves its answers.
TEST_F(Monitor_Form, AStoppedRunsResultsGoIntoTheReport)
{
    // Tells the report which configuration the results belong to.
    state.Configuration.Dir = folder.Path();
    Modbus_Test_Slave slave;
    Type_Rule(1, slave.Port(), "Holding Register", "300");
    Type_Rule(2, slave.Port(), "Holding Register", "309");   // 310 is beyond: exception 2
    Click(form.get(), "Btn_Monitor");
    // Waits until rule 1 has an OK result and rule 2 has a count, so both lines carry a last
    // result.
    ASSERT_TRUE(Wait_Until([&] { return Text(Rules(), 0, 3).startsWith("OK ") && Text(Rules(), 1, 5) != "0"; }));
    Click(window, "Btn_Start_Stop");
    ASSERT_FALSE(window->Running());

    // Holds one line per rule plus a final summary line starting "Polls: ".
    const Session_Probe& kept = state.Last_Probe;
    EXPECT_EQ(kept.Conf_Dir, folder.Path());
    ASSERT_EQ(kept.Lines.size(), 3u);
    // Each rule line begins with the rule, its endpoint, slave ID, register type, start and count,
    // then the poll total.
    const std::string head = "read 1 127.0.0.1:" + std::to_string(slave.Port()) + " id 1 HR 300+2: polls ";
    EXPECT_EQ(kept.Lines[0].rfind(head, 0), 0u) << kept.Lines[0];
    EXPECT_NE(kept.Lines[0].find(", exceptions 0, time-outs 0, other failures 0; last: OK "), std::string::npos)
        << kept.Lines[0];
    EXPECT_NE(kept.Lines[1].find("; last: exception 2 illegal data address"), std::string::npos) << kept.Lines[1];
    EXPECT_EQ(kept.Lines[2].rfind("Polls: ", 0), 0u) << kept.Lines[2];
    // The report lists every kept line as an HTML list item.
    ASSERT_TRUE(Write_Report_File(state, folder / "report.html"));
    const std::string html = Temp_Folder::Read(folder / "report.html");
    for (const std::string& line : kept.Lines)
        EXPECT_NE(html.find("<li>" + line + "</li>"), std::string::npos) << line;

    // Stands in for a rule test run after the stop. Closing the already stopped window must leave
    // it untouched, since results are kept once per run.
    state.Last_Probe = {folder.Path(), {"a later rule test's answer"}};
    window->close();
    EXPECT_EQ(state.Last_Probe.Lines, std::vector<std::string>{"a later rule test's answer"});
}

// Stop, Escape, the close box, Close and the dialog's closing end the
// polling at once although a silent slave holds a request for its 20 s
// time-out; nothing more reaches either slave.
TEST_F(Monitor_Form, StopAndEveryWayOfClosingEndAllTrafficAtOnce)
{
    // A 20000 ms time-out keeps the silent slave's request pending far longer than the 500 ms
    // allowed below.
    folder.Write("ParGen.xml", "<Par_Gen><Modbus_TCP_Master_TimeOut>20000</Modbus_TCP_Master_TimeOut></Par_Gen>");
    struct Way {
        const char* what;
        std::function<void(Monitor_Form&)> end;
    };
    // The five ways of ending: Stop, Escape, the close box, the Close button and rejecting the
    // dialog.
    const Way ways[] = {
        {"Stop", [](Monitor_Form& t) { t.Click(t.window, "Btn_Start_Stop"); }},
        {"Escape", [](Monitor_Form& t) { QTest::keyClick(t.window, Qt::Key_Escape); }},
        {"close box", [](Monitor_Form& t) { t.window->close(); }},
        {"Close", [](Monitor_Form& t) { t.Click(t.window, "Btn_Close"); }},
        {"the dialog", [](Monitor_Form& t) { t.form->reject(); }},
    };
    // Each way gets fresh slaves on new ports. Both rules are retyped and the dialog is shown
    // again, since rejecting it hides it.
    for (const Way& way : ways) {
        Modbus_Test_Slave answering;
        Modbus_Test_Slave silent(Modbus_Test_Slave::Mode::Silent);
        form->show();
        Type_Rule(1, answering.Port(), "Holding Register", "300", "0", "50");
        Type_Rule(2, silent.Port(), "Input Register", "400");
        Click(form.get(), "Btn_Monitor");
        // The silent slave must hold exactly one unanswered request, and the answering slave must
        // have seen at least two. Ending then happens while an answer is awaited.
        ASSERT_TRUE(Wait_Until([&] { return silent.Requests() == 1 && answering.Requests() >= 2; })) << way.what;
        QElapsedTimer timer;
        timer.start();
        // Ending must return within 500 ms even though a request is still pending.
        way.end(*this);
        QApplication::processEvents();
        EXPECT_LT(timer.elapsed(), 500) << way.what;
        EXPECT_FALSE(window->Running()) << way.what;
        const int asked = answering.Requests();
        // For 200 ms afterwards, neither slave receives another request.
        QTest::qWait(200);
        EXPECT_EQ(answering.Requests(), asked) << way.what;
        EXPECT_EQ(silent.Requests(), 1) << way.what;
    }
}

// 1024 rules at 100 ms against one slave: the window's refresh takes a
// small part of each of its periods, so the event loop stays free.
TEST_F(Monitor_Form, ThousandRulesAtAHundredMillisecondsLeaveTheWindowResponsive)
{
    // The rules are built directly rather than typed into the grid, all against one slave at
    // address 300 with 2 points.
    Modbus_Test_Slave slave;
    std::vector<Monitor_Rule> rules;
    Probe_Rule rule;
    rule.Ip = "127.0.0.1";
    rule.Port = slave.Port();
    rule.Slave_ID = 1;
    rule.Function = Read_Holding_Registers;
    rule.Address = 300;
    rule.NPoint = 2;
    // Rule rows run from 1 to 1024, and rule row r sits at position 4*(r-1). For example, row 3 is
    // at position 8.
    for (int row = 1; row <= 1024; ++row) {
        rule.Row = row;
        rule.Position = 4 * (row - 1);
        rules.push_back({rule, 100, {}});
    }
    Probe_Context context;
    // Variable v sits at position 4v+2, two past the start of rule v+1. For example, V1023 is at
    // 4094, inside rule 1024, which starts at 4092.
    for (int v = 0; v < 1024; ++v) {
        TIEC61850_Var variable;
        variable.Name = "V" + std::to_string(v);
        variable.Data_Type = 4;
        variable.Length = 2;
        variable.Position = static_cast<std::uint32_t>(4 * v + 2);
        variable.Multiplication_Factor = 1.0f;
        context.Variables.push_back(variable);
    }
    Place_Variables(rules, context.Variables);
    window->Start(std::move(rules), context);
    // Eight ticked variables put eight lines on the trend, so each refresh has trend work to do.
    for (int v = 0; v < 8; ++v)
        Variables()->setData(Variables()->index(v, 0), Qt::Checked, Qt::CheckStateRole);
    // Up to 20 s is allowed for the last variable, V1023, to show its value.
    ASSERT_TRUE(Wait_Until([&] { return Text(Variables(), 1023, 1) == "241"; }, 20000));
    QElapsedTimer timer;
    qint64 longest = 0;
    // Between timed refreshes the test waits one period, so each Refresh runs on a full period's
    // worth of results.
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(Monitor_Window::Refresh_Ms);
        timer.start();
        window->Refresh();
        longest = std::max(longest, timer.elapsed());
    }
    // The longest of the eight refreshes must take under half a period.
    EXPECT_LT(longest, Monitor_Window::Refresh_Ms / 2);
    // Closing with 1024 rules running must also return within 500 ms.
    timer.start();
    window->close();
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_FALSE(window->Running());
}
