// "Simulate slaves" in the Modbus dialog: the button right of the band's
// others opens the window; Start serves the rules as the grid holds them
// (unsaved) and lists where, a write from a client appears in the window
// while the dialog's event loop runs, Stop and closing the dialog end the
// simulation and close its port, and a port in use is refused in an error
// box naming the slave. Slaves on 127.0.0.1 only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include <modbus/modbus.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "probe/forms/Probe_Actions.h"
#include "simulator/forms/Simulator_Actions.h"
#include "simulator/forms/Simulator_Window.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "ui/Grid_Model.h"
#include "ui/Grid_View.h"

namespace {

// A port on 127.0.0.1 that something listens on while this lives.
struct Listening_Port {
    // SOCK_CLOEXEC closes the descriptor across exec, so no process started later keeps the port.
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port = 0;
    Listening_Port()
    {
        // The zeroed address leaves the port at 0, so bind lets the kernel pick a free one.
        // getsockname then reads back which port was picked, and listen makes it count as in use.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(s, 1);
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    // Closing the socket frees the port when the test ends.
    ~Listening_Port() { close(s); }
};

// Each test gets a fresh temporary folder, state, recorded message boxes and dialog, with the
// probe and the simulator attached and the dialog shown.
struct Simulate_Slaves : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    std::unique_ptr<Modbus_Rules_Dialog> form;
    Simulator_Window* window = nullptr;

    Simulate_Slaves()
    {
        Load_Default_Texts(state.Lang_Text);
        Set_Fixed_Texts(state);
        // The rules file path points into the temporary folder, so anything the dialog writes
        // stays there.
        state.Configuration.Files.ModbusTCPM_SetAccess = folder / "ModbusTCPM_SetAccess.xml";
        form = std::make_unique<Modbus_Rules_Dialog>(state, boxes);
        // The probe is attached before the simulator, as in the program, so the band holds
        // Btn_Test_All, which the layout test measures against.
        Attach_Modbus_Probe(*form, state, boxes);   // as the program does
        // The simulator window is kept so that Find can look up its children by object name.
        window = Attach_Slave_Simulator(*form, state, boxes);
        form->show();
    }
    ~Simulate_Slaves() override { form->hide(); }

    void Type_Rule(int port)
    {
        Grid_Model* model = form->Page_Grid(Modbus_Page::Read)->Model();
        const std::vector<std::pair<int, QString>> cells = {
            {Col_IP_Address, "127.0.0.1"}, {Col_Port, QString::number(port)}, {Col_Slave_ID, "1"},
            {Col_Type, "Holding Register"}, {Col_Address, "10"}, {Col_NPoint, "2"}, {Col_PollTime, "100"},
            {Read_Col_MaxError, "0"}, {Read_Col_Position, "0"},
        };
        for (const auto& [column, text] : cells)
            model->setData(model->Cell_Index(column, 1), text);
    }

    template <class T> T* Find(const char* name) { return window->findChild<T*>(name); }

