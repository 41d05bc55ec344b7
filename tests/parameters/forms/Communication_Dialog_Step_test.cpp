// Step 2 of the main window: Btn_Prm_Gen opens the Set Communication dialog
// of the active configuration, and each opening reads ParGen.xml again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "parameters/forms/Communication_Dialog.h"
#include "platform/Url_Opener.h"
#include "shell/Configurations.h"
#include "state/Shell_State.h"
#include "shell/forms/Main_Window.h"
#include "support/Modal.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"

namespace {

struct No_Urls : Url_Opener {
    void Open_Url(const std::string&) override {}
};

QString Field_Text(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(name)->text();
}

} // namespace

TEST(ParGen_Step, PrmGenOpensTheDialogOnTheActiveConfigurationsFile)
{
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    No_Urls urls;
    Main_Window window(state, boxes, urls, folder.Path());
    window.Forms().Communication = new Communication_Dialog(state, boxes, &window);
    std::filesystem::create_directories(state.Projects_Dir / "Sub1" / "bin");
    Activate_Configuration(state, "Sub1");
    folder.Write("PROJECTS/Sub1/ParGen.xml", "<Par_Gen><IEC61850_Server_Port>555</IEC61850_Server_Port></Par_Gen>");
    auto* step = window.findChild<QPushButton*>("Btn_Prm_Gen");

    QString port;
    When_Modal_Shows([&](QWidget* dialog) {
        port = Field_Text(dialog, "E_IEC61850_Server_Port");
        dialog->findChild<QLineEdit*>("E_NTP_Poll_Time")->setText("30");
        dialog->findChild<QPushButton*>("Btn_OK")->click();
    });
    step->click();
    EXPECT_EQ(port, "555");
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Last();

    QString poll_time;
    When_Modal_Shows([&](QWidget* dialog) {
        poll_time = Field_Text(dialog, "E_NTP_Poll_Time");
        dialog->findChild<QPushButton*>("Btn_Cancel")->click();
    });
    step->click();
    EXPECT_EQ(poll_time, "30");
}
