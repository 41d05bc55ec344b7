// The main window and the two configuration dialogs, driven headless: first
// start, a remembered configuration whose folder is gone, the step buttons
// without a configuration, creating and opening configurations.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shell/Settings_File.h"
#include "state/Shell_State.h"
#include "shell/forms/New_Project_Dialog.h"
#include "shell/forms/Open_Project_Dialog.h"
#include "shell/forms/Main_Window.h"
#include "support/Modal.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"
#include "platform/Url_Opener.h"

namespace {

// Keeps every opened URL in order, so tests can check both the count and the address.
struct Recording_Url_Opener : Url_Opener {
    void Open_Url(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Settings and language files are written before Start so the window reads them when it is built.
// Start then puts the New and Open configuration dialogs into the window's forms.
struct Main_Window_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    Recording_Url_Opener urls;
    std::unique_ptr<Main_Window> window;

    void Start()
    {
        window = std::make_unique<Main_Window>(state, boxes, urls, folder.Path());
        Main_Window_Forms& forms = window->Forms();
        forms.New_Project = new New_Project_Dialog(state, boxes, window.get());
        forms.Open_Project = new Open_Project_Dialog(state, window.get());
    }
    // Looks the label up by object name on the main window.
    QString Text(const char* label) { return window->findChild<QLabel*>(label)->text(); }
    void Click(const char* button) { window->findChild<QAbstractButton*>(button)->click(); }
    // Reads the settings file the window writes when it closes.
    std::string Settings() { return Temp_Folder::Read(folder / "Verdalis.xml"); }
};

TEST_F(Main_Window_Fixture, FirstStartInAnEmptyFolder)
{
    Start();
    // Starting in an empty folder creates all three folders.
    for (const char* name : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(folder / name)) << name;
    EXPECT_EQ(Text("L_Name_Conf"), "None Configuration Opened ");
    EXPECT_EQ(Text("L_Name_Conf_L2"), "Use Step1 to open or create new configuration");
    EXPECT_EQ(Text("L_SW_Code"), "CS48210");
    EXPECT_EQ(window->windowTitle().toStdString(), state.Window_Title);
    EXPECT_EQ(window->size(), QSize(694, 484));
    // No saved flags, so the version-check timer stays off.
    EXPECT_FALSE(window->Timer_Update->isActive());
    window->close();   // the close box and Btn_Close both end here
    // Closing with no configuration stores an empty project name, and English as the language.
    EXPECT_NE(Settings().find("<projectname></projectname>"), std::string::npos);
    EXPECT_NE(Settings().find("<language>English</language>"), std::string::npos);
}

TEST_F(Main_Window_Fixture, StepButtonsRefuseWithoutAConfiguration)
{
    // The settings name a configuration "Gone" that has no folder, and switch both flags on. The
    // timer therefore runs even though no configuration opens.
    folder.Write("Verdalis.xml", "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj>"
                                 "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
                                 "</lastinternet></Conf_Settings>");
    Start();
    EXPECT_TRUE(window->Timer_Update->isActive());
    EXPECT_EQ(Text("L_Name_Conf"), "None Configuration Opened ");
    // Each of the seven step buttons refuses with its own error box, so exactly seven boxes are
    // expected.
    for (const char* button : {"Btn_Prm_Gen", "Btn_IEC61850_Access", "Btn_Modbus_Set_Access",
                               "Btn_TLS_List_Certificates", "Btn_CreateBin", "Btn_Data_Map", "Btn_Report"})
        Click(button);
    ASSERT_EQ(boxes.shown.size(), 7u);
    for (const auto& shown : boxes.shown) {
        EXPECT_EQ(shown.kind, "error");
        EXPECT_EQ(shown.text, "Error! Project not Valid");
    }
    Click("Btn_Close");
    // Closing keeps the remembered name "Gone" even though it never opened.
    EXPECT_NE(Settings().find("<projectname>Gone</projectname>"), std::string::npos);
}

TEST_F(Main_Window_Fixture, HintsAreTooltipsExceptOnTheModbusButton)
{
    Start();
    EXPECT_EQ(window->findChild<QPushButton*>("Btn_Prm_Gen")->toolTip(), "Set the main parameters of Protocols");
    EXPECT_EQ(window->findChild<QToolButton*>("Btn_Close")->toolTip(), "Close Configurator");
    auto* modbus = window->findChild<QPushButton*>("Btn_Modbus_Set_Access");
    EXPECT_TRUE(modbus->toolTip().isEmpty());
    // The Modbus button keeps its hint in the dynamic property "Hint" instead of a tooltip.
    EXPECT_EQ(modbus->property("Hint").toString(), "Set the Modbus Master Rules");
}

TEST_F(Main_Window_Fixture, LanguageFileRelabelsTheWindow)
{
    // Each "STRn = text" line replaces table entry n. Entries 0 and 15 show up on L_Begin and
    // Btn_New.
    folder.Write("LANGUAGE/Test.lng", "STR0 = Anfang\nSTR15 = Neue Konfiguration\n");
    folder.Write("Verdalis.xml", "<C><lastlang><language>Test</language></lastlang></C>");
    Start();
    EXPECT_EQ(Text("L_Begin"), "Anfang");
    EXPECT_EQ(window->findChild<QPushButton*>("Btn_New")->text(), "Neue Konfiguration");
}

TEST_F(Main_Window_Fixture, HomePageOpensThroughTheUrlLayer)
{
    Start();
    // The home page goes through the URL opener; only its path and query are checked, not the
    // host.
    window->Maker_Name_Clicked();
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_NE(urls.opened[0].find("/HOME/default.asp?frompg=CS48210"), std::string::npos);
}

TEST_F(Main_Window_Fixture, NewConfigurationThroughTheDialog)
{
    Start();
    // The callback runs three attempts inside one modal showing; the dialog stays open after each
    // refused one.
    When_Modal_Shows([](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("E_New_Proj");
        auto* ok = dialog->findChild<QPushButton*>("Btn_OK");
        ok->click();                                   // empty name: message 107, stays open
        name->setText("../outside");
        ok->click();                                   // would leave PROJECTS: message 105
        name->setText("Plant");
        QTest::keyClick(name, Qt::Key_Return);         // Enter does what OK does
    });
    window->Create_New_Project();
    // Exactly two errors come in this order: the empty name, then "../outside". The two messages
    // differ in the case of "Name".
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error! Name Project is not valid",
                                                       "Error! Name project is not valid"}));
    // Accepting "Plant" creates its folder with a bin subfolder, makes it the active configuration
    // and derives the ParGen path from it.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "PROJECTS/Plant/bin"));
    EXPECT_FALSE(std::filesystem::exists(folder / "outside"));
    EXPECT_EQ(Text("L_Name_Conf"), "Opened Configuration of the Converter : ");
    EXPECT_EQ(Text("L_Name_Conf_L2"), "Plant");
    EXPECT_EQ(state.Configuration.Files.ParGen, folder / "PROJECTS/Plant/ParGen.xml");

    // A second dialog with the same name is refused as existing. Cancel then closes it, and Plant
    // stays active.
    When_Modal_Shows([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("E_New_Proj")->setText("Plant");
        dialog->findChild<QPushButton*>("Btn_OK")->click();   // exists: message 106
        dialog->findChild<QPushButton*>("Btn_Cancel")->click();
    });
    window->Create_New_Project();
    EXPECT_EQ(boxes.Last(), "Error! Name project is not valid because directory already exists");
    EXPECT_EQ(state.Configuration.Name, "Plant");
}