    // Lets the event loop run until `done`, for at most five seconds.
    template <class F> bool Until(F done)
    {
        // The deadline uses steady_clock, so a change of the system clock neither shortens nor
        // stretches the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end)
            QTest::qWait(10);
        // done() is checked once more after the loop, so a condition met during the last wait
        // still counts.
        return done();
    }
};

TEST_F(Simulate_Slaves, ServesTheRulesAsTypedShowsWritesAndStopsWithTheDialog)
{
    // Type_Rule fills row 1 of the Read page through the model, as typing would, without saving.
    // With port 502 it asks for holding registers 10 and 11 (address 10, two points), which the
    // served line later shows as "HR 10-11".
    Type_Rule(502);
    Simulator_Options options;
    // The simulator listens on a port the system picks instead of the rule's 502, so the test
    // needs no privileges and clashes with nothing that already holds 502.
    options.System_Ports = true;   // 127.0.0.1, on a port the system picks
    window->Set_Options(options);
    QPushButton* simulate = form->findChild<QPushButton*>("Btn_Simulate");
    ASSERT_NE(simulate, nullptr);
    EXPECT_EQ(simulate->text(), "Simulate slaves");
    QTest::mouseClick(simulate, Qt::LeftButton);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(Find<QLabel>("L_Status")->text(), "Not running");

    QTest::mouseClick(Find<QPushButton>("Btn_Start_Stop"), Qt::LeftButton);
    // If Start failed, the first box text is printed with the failure.
    ASSERT_TRUE(window->Running()) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
    EXPECT_EQ(Find<QPushButton>("Btn_Start_Stop")->text(), "Stop");
    QListWidget* served = Find<QListWidget>("LW_Served");
    ASSERT_EQ(served->count(), 1);
    const QString line = served->item(0)->text();
    EXPECT_TRUE(line.startsWith("127.0.0.1:502 id 1 served on 127.0.0.1:")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(": HR 10-11")) << line.toStdString();
    const int port = line.section(':', 2, 2).toInt();

    // The client addresses unit 1 on the served port. modbus_write_register returns 1 when the
    // function 6 write is answered.
    modbus_t* client = modbus_new_tcp("127.0.0.1", port);
    modbus_set_slave(client, 1);
    ASSERT_EQ(modbus_connect(client), 0);
    EXPECT_EQ(modbus_write_register(client, 11, 77), 1);
    QPlainTextEdit* writes = Find<QPlainTextEdit>("TE_Writes");
    // The window shows the write only after the event loop handles it, so Until keeps the loop
    // running while the text is checked.
    EXPECT_TRUE(Until([&] { return writes->toPlainText().contains("function 6, HR 11: 77"); }))
        << writes->toPlainText().toStdString();

    // Closing the dialog with Rejected must also hide the window and stop the simulation, without
    // Stop being pressed.
    form->done(QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Running());
    std::uint16_t value = 0;
    // A read on the client's open connection fails, so the simulator closed that connection.
    EXPECT_EQ(modbus_read_registers(client, 11, 1, &value), -1);   // its connection was closed
    modbus_close(client);
    // A fresh connect to the same port fails, so the listening socket is closed too.
    EXPECT_EQ(modbus_connect(client), -1);                         // and nothing listens
    modbus_free(client);
}

TEST_F(Simulate_Slaves, TheButtonSitsRightOfTheRuleTestsInsideTheDialog)
{
    // Events are processed first so the layout is in place before any geometry is read.
    QApplication::processEvents();
    QPushButton* test_all = form->findChild<QPushButton*>("Btn_Test_All");
    QPushButton* simulate = form->findChild<QPushButton*>("Btn_Simulate");
    ASSERT_NE(test_all, nullptr);
    // Both rectangles are mapped into the dialog's coordinates so they can be compared. The
    // simulate button must start right of Btn_Test_All, share its top and lie wholly inside the
    // dialog.
    const QRect all = QRect(test_all->mapTo(form.get(), QPoint(0, 0)), test_all->size());
    const QRect own = QRect(simulate->mapTo(form.get(), QPoint(0, 0)), simulate->size());
    EXPECT_GT(own.left(), all.right());
    EXPECT_EQ(own.top(), all.top());
    EXPECT_TRUE(form->rect().contains(own));
}

TEST_F(Simulate_Slaves, APortInUseIsRefusedNamingTheSlave)
{
    // No options are set here, and the expected error names the rule's own port as the one it
    // cannot serve on. So the simulator tries exactly the port that Listening_Port holds.
    Listening_Port taken;
    Type_Rule(taken.port);
    QTest::mouseClick(form->findChild<QPushButton*>("Btn_Simulate"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("Btn_Start_Stop"), Qt::LeftButton);
    EXPECT_FALSE(window->Running());
    // Exactly one box is shown, and it is an error.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    const std::string where = "127.0.0.1:" + std::to_string(taken.port);
    EXPECT_EQ(boxes.shown[0].text,
              where + " id 1 cannot be served on " + where + ": the port is in use by another program");
    // After the refusal, the button still offers Start.
    EXPECT_EQ(Find<QPushButton>("Btn_Start_Stop")->text(), "Start");
}

}   // namespace
