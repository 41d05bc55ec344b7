// The main window's side of the update: Show_Update_Dialog opens the update
// dialog modally for the Ethernet channel, and Start_Program runs a stand-in
// updater, waits for it while windows repaint, and reports one that is
// missing or cannot start with its name and the system's reason.
#include <gtest/gtest.h>

#include <QTimer>
#include <sys/stat.h>

#include "platform/Url_Opener.h"
#include "state/Shell_State.h"
#include "shell/forms/Main_Window.h"
#include "support/Modal.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "update/forms/Update_Dialog.h"

namespace {

// Every URL handed to this opener is dropped, so the window can be built without anything being
// opened.
struct No_Urls : Url_Opener {
    void Open_Url(const std::string&) override {}
};

// Builds the main window in a temporary folder, then puts an Update_Dialog in its Update form slot
// whose run callback goes back through the window's Run_Program. The dialog's Update button
// therefore starts programs the same way the window does.
struct Main_Window_Update_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    No_Urls urls;
    std::unique_ptr<Main_Window> window;
    // The dialog is given to the window's forms and is never deleted by the fixture; the tests
    // reach it through this pointer.
    Update_Dialog* boot = nullptr;

    Main_Window_Update_Fixture()
    {
        window = std::make_unique<Main_Window>(state, boxes, urls, folder.Path());
        // The callback passes its three arguments on to Run_Program unchanged and returns its
        // result.
        boot = new Update_Dialog(state, boxes, window.get(),
                                 [this](const std::string& n, const std::string& p, bool t) { return window->Run_Program(n, p, t); });
        // With this instance in the Update slot, Show_Update_Dialog opens exactly this object,
        // which the first test checks by pointer.
        window->Forms().Update = boot;
    }
    // Writes a shell script named Ethernet_Update into the temporary folder, with a shebang line
    // on top. Mode 0755 lets exec start it; one test later lowers the mode to 0644 to get a start
    // failure.
    std::filesystem::path Updater(const std::string& body)
    {
        std::filesystem::path file = folder.Write("Ethernet_Update", "#!/bin/sh\n" + body + "\n");
        ::chmod(file.c_str(), 0755);
        return file;
    }
};

TEST_F(Main_Window_Update_Fixture, Show_Update_Dialog_Opens_The_Dialog_For_Ethernet)
{
    // The dialog starts at None, so finding Ethernet afterwards proves that Show_Update_Dialog set
    // it.
    boot->form_type = Form_Type::None;
    bool seen = false;
    // The callback runs while the dialog's modal loop is open. Rejecting the dialog ends that
    // loop, so Show_Update_Dialog returns and the test can go on.
    When_Modal_Shows([this, &seen](QWidget* modal) {
        seen = modal == boot && boot->form_type == Form_Type::Ethernet;
        boot->reject();
    });
    window->Show_Update_Dialog();
    EXPECT_TRUE(seen);
}

TEST_F(Main_Window_Update_Fixture, Start_Program_Waits_For_The_Updater_While_Windows_Repaint)
{
    // The script sleeps 0.1 s, writes its argument count ($#) to ran.txt in the working folder and
    // exits with code 4. Start_Program should return that code.
    std::filesystem::path updater = Updater("sleep 0.1\necho \"$#\" > ran.txt\nexit 4");
    int timer_ticks = 0;
    // The timer fires every 10 ms, so the 100 ms wait gives room for several ticks. At least 3
    // ticks can arrive only if Start_Program keeps processing events while it waits; a blocking
    // wait would leave the count at 0.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&timer_ticks] { ++timer_ticks; });
    ticker.start(10);
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());   // the updater runs in the tool's working folder
    int code = window->Start_Program(updater.string(), "", false);
    // The working folder is restored at once, so later tests do not run inside the temporary
    // folder.
    std::filesystem::current_path(previous);
    EXPECT_EQ(code, 4);
    // An empty parameter string must start the script with no arguments, so $# wrote "0".
    EXPECT_EQ(Temp_Folder::Read(folder / "ran.txt"), "0\n") << "started without arguments";
    EXPECT_GE(timer_ticks, 3) << "events are processed while waiting";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Main_Window_Update_Fixture, A_Missing_Or_Unstartable_Updater_Is_Reported)
{
    std::string missing = (folder / "Ethernet_Update").string();
    // A program that cannot start gives -1. It also shows one error box with the full path and the
    // system's text for the error.
    EXPECT_EQ(window->Start_Program(missing, "", false), -1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    EXPECT_EQ(boxes.shown[0].text, "Error! The program " + missing + " could not be started: No such file or directory");

    std::filesystem::path not_executable = Updater("exit 0");
    ::chmod(not_executable.c_str(), 0644);
    // The return value is not checked here; only the second box's text is checked.
    window->Start_Program(not_executable.string(), "", false);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              "Error! The program " + not_executable.string() + " could not be started: Permission denied");
}

TEST_F(Main_Window_Update_Fixture, Execute_Runs_The_Stand_In_Updater_From_The_Program_Folder)
{
    // The script copies Ethernet_Update.xml from its own folder ($0's dirname) to job-seen.xml.
    // This keeps a record of the job file exactly as it was when the updater ran.
    Updater("cp \"$(dirname \"$0\")/Ethernet_Update.xml\" \"$(dirname \"$0\")/job-seen.xml\"");
    state.Configuration.Dir = state.Projects_Dir / "Sub 7";
    // Set_Files derives the configuration's file paths from the Dir set just above.
    Set_Files(state.Configuration);
    // Gives the configuration a ParGen.xml for the update job to read.
    folder.Write("PROJECTS/Sub 7/ParGen.xml", "<Par_Gen/>");
    // This address must appear in the job as IP_Address_Dev, which the last check looks for.
    state.Settings.Last_IP_Address = "127.0.0.1";
    boot->show();
    boot->Update_Clicked();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    // The copy matches the final job file, so the job was fully written before the updater started
    // and was not changed afterwards.
    EXPECT_EQ(Temp_Folder::Read(folder / "job-seen.xml"), Temp_Folder::Read(folder / "Ethernet_Update.xml"))
        << "the job is complete before the updater starts";
    EXPECT_NE(Temp_Folder::Read(folder / "job-seen.xml").find("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"),
              std::string::npos);
}

} // namespace
