// The device update dialog driven headless: layout and texts, the remembered
// address split into the fields, the "." key, Execute with a device that
// answers (job written, updater started, choices kept), one that does not,
// an address that is not one, a job that cannot be written, and the dialog
// resting while the updater runs. 127.0.0.1 is the only address pinged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "localisation/Text_Fill.h"
#include "platform/Process_Launch.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "update/Ethernet_Update_Job.h"
#include "update/forms/Update_Dialog.h"

namespace {

// Counts non-overlapping matches, because each search resumes just past the end of the previous
// match: "aaaa" holds "aa" twice, not three times.
int Occurrences(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

// One record per call of the launch callback, holding the three arguments the dialog passed, in
// their order.
struct Started {
    std::string program_path;
    std::string Parameter;
    bool hidden;
};

// Notes, when an error box shows, whether the dialog was usable again.
struct Watching_Message_Box : Recording_Message_Box {
    // Runs after the base class has recorded the text, so the hook sees the box already listed in
    // shown and can read the dialog's widgets at the moment the box would appear.
    std::function<void()> on_error;
    void Error(const std::string& text) override
    {
        Recording_Message_Box::Error(text);
        if (on_error)
            on_error();
    }
};

// gtest builds a new fixture for each test, so every test gets its own temporary folder, state,
// recorded boxes and dialog.
struct Boot_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Watching_Message_Box boxes;
    Launch_Result launch;   // what the stand-in updater reports (by default: it ran)
    std::vector<Started> started;
    std::function<void()> while_updater_runs;
    // Declared after state, boxes and folder, so it is destroyed before them; the dialog is
    // constructed with references to the first two.
    std::unique_ptr<Update_Dialog> boot;

    Boot_Fixture()
    {
        // The texts and fixed texts are loaded before the dialog is built; one test then
        // overwrites entries to show that the dialog reads the table again at each showing.
        Load_Default_Texts(state.Lang_Text);
        Set_Fixed_Texts(state);
        Set_Program_Folders(state, folder.Path());
        // The active configuration is "Sub 7" under the projects folder; the answering-device test
        // expects its bank files under PROJECTS/Sub 7/bin.
        state.Configuration.Name = "Sub 7";
        state.Configuration.Dir = state.Projects_Dir / "Sub 7";
        Set_Files(state.Configuration);
        // The parameter file exists by default, so every update option is allowed; one test
        // removes it to see the configuration options refused.
        folder.Write("PROJECTS/Sub 7/ParGen.xml", "<Par_Gen/>");
        // With Ended and exit code 0, an update runs through to "Update finished" unless a test
        // changes launch.
        launch.status = Launch_Status::Ended;
        launch.exit_code = 0;
        // The launch callback records the call, runs while_updater_runs while the dialog is still
        // waiting on the launch, then returns whatever launch holds at that moment.
        boot = std::make_unique<Update_Dialog>(state, boxes, nullptr,
                                               [this](const std::string& n, const std::string& p, bool t) {
                                                   started.push_back({n, p, t});
                                                   if (while_updater_runs)
                                                       while_updater_runs();
                                                   return launch;
                                               });
    }

    // A missing child is reported as a non-fatal failure carrying its object name, so the test
    // goes on to its remaining checks.
    template <typename Widget>
    Widget* Find(const char* name)
    {
        auto* widget = boot->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The address fields are numbered from 1: Ip(1) is E_IP1, the first octet.
    QLineEdit* Ip(int i) { return Find<QLineEdit>(("E_IP" + std::to_string(i)).c_str()); }
    // Sets the texts directly, bypassing key handling, so the "." key logic plays no part; at
    // least four octets must be given.
    void Type_Ip(std::vector<const char*> octets)
    {
        for (int i = 0; i < 4; ++i)
            Ip(i + 1)->setText(octets[static_cast<std::size_t>(i)]);
    }
    // Returns the four fields in address order, first octet first.
    QStringList Ips() { return {Ip(1)->text(), Ip(2)->text(), Ip(3)->text(), Ip(4)->text()}; }
    // A device that answers every request, or one that never does, on a fake clock.
    void Device(Echo_Status status, std::string reason = {})
    {
        // The hooks take the place of the real echo test and clock, so a test decides how the
        // device answers and how much time passes.
        Ping_Test_Hooks hooks;
        // Each request records its host and advances the fake clock by 400 ms on a time-out and by
        // 1 ms otherwise; the given reason is handed back unchanged.
        hooks.echo = [this, status, reason](const std::string& host) {
            hosts.push_back(host);
            clock += status == Echo_Status::Time_Out ? 400 : 1;
            return Echo_Result{status, status == Echo_Status::Reply ? 1024 : 0, reason, Echo_Method::Raw_Socket};
        };
        // Reads the same counter the echo hook advances, so the dialog's elapsed time moves only
        // when a request is made: thirteen time-outs add 5200 ms.
        hooks.now_ms = [this] { return clock; };
        boot->Set_Ping_Hooks(hooks);
    }
    // Reads the job from the root of the temporary folder.
    std::string Job() { return Temp_Folder::Read(folder / "Ethernet_Update.xml"); }

    std::int64_t clock = 0;
    // Every host the echo hook was asked about, in order, including repeats.
    std::vector<std::string> hosts;
};

TEST_F(Boot_Fixture, Lays_Out_The_Four_Panels_With_Their_Texts)
{
    boot->show();
    // The four panels are stacked without gaps: 69 + 49 + 72 + 40 gives the dialog's height of
    // 230.
    EXPECT_EQ(boot->size(), QSize(449, 230));
    const std::pair<const char*, QRect> panels[] = {{"P_Title", QRect(0, 0, 449, 69)},
                                                    {"P_IP_Address", QRect(0, 69, 449, 49)},
                                                    {"P_Options", QRect(0, 118, 449, 72)},
                                                    {"P_Button", QRect(0, 190, 449, 40)}};
    for (const auto& [name, geometry] : panels)
        EXPECT_EQ(Find<QWidget>(name)->geometry(), geometry) << name;
    EXPECT_EQ(boot->windowTitle(), "Update Device by Ethernet (UDP)");
    EXPECT_EQ(Find<QLabel>("L_SW_Code")->text(), "CS48210");
    EXPECT_EQ(Find<QLabel>("L_SW_Desc")->text(), "Update Device Using the Ethernet Port");
    EXPECT_EQ(Find<QLabel>("L_IP_Address")->text(), "Insert the IP Address of Device");
    EXPECT_EQ(Find<QLabel>("L_Update_Option")->text(), "Select Update Options");
    auto* options = Find<QComboBox>("CB_Update_Options");
    ASSERT_EQ(options->count(), 3);
    EXPECT_EQ(options->itemText(0), "Firmware + Configuration");
    EXPECT_EQ(options->itemText(1), "Firmware");
    EXPECT_EQ(options->itemText(2), "Configuration");
    EXPECT_FALSE(options->isEditable());
    EXPECT_EQ(Find<QCheckBox>("CB_Update_Option_Read_Back")->text(), "Read Back");
    EXPECT_EQ(Find<QPushButton>("Btn_Cancel")->text(), "Cancel");
    EXPECT_EQ(Find<QPushButton>("Btn_Update")->text(), "Execute Update Firmware");
    EXPECT_EQ(Ip(3)->toolTip(), "Insert third byte of IP Address");
    EXPECT_EQ(Ip(1)->width(), 41);
    EXPECT_EQ(Find<QPushButton>("Btn_Update")->toolTip(), "Start the update of Device");
    EXPECT_EQ(Ips(), (QStringList{"192", "168", "2", "205"}));   // the default remembered address
    // After showing, the keyboard starts in the first octet field.
    EXPECT_EQ(boot->focusWidget(), Ip(1));
}

TEST_F(Boot_Fixture, Texts_Follow_The_Table_At_Every_Showing)
{
    // Set after the fixture built the dialog and before show, so the new texts can only come from
    // a reading of the table at showing time.
    state.Lang_Text.Set(1020, "Aggiorna");
    state.Lang_Text.Set(1016, "Solo firmware");
    boot->show();
    EXPECT_EQ(Find<QPushButton>("Btn_Update")->text(), "Aggiorna");
    EXPECT_EQ(Find<QComboBox>("CB_Update_Options")->itemText(1), "Solo firmware");
}

TEST_F(Boot_Fixture, Splits_The_Remembered_Address_Into_The_Fields_When_It_Is_One)
{
    struct Case {
        const char* remembered;
        QStringList fields;
    };
    // The cases run in order on one dialog, so the rejected addresses (three octets, 256, empty)
    // leave "10 0 0 7" from the second case, where spaces around the octets are trimmed.
    const Case cases[] = {{"192.168.2.205", {"192", "168", "2", "205"}},
                          {" 10 . 0 . 0 . 7 ", {"10", "0", "0", "7"}},
                          {"10.0.0", {"10", "0", "0", "7"}},        // fields keep what they held
                          {"10.0.0.256", {"10", "0", "0", "7"}},
                          {"", {"10", "0", "0", "7"}}};
    for (const Case& c : cases) {
        state.Settings.Last_IP_Address = c.remembered;
        boot->show();
        EXPECT_EQ(Ips(), c.fields) << c.remembered;
        // Hidden so the next show fills the fields again from the setting.
        boot->hide();
    }
}

TEST_F(Boot_Fixture, The_Dot_Key_Moves_To_The_Next_Field_And_Is_Never_Typed)
{
    boot->show();
    // Key clicks only move focus inside an active window, so the test waits for activation before
    // typing.
    boot->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(boot.get()));
    // Cleared so the typed digits are not appended to the default address.
    for (int i = 1; i <= 4; ++i)
        Ip(i)->clear();
    Ip(1)->setFocus();
    // Each key goes to whichever field has focus at that moment, so every "." decides the next
    // target; the trailing ".." in the last field must neither be typed nor move focus.
    for (char c : std::string("192.168.001.050..")) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c);
    }
    // Leading zeros are kept as typed: "001" stays "001".
    EXPECT_EQ(Ips(), (QStringList{"192", "168", "001", "050"}));
    EXPECT_EQ(QApplication::focusWidget(), Ip(4));
}