TEST_F(Main_Window_Fixture, OpenPreselectsTheActiveConfigurationIgnoringCase)
{
    std::filesystem::create_directories(folder / "PROJECTS/First");
    std::filesystem::create_directories(folder / "PROJECTS/Second");
    folder.Write("Verdalis.xml", "<C><lastproj><projectname>Second</projectname></lastproj></C>");
    Start();
    // The same name in another case. Load_For_Showing must still match it to "Second" and select
    // that row.
    state.Configuration.Dir = folder / "PROJECTS/SECOND";   // same folder, other spelling
    Open_Project_Dialog* dialog = window->Forms().Open_Project.Get();
    dialog->Load_For_Showing();
    EXPECT_EQ(dialog->Name_Conf, "Second");
    EXPECT_EQ(dialog->findChild<QListWidget*>("ListBox1")->currentItem()->text(), "Second");

    When_Modal_Shows([](QWidget* open) {
        auto* list = open->findChild<QListWidget*>("ListBox1");
        // Selects "First" by finding its exact item, so the list's order does not matter.
        list->setCurrentRow(list->row(list->findItems("First", Qt::MatchExactly).at(0)));
        open->findChild<QPushButton*>("Btn_OK")->click();
    });
    window->Open_Project();
    EXPECT_EQ(state.Configuration.Name, "First");
    EXPECT_EQ(Text("L_Name_Conf_L2"), "First");

    // Cancel leaves the configuration chosen before it active.
    When_Modal_Shows([](QWidget* open) { open->findChild<QPushButton*>("Btn_Cancel")->click(); });
    window->Open_Project();
    EXPECT_EQ(state.Configuration.Name, "First");
}

TEST_F(Main_Window_Fixture, OpenWithNoConfigurationsLeavesNoneActive)
{
    std::filesystem::create_directories(folder / "PROJECTS/Only");
    folder.Write("Verdalis.xml", "<C><lastproj><projectname>Only</projectname></lastproj></C>");
    Start();
    ASSERT_TRUE(Configuration_Active(state.Configuration));
    // The folder is removed after start, so the list is empty. OK with nothing selected then
    // leaves no configuration active.
    std::filesystem::remove_all(folder / "PROJECTS/Only");
    When_Modal_Shows([](QWidget* open) { open->findChild<QPushButton*>("Btn_OK")->click(); });
    window->Open_Project();
    EXPECT_FALSE(Configuration_Active(state.Configuration));
    EXPECT_EQ(Text("L_Name_Conf"), "None Configuration Opened ");
    Click("Btn_Prm_Gen");
    EXPECT_EQ(boxes.Last(), "Error! Project not Valid");
}

TEST_F(Main_Window_Fixture, UnwritableSettingsAreReportedOnClose)
{
    Start();
    // A directory at the settings file's path makes the write fail. Close then reports it in one
    // box naming the file.
    std::filesystem::create_directory(folder / "Verdalis.xml");   // a folder where the file should go
    window->close();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.Last().find("Verdalis.xml"), std::string::npos);
}

} // namespace
