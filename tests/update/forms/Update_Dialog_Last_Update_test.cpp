// The update dialog's line about the last successful update: the images
// handed to the updater are kept only when it ends well and the
// configuration was among what it wrote; the next showing counts the changes
// since and "Show" lists them; without a kept copy there is no line.
#include <gtest/gtest.h>

#include <fstream>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "compiler/Bank_Images.h"
#include "images/Last_Update.h"
#include "state/Shell_State.h"
#include "support/Modal.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "update/forms/Update_Dialog.h"

namespace {

void Write_File(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

struct Last_Update_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    int exit_code = 0;
    std::unique_ptr<Update_Dialog> boot;

    Last_Update_Fixture()
    {
        Load_Default_Texts(state.Lang_Text);
        Set_Fixed_Texts(state);
        Set_Program_Folders(state, folder.Path());
        state.Configuration.Name = "Sub 7";
        state.Configuration.Dir = state.Projects_Dir / "Sub 7";
        Set_Files(state.Configuration);
        state.Settings.Last_IP_Address = "127.0.0.1";
        // The launcher stub runs no updater. It reports an ended updater with whatever exit_code
        // holds when it is called, so each case sets exit_code before updating.
        boot = std::make_unique<Update_Dialog>(state, boxes, nullptr, [this](const std::string&, const std::string&, bool) {
            Launch_Result ended;
            ended.status = Launch_Status::Ended;
            ended.exit_code = exit_code;
            return ended;
        });
        // The ping hooks answer at once, with data, on a clock that never moves, so the dialog's
        // reachability check passes without any network.
        Ping_Test_Hooks hooks;
        hooks.echo = [](const std::string&) { return Echo_Result{Echo_Status::Reply, 1024, "", Echo_Method::Raw_Socket}; };
        hooks.now_ms = [] { return std::int64_t{0}; };
        boot->Set_Ping_Hooks(hooks);
    }
    // Compiles a configuration whose server port is `port` into "bin", as Step 6 does.
    void Compile(int port)
    {
        std::filesystem::create_directories(state.Configuration.Dir);
        // The parameter file holds only the server port, so compiling with another port makes
        // exactly one change.
        Write_File(state.Configuration.Files.ParGen, "<Par_Gen><IEC61850_Server_Port>" + std::to_string(port)
                                                  + "</IEC61850_Server_Port></Par_Gen>");
        Bank_Images images;
        ASSERT_TRUE(Build_Bank_Images(state.Configuration.Files, images).ok);
        ASSERT_TRUE(Write_Bank_Files(images, Bank_Folder(state.Configuration.Dir)).ok);
    }
    void Update(int option)
    {
        // Each update shows the dialog and hides it again, so a later show() starts from a hidden
        // dialog, as the line checks expect.
        boot->show();
        boot->findChild<QComboBox*>("CB_Update_Options")->setCurrentIndex(option);
        boot->Update_Clicked();
        boot->hide();
    }
    QLabel* Line() { return boot->findChild<QLabel*>("L_Last_Update"); }
    // A kept bank2.bin is taken as the sign that a copy was kept.
    bool Kept() { return std::filesystem::exists(Last_Update_Folder(state.Configuration.Dir) / "bank2.bin"); }
};

TEST_F(Last_Update_Fixture, Only_A_Successful_Update_Of_The_Configuration_Is_Kept)
{
    struct Case {
        int option;
        int exit_code;
        bool kept;
    };
    // Index 0 updates firmware and configuration, 1 firmware only and 2 configuration only. An
    // exit code of -1 counts as a failure, just like 1.
    const Case cases[] = {{1, 0, false},    // firmware only
                          {2, 1, false},    // the updater failed
                          {2, -1, false},   // not started or still running
                          {2, 0, true},
                          {0, 0, true}};
    Compile(102);
    for (const Case& c : cases) {
        // The kept copy is cleared before each case, so a copy left by an earlier case cannot
        // count.
        std::filesystem::remove_all(Last_Update_Folder(state.Configuration.Dir));
        exit_code = c.exit_code;
        Update(c.option);
        EXPECT_EQ(Kept(), c.kept) << "option " << c.option << ", exit code " << c.exit_code;
    }
    // Nothing but the failed updates (exit codes 1 and -1) was said in a box.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"The update failed: the updater ended with exit code 1.",
                                                        "The update failed: the updater ended with exit code -1."}));
}

TEST_F(Last_Update_Fixture, The_Line_Counts_The_Changes_Since_And_Show_Lists_Them)
{
    Compile(102);
    boot->show();
    // Until a copy has been kept, the line stays hidden.
    EXPECT_FALSE(Line()->isVisible());   // nothing kept yet
    boot->hide();
    Update(2);
    const Changes_Since_Update kept = Changes_Since_Last_Update(state.Configuration.Dir);
    ASSERT_EQ(kept.state, Changes_Since_Update::State::Compared);
    EXPECT_EQ(kept.update.Device_Address, "127.0.0.1");
    const std::string since = kept.update.Time + " to 127.0.0.1";

    boot->show();
    EXPECT_TRUE(Line()->isVisible());
    EXPECT_EQ(Line()->text(), QString::fromStdString("No changes since the update of " + since));
    // Text 2252 puts %2 before %1, and the result shows the placeholders are filled by number: %1
    // is the time and %2 the address.
    state.Lang_Text.Set(2252, "Nessuna modifica: %2, %1");   // a language change relabels the line
    boot->Set_Lang();
    EXPECT_EQ(Line()->text(), QString::fromStdString("Nessuna modifica: 127.0.0.1, " + kept.update.Time));
    boot->hide();
    // The default texts come back, so the later lines are compared against the English wording.
    Load_Default_Texts(state.Lang_Text);

    Compile(103);
    boot->show();
    // One change is counted in the singular, and the Show link is added only once there are
    // changes to list.
    EXPECT_EQ(Line()->text(), QString::fromStdString("1 change since the update of " + since)
                                  + QStringLiteral(" \u2014 <a href=\"show\">Show</a>"));
    QString listed;
    // The handler reads the list when the modal window opens and closes it, so the emitted link
    // returns and the test can go on.
    When_Modal_Shows([&](QWidget* list) {
        listed = list->findChild<QPlainTextEdit*>("M_Changes")->toPlainText();
        list->findChild<QPushButton*>("Btn_Close")->click();
    });
    emit Line()->linkActivated("show");
    EXPECT_EQ(listed, "IEC 61850 server: port 102 -> 103\n");
}

TEST_F(Last_Update_Fixture, Images_That_No_Longer_Read_Say_So)
{
    Compile(102);
    Update(2);
    // Cutting the kept bank1 to five bytes makes the copy unreadable. The line then says that it
    // cannot compare, instead of disappearing.
    Write_File(Last_Update_Folder(state.Configuration.Dir) / "bank1.bin", "short");
    boot->show();
    EXPECT_TRUE(Line()->text().startsWith("Cannot compare with the update of "));
}

} // namespace