TEST_F(Boot_Fixture, A_Device_That_Answers_Gets_The_Job_And_The_Updater_Starts)
{
    boot->show();
    Type_Ip({"192", "168", "001", "050"});
    // Index 2 is "Configuration", so the job should hold the two banks and no firmware.
    Find<QComboBox>("CB_Update_Options")->setCurrentIndex(2);
    Find<QCheckBox>("CB_Update_Option_Read_Back")->setChecked(false);
    Device(Echo_Status::Reply);
    boot->Update_Clicked();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    // Two echo requests go to the address exactly as typed, leading zeros included.
    EXPECT_EQ(hosts, (std::vector<std::string>{"192.168.001.050", "192.168.001.050"}));
    EXPECT_EQ(boot->ping_res, 1);
    EXPECT_EQ(state.Settings.Last_IP_Address, "192.168.001.050");
    EXPECT_EQ(state.Settings.Update_Option_Index, 2);
    EXPECT_FALSE(state.Settings.Update_Read_Back);
    // The job as the updater reads it: the address as typed, the two banks
    // of the active configuration, no firmware, read-back off twice.
    const std::string job = Job();
    const std::string bin = (folder / "PROJECTS" / "Sub 7" / "bin").string();
    EXPECT_NE(job.find("<IP_Address_Dev>192.168.001.050</IP_Address_Dev>"), std::string::npos) << job;
    EXPECT_NE(job.find("<Ope_FileName>" + bin + "/bank1.bin</Ope_FileName><Ope_Start_Address>0x07000<"),
              std::string::npos) << job;
    EXPECT_NE(job.find("<Ope_FileName>" + bin + "/bank2.bin</Ope_FileName><Ope_Start_Address>0x80000<"),
              std::string::npos) << job;
    EXPECT_EQ(job.find("Dod48210.sim"), std::string::npos) << job;
    // Both operations carry read-back 0 because the box was unchecked.
    EXPECT_EQ(Occurrences(job, "<Ope_Read_Back>0</Ope_Read_Back>"), 2) << job;
    EXPECT_EQ(Occurrences(job, "<Operation>"), 2) << job;
    ASSERT_EQ(started.size(), 1u);
    // The updater is started from the temporary folder root, with no parameter and not hidden.
    EXPECT_EQ(started[0].program_path, (folder / "Ethernet_Update").string());
    EXPECT_EQ(started[0].Parameter, "");
    EXPECT_FALSE(started[0].hidden);
    EXPECT_TRUE(boot->isVisible()) << "the dialog stays open after an update";
    EXPECT_TRUE(Find<QPushButton>("Btn_Update")->isEnabled());

    boot->hide();   // the choices are preselected at the next showing
    Find<QComboBox>("CB_Update_Options")->setCurrentIndex(0);
    boot->show();
    EXPECT_EQ(Find<QComboBox>("CB_Update_Options")->currentIndex(), 2);
    EXPECT_FALSE(Find<QCheckBox>("CB_Update_Option_Read_Back")->isChecked());
    EXPECT_EQ(Ips(), (QStringList{"192", "168", "001", "050"}));
}

