// The main window's Update Device step: the images are compiled and written
// for the active configuration (with the parameters' defaults when ParGen.xml
// is missing); a refused compilation or a failed write shows one error box
// and writes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>

#include "platform/Url_Opener.h"
#include "state/Shell_State.h"
#include "shell/forms/Main_Window.h"
#include "update/forms/Update_Dialog.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"

namespace {

// Opens nothing, because these tests never look at URLs.
struct No_Urls : Url_Opener {
    void Open_Url(const std::string&) override {}
};

struct Update_Device_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    No_Urls urls;
    std::unique_ptr<Main_Window> window;
    Update_Dialog* boot = nullptr;
    std::filesystem::path conf;
    QTimer closer;               // closes the update dialog when it opens, and counts it
    int update_dialog_shown = 0;

    void SetUp() override
    {
        window = std::make_unique<Main_Window>(state, boxes, urls, folder.Path());
        // The launcher reports Ended at once and starts nothing, so the dialog never runs a real
        // update.
        boot = new Update_Dialog(state, boxes, window.get(), [](const std::string&, const std::string&, bool) {
            Launch_Result ended;
            ended.status = Launch_Status::Ended;
            return ended;
        });
        // Starting from None lets a test see that Update_Device set the form type itself.
        boot->form_type = Form_Type::None;
        window->Forms().Update = boot;
        // Every 5 ms the timer rejects whatever modal dialog is active and counts it, so the modal
        // update dialog cannot block the test.
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++update_dialog_shown;
                modal->reject();
            }
        });
        closer.start();
        // The configuration lives in PROJECTS/Plant with an existing bin folder. Set_Files is
        // called only after Name and Dir are set.
        conf = folder / "PROJECTS" / "Plant";
        std::filesystem::create_directories(conf / "bin");
        state.Configuration.Name = "Plant";
        state.Configuration.Dir = conf;
        Set_Files(state.Configuration);
    }
    std::filesystem::path Bank(const char* name) const { return conf / "bin" / name; }
};

TEST_F(Update_Device_Fixture, Writes_Both_Banks_Of_The_Active_Configuration)
{
    // The value 77 given in ParGen.xml must come out as byte 391 of bank1.bin.
    folder.Write("PROJECTS/Plant/ParGen.xml",
                 "<Par_Gen><IEC61850_Server_IP4>77</IEC61850_Server_IP4></Par_Gen><!--SW_VERSION = 1.003-->");
    window->Update_Device();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    EXPECT_EQ(update_dialog_shown, 1);
    EXPECT_EQ(boot->form_type, Form_Type::Ethernet);
    // The two banks have fixed sizes of 2048 and 33847 bytes.
    ASSERT_EQ(std::filesystem::file_size(Bank("bank1.bin")), 2048u);
    EXPECT_EQ(std::filesystem::file_size(Bank("bank2.bin")), 33847u);
    EXPECT_EQ(static_cast<unsigned char>(Temp_Folder::Read(Bank("bank1.bin"))[391]), 77);
}

// The update dialog decides: it refuses to write such a configuration into
// the device, but a firmware-only update needs no parameters.
TEST_F(Update_Device_Fixture, Without_Communication_Parameters_Compiles_And_Opens_The_Dialog)
{
    window->Update_Device();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();
    EXPECT_EQ(std::filesystem::file_size(Bank("bank1.bin")), 2048u);
    EXPECT_TRUE(std::filesystem::exists(Bank("bank2.bin")));
    EXPECT_EQ(update_dialog_shown, 1);
}

TEST_F(Update_Device_Fixture, A_Refused_Compilation_Shows_Its_Message_And_Keeps_The_Old_Banks)
{
    // PollTime "soon" is not a number, so compilation is refused. The message names the row and
    // the field, bank1.bin keeps its old bytes, bank2.bin is never created and no dialog opens.
    folder.Write("PROJECTS/Plant/ParGen.xml", "<Par_Gen/>");
    folder.Write("PROJECTS/Plant/bin/bank1.bin", "old");
    folder.Write("PROJECTS/Plant/ModbusTCPM_SetAccess.xml",
                 "<T><Modbus_Read><row IP_Address=\"10.0.0.1\" Slave_ID=\"1\" Type=\"Coil Status\" NPoint=\"1\""
                 " Address=\"0\" PollTime=\"soon\" MaxError=\"0\"/></Modbus_Read><Modbus_Write/></T>");
    window->Update_Device();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    EXPECT_NE(boxes.Last().find("row 1 of Modbus_Read"), std::string::npos) << boxes.Last();
    EXPECT_NE(boxes.Last().find("PollTime"), std::string::npos) << boxes.Last();
    EXPECT_EQ(Temp_Folder::Read(Bank("bank1.bin")), "old");
    EXPECT_FALSE(std::filesystem::exists(Bank("bank2.bin")));
    EXPECT_EQ(update_dialog_shown, 0);
}

TEST_F(Update_Device_Fixture, A_Failed_Write_Is_Reported)
{
    folder.Write("PROJECTS/Plant/ParGen.xml", "<Par_Gen/>");
    std::filesystem::remove_all(conf / "bin");
    // A file named bin stands where the folder should be, so the write fails and its one message
    // mentions bin.
    folder.Write("PROJECTS/Plant/bin", "not a folder");
    window->Update_Device();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.Last().find("bin"), std::string::npos) << boxes.Last();
    EXPECT_EQ(update_dialog_shown, 0);
}

} // namespace