TEST_F(Boot_Fixture, Loopback_Answers_Real_Echo_Requests)
{
    boot->show();
    // No hooks are set, so the dialog's own echo test runs; the remembered address still keeps the
    // typed "001".
    Type_Ip({"127", "0", "0", "001"});
    boot->Update_Clicked();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(state.Settings.Last_IP_Address, "127.0.0.001");
}

TEST_F(Boot_Fixture, No_Answer_Warns_And_An_Address_That_Is_Not_One_Is_An_Error)
{
    struct Case {
        Echo_Status device;
        const char* kind;
        const char* text;
    };
    // The empty third octet reaches the hook, whose status alone picks the box: a time-out gives a
    // warning, an error gives an error.
    const Case cases[] = {{Echo_Status::Time_Out, "warning", "Device Not Found!"},
                          {Echo_Status::Error, "error", "Error!!! Check the Ip Address"}};
    for (const Case& c : cases) {
        boxes.shown.clear();
        boot->show();
        Type_Ip({"192", "168", "", "50"});
        Device(c.device, "not an address");
        boot->Update_Clicked();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, c.kind);
        EXPECT_EQ(boxes.shown[0].text, c.text);
        EXPECT_TRUE(started.empty());
        // No job is written and the address is not remembered when the device test fails.
        EXPECT_FALSE(std::filesystem::exists(folder / "Ethernet_Update.xml"));
        EXPECT_EQ(state.Settings.Last_IP_Address, Default_Ip_Address);
        EXPECT_TRUE(boot->isVisible());
    }
}

// Without hooks, the real test rejects the empty octet: the error box shows and ping_res stays 0.
TEST_F(Boot_Fixture, The_Real_Test_Refuses_An_Empty_Octet_Without_Sending)
{
    boot->show();
    Type_Ip({"192", "168", "", "50"});
    boot->Update_Clicked();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    EXPECT_EQ(boxes.shown[0].text, "Error!!! Check the Ip Address");
    EXPECT_EQ(boot->ping_res, 0);
}

TEST_F(Boot_Fixture, A_Job_That_Cannot_Be_Written_Is_Reported_And_Nothing_Starts)
{
    // Points the data folder at one that does not exist, so writing the job fails.
    state.Data_Dir = folder / "gone";
    boot->show();
    Device(Echo_Status::Reply);
    boot->Update_Clicked();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    // rfind with position 0 is a prefix check: the message begins with the job path followed by ":
    // ".
    EXPECT_EQ(boxes.shown[0].text.rfind((folder / "gone" / "Ethernet_Update.xml").string() + ": ", 0), 0u)
        << boxes.shown[0].text;
    EXPECT_TRUE(started.empty());
}

TEST_F(Boot_Fixture, Rests_While_The_Updater_Runs_And_Shows_For_How_Long)
{
    boot->show();
    Device(Echo_Status::Reply);
    bool checked = false;
    // Runs inside the launch call, while Update_Clicked has not yet returned; reject and close are
    // both tried, and the dialog must stay shown.
    while_updater_runs = [this, &checked] {
        EXPECT_FALSE(Find<QPushButton>("Btn_Update")->isEnabled());
        EXPECT_FALSE(Find<QPushButton>("Btn_Cancel")->isEnabled());
        EXPECT_EQ(Find<QLabel>("L_Update_Status")->text(), "Ethernet_Update  0:00");
        boot->reject();
        boot->close();
        EXPECT_TRUE(boot->isVisible()) << "cannot be closed while the updater runs";
        checked = true;
    };
    boot->Update_Clicked();
    EXPECT_TRUE(checked);
    // Once the launch returns, the buttons work again and the outcome replaces the timer text.
    EXPECT_TRUE(Find<QPushButton>("Btn_Update")->isEnabled());
    EXPECT_EQ(Find<QLabel>("L_Update_Status")->text(), "Update finished");
    boot->reject();
    EXPECT_FALSE(boot->isVisible());
}

// Without ParGen.xml the configuration is not written into the device (it
// would be unreachable afterwards), but the firmware alone may be updated.
TEST_F(Boot_Fixture, Without_Parameters_Only_The_Firmware_May_Be_Written)
{
    // Without the parameter file, the options that include the configuration (0 and 2) are
    // refused, while option 1 goes ahead.
    std::filesystem::remove(state.Configuration.Files.ParGen);
    const struct {
        int option;
        bool refused;
    } cases[] = {{0, true}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // The dialog and the records are reused across cases, so each case clears what the one
        // before it left.
        boxes.shown.clear();
        started.clear();
        hosts.clear();
        boot->show();
        Device(Echo_Status::Reply);
        Find<QComboBox>("CB_Update_Options")->setCurrentIndex(c.option);
        boot->Update_Clicked();
        EXPECT_EQ(started.size(), c.refused ? 0u : 1u);
        if (c.refused) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].kind, "error");
            // The expected text is table entry 2020 with the file name filled in.
            EXPECT_EQ(boxes.shown[0].text, Fill_Text(state.Lang_Text[2020], {"ParGen.xml"}));
            EXPECT_TRUE(hosts.empty()) << "refused before any echo request";
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
        }
        EXPECT_TRUE(Find<QPushButton>("Btn_Update")->isEnabled());
    }
}

TEST_F(Boot_Fixture, An_Updater_That_Cannot_Start_Is_Reported_Once_The_Dialog_Is_Usable)
{
    // The launch reports that it never started, with the reason the error text must carry.
    launch.status = Launch_Status::Not_Started;
    launch.reason = "No such file or directory";
    boot->show();
    Device(Echo_Status::Reply);
    bool usable = false;
    QString status = "?";
    // Takes a snapshot of the buttons and the status line at the moment the error box appears, not
    // after Update_Clicked returns.
    boxes.on_error = [&] {
        usable = Find<QPushButton>("Btn_Update")->isEnabled() && Find<QPushButton>("Btn_Cancel")->isEnabled();
        status = Find<QLabel>("L_Update_Status")->text();
    };
    boot->Update_Clicked();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Error! The program " + (folder / "Ethernet_Update").string()
                                       + " could not be started: No such file or directory");
    EXPECT_TRUE(usable) << "the buttons work again when the box shows";
    EXPECT_EQ(status, "") << "the clock has stopped";
    boot->reject();
    EXPECT_FALSE(boot->isVisible());
}

// While the test waits, the status line counts what went out and came back.
TEST_F(Boot_Fixture, The_Status_Line_Counts_Requests_And_Replies_During_The_Test)
{
    const struct {
        Echo_Status device;
        // Each status line is read just before its request goes out, so the first reads "1 sent, 0
        // received": the sent count rises before sending.
        std::vector<std::string> seen;   // the status line as each request leaves
        std::string last;
    } cases[] = {
        {Echo_Status::Reply, {"Echo: 1 sent, 0 received", "Echo: 2 sent, 1 received"}, "Update finished"},
        {Echo_Status::Time_Out, {"Echo: 1 sent, 0 received", "Echo: 2 sent, 0 received"},
         "Echo: 13 sent, 0 received"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        boot->show();
        Device(c.device);
        std::vector<std::string> seen;
        Ping_Test_Hooks counting;
        counting.now_ms = [this] { return clock; };
        // Replaces the hooks that Device set, adding a status-line snapshot before each request;
        // the host list and clock behave as before.
        counting.echo = [this, &seen, device = c.device](const std::string& host) {
            seen.push_back(Find<QLabel>("L_Update_Status")->text().toStdString());
            hosts.push_back(host);
            clock += device == Echo_Status::Time_Out ? 400 : 1;
            return Echo_Result{device, device == Echo_Status::Reply ? 1024 : 0, "", Echo_Method::Raw_Socket};
        };
        boot->Set_Ping_Hooks(counting);
        boot->Update_Clicked();
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 2), c.seen);
        // After a time-out the updater never starts, so the count after the thirteenth request
        // remains the final line.
        EXPECT_EQ(Find<QLabel>("L_Update_Status")->text().toStdString(), c.last)
            << "the updater's outcome replaces the count once the device answered";
        boot->reject();
    }
}

// How the updater ended is said: finished with exit code 0; failed, with the
// code, in the status line and in an error box; an updater that outlasted
// the wait in a warning, as nobody knows how it ended.
TEST_F(Boot_Fixture, The_Dialog_Says_Whether_The_Update_Finished_Or_Failed)
{
    const struct {
        Launch_Status status;
        int exit_code;
        const char* line;
        // An empty box_kind means no box may appear for that case.
        const char* box_kind;   // "" for none
        const char* box;
    } cases[] = {
        {Launch_Status::Ended, 0, "Update finished", "", ""},
        {Launch_Status::Ended, 3, "Update failed (exit code 3)", "error",
         "The update failed: the updater ended with exit code 3."},
        {Launch_Status::Timed_Out, -1, "", "warning",
         "The updater has not ended within the time allowed: whether the update finished is not known."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exit_code);
        boxes.shown.clear();
        launch.status = c.status;
        launch.exit_code = c.exit_code;
        boot->show();
        Device(Echo_Status::Reply);
        boot->Update_Clicked();
        EXPECT_EQ(Find<QLabel>("L_Update_Status")->text().toStdString(), c.line);
        // Tests the first character, so an empty kind takes the no-box branch.
        if (*c.box_kind) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].kind, c.box_kind);
            EXPECT_EQ(boxes.shown[0].text, c.box);
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
        }
        // Hidden and shown again, the status line starts empty: the outcome only lasts until the
        // next showing.
        boot->reject();
        boot->show();
        EXPECT_EQ(Find<QLabel>("L_Update_Status")->text().toStdString(), "") << "until the next showing";
        boot->reject();
    }
}

} // namespace
