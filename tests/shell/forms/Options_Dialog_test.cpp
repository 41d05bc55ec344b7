// The Options dialog driven headless: the language pages with their flags,
// the language change with its question, OK and Cancel through the main
// window, the check-box rules and the version check on demand.
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "shell/Options_Test_Support.h"
#include "shell/Version_Test_Server.h"
#include "support/Modal.h"

namespace {

// Writes a plain 30×20 BMP of one colour under LANGUAGE. QImage::save fails if that folder does
// not exist yet.
void Write_Picture(const Temp_Folder& folder, const std::string& name, Qt::GlobalColor colour)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(QString::fromStdString((folder / ("LANGUAGE/" + name)).string()), "BMP");
}

} // namespace

TEST_F(Options_Fixture, TheDialogIsLabelledFromTheTextTable)
{
    Start();
    EXPECT_EQ(options->windowTitle(), "Software Options");
    EXPECT_EQ(options->size(), QSize(509, 373));
    EXPECT_EQ(Options_Text("L_SW_Code"), "CS48210");
    EXPECT_EQ(Options_Text("L_SW_Desc"), "Software Options");
    auto* tabs = In_Options<QTabWidget>("PageControl1");
    EXPECT_EQ(tabs->tabText(0), "Language");
    EXPECT_EQ(tabs->tabText(1), "Connection Options");
    EXPECT_EQ(tabs->tabText(2), "Software Settings");
    EXPECT_EQ(Options_Text("L_Page_Lang"), "Page 1 / 1");
    EXPECT_EQ(In_Options<QCheckBox>("CB_Update")->text(), "Check Software Update at Start of Program");
    EXPECT_EQ(In_Options<QPushButton>("Btn_Check_Update")->text(), "Check Available Update");
    EXPECT_EQ(In_Options<QPushButton>("Btn_Cancel")->text(), "Cancel");
}

// With no language file, the page count reads 0 while the current page is 1. Next is still shown,
// but clicking it leaves Show_Page at 1.
TEST_F(Options_Fixture, NoLanguageFileShowsNoSlotAndAnEmptyPageCount)
{
    Start();
    options->show();
    EXPECT_EQ(Options_Text("L_Page_Lang"), "Page 1 / 0");
    EXPECT_EQ(Options_Text("L_Sel_Lang"), "Selected Language : English");
    EXPECT_FALSE(In_Options<QPushButton>("Btn_Prev")->isVisible());
    EXPECT_TRUE(In_Options<QPushButton>("Btn_Next")->isVisible());
    for (const char* slot : {"I_L1", "L_L1", "I_L6", "L_L6"})
        EXPECT_FALSE(In_Options(slot)->isVisible()) << slot;
    Click_In_Options("Btn_Next");
    EXPECT_EQ(options->Show_Page, 1);
    EXPECT_EQ(Options_Text("L_Page_Lang"), "Page 1 / 0");
}

// There are six slots per page, so seven languages make two pages. The list ignores case: a1, B2,
// c3, D4, e5, F6 fill page 1 and G7 is alone on page 2. In plain byte order, B2 would come before
// a1.
TEST_F(Options_Fixture, SevenLanguagesMakeTwoPages)
{
    for (const char* name : {"G7", "a1", "B2", "c3", "D4", "e5", "F6"})
        Write_Language(name);
    Start();
    options->show();
    EXPECT_EQ(options->SL_Languages.front(), "a1.lng");
    EXPECT_EQ(Options_Text("L_Page_Lang"), "Page 1 / 2");
    EXPECT_EQ(Options_Text("L_L6"), "F6");
    EXPECT_TRUE(In_Options("L_L6")->isVisible());
    EXPECT_FALSE(In_Options<QPushButton>("Btn_Prev")->isVisible());

    // Page 2 fills only its first slot, shows Prev and hides Next.
    Click_In_Options("Btn_Next");
    EXPECT_EQ(options->Show_Page, 2);
    EXPECT_EQ(Options_Text("L_Page_Lang"), "Page 2 / 2");
    EXPECT_EQ(Options_Text("L_L1"), "G7");
    EXPECT_TRUE(In_Options("L_L1")->isVisible());
    EXPECT_FALSE(In_Options("L_L2")->isVisible());
    EXPECT_TRUE(In_Options<QPushButton>("Btn_Prev")->isVisible());
    EXPECT_FALSE(In_Options<QPushButton>("Btn_Next")->isVisible());

    Click_In_Options("Btn_Prev");
    EXPECT_EQ(options->Show_Page, 1);
    EXPECT_EQ(Options_Text("L_L1"), "a1");
}

// Deutsch takes slot 1 with no picture, and Italiano takes slot 2 with a green one. The folder is
// created so the picture can be saved into it.
TEST_F(Options_Fixture, FlagsComeFromTheLanguagesPictureOrTheDefaultFlag)
{
    Write_Language("Deutsch");
    Write_Language("Italiano");
    std::filesystem::create_directories(folder / "LANGUAGE");
    Write_Picture(folder, "Italiano.bmp", Qt::green);
    Start();
    options->show();
    EXPECT_TRUE(In_Options("I_L2")->isVisible());
    EXPECT_FALSE(In_Options("I_L2")->pixmap().isNull());
    EXPECT_FALSE(In_Options("I_L1")->isVisible());   // no picture and no default: the name alone
    EXPECT_TRUE(In_Options("L_L1")->isVisible());
    options->hide();

    // A default flag added between showings appears on the next showing, so the pictures are read
    // again each time.
    Write_Picture(folder, "DefaultFlag.bmp", Qt::gray);
    options->show();
    EXPECT_TRUE(In_Options("I_L1")->isVisible());
    EXPECT_FALSE(In_Options("I_L1")->pixmap().isNull());
}

TEST_F(Options_Fixture, AnsweringNoChangesNothing)
{
    Write_Language("Italiano", Italiano_Test_Lines);
    Start();
    options->show();
    // The recording box answers No to the question.
    boxes.answers = {false};
    QTest::mouseClick(In_Options("L_L1"), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "question");
    EXPECT_EQ(boxes.shown[0].text, "Do you want to change the Language from English to Italiano?");
    EXPECT_EQ(options->Language_In_Use, "English");
    EXPECT_EQ(Main_Text("Btn_New"), "New Configuration");
    EXPECT_EQ(Options_Text("L_Sel_Lang"), "Selected Language : English");
}

TEST_F(Options_Fixture, ALanguageConfirmedAndOkBecomesTheSetting)
{
    Write_Language("Italiano", Italiano_Test_Lines);
    Start();
    When_Modal_Shows([this](QWidget*) {
        QTest::mouseClick(In_Options("I_L1"), Qt::LeftButton);
        EXPECT_EQ(Main_Text("Btn_New"), "Nuova Configurazione");   // the whole tool follows at once
        EXPECT_EQ(options->windowTitle(), "Opzioni Software");
        EXPECT_EQ(Options_Text("L_Sel_Lang"), "Lingua Selezionata : Italiano");
        EXPECT_EQ(Options_Text("L_Page_Lang"), "Pagina 1 di 1");
        // The texts switch as soon as the language is picked, but the setting changes only on OK.
        EXPECT_EQ(state.Settings.Language_Name, "English");   // not yet a setting
        Click_In_Options("Btn_OK");
    });
    window->findChild<QToolButton*>("Btn_Opz")->click();
    EXPECT_EQ(state.Settings.Language_Name, "Italiano");
    EXPECT_NE(Settings().find("<language>Italiano</language>"), std::string::npos);
    // The question is asked before the switch, so it is still in English.
    ASSERT_EQ(boxes.shown.size(), 1u);   // asked in the language still in use
    EXPECT_EQ(boxes.shown[0].text, "Do you want to change the Language from English to Italiano?");
}

TEST_F(Options_Fixture, CancelAfterALanguageChangeKeepsTheTextsButNotTheSetting)
{
    Write_Language("Italiano", Italiano_Test_Lines);
    Write_Settings("English", false, false);
    // A snapshot of the settings file, to show later that Cancel wrote nothing.
    const std::string saved_before = Settings();
    Start();
    When_Modal_Shows([this](QWidget*) {
        options->Language_Clicked(1);
        Click_In_Options("Btn_Cancel");
    });
    window->findChild<QToolButton*>("Btn_Opz")->click();
    EXPECT_EQ(Main_Text("Btn_New"), "Nuova Configurazione");
    EXPECT_EQ(state.Settings.Language_Name, "English");
    EXPECT_EQ(Settings(), saved_before);

    // Reopening starts from the saved setting, English, while the labels keep the Italian texts.
    options->show();   // the next showing starts again from the setting
    EXPECT_EQ(options->Language_In_Use, "English");
    EXPECT_EQ(Options_Text("L_Sel_Lang"), "Lingua Selezionata : English");
}

TEST_F(Options_Fixture, ALanguageFileGoneBeforeTheClickFallsBackToEnglishTexts)
{
    Write_Language("Italiano", Italiano_Test_Lines);
    Start();
    options->show();
    // The file is removed after the list was read, so slot 1 still offers Italiano. The click asks
    // the question and marks Italiano as in use. The texts fall back to English and the setting
    // stays unchanged.
    std::filesystem::remove(folder / "LANGUAGE/Italiano.lng");
    options->Language_Clicked(1);
    EXPECT_EQ(options->Language_In_Use, "Italiano");
    EXPECT_EQ(state.Settings.Language_Name, "English");
    EXPECT_EQ(Main_Text("Btn_New"), "New Configuration");
    EXPECT_TRUE(boxes.shown.size() == 1u && boxes.shown[0].kind == "question");
}

TEST_F(Options_Fixture, CheckBoxRules)
{
    Start();
    options->show();
    auto* internet = In_Options<QCheckBox>("CB_En_Con");
    auto* update = In_Options<QCheckBox>("CB_Update");
    auto* check = In_Options<QPushButton>("Btn_Check_Update");
    // The update box is enabled only with internet on. The check button needs both boxes ticked.
    struct Case {
        bool internet, update;
        bool update_enabled, check_enabled;
    } cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        internet->setChecked(c.internet);
        update->setChecked(c.update);
        EXPECT_EQ(update->isEnabled(), c.update_enabled) << c.internet << c.update;
        EXPECT_EQ(check->isEnabled(), c.check_enabled) << c.internet << c.update;
    }
}

TEST_F(Options_Fixture, OkStoresTheFlagsAndSetsTheTimerCancelDiscardsThem)
{
    Write_Settings("English", true, true);
    Start();
    options->show();
    EXPECT_TRUE(In_Options<QCheckBox>("CB_En_Con")->isChecked());
    EXPECT_TRUE(In_Options<QPushButton>("Btn_Check_Update")->isEnabled());
    In_Options<QCheckBox>("CB_En_Con")->click();              // update_at_start_box greys out, still checked
    In_Options<QCheckBox>("CB_DoubleClick_Auto_Size")->click();
    // OK stores the boxes as they stand: internet off, update still on though greyed, auto size
    // on. With internet off, the timer stops.
    Click_In_Options("Btn_OK");
    EXPECT_FALSE(state.Settings.Enable_Internet);
    EXPECT_TRUE(state.Settings.Enable_Update);
    EXPECT_FALSE(state.Settings.Enable_Jump_Field);
    EXPECT_TRUE(state.Settings.Enable_Auto_Size);
    EXPECT_FALSE(window->Timer_Update->isActive());

    // Changes made in this showing are dropped by Cancel. The next showing reloads the boxes from
    // the settings.
    options->show();
    In_Options<QCheckBox>("CB_En_Con")->click();
    In_Options<QCheckBox>("CB_Soft_Set_Jump_Table")->click();
    Click_In_Options("Btn_Cancel");
    EXPECT_FALSE(state.Settings.Enable_Internet);
    EXPECT_FALSE(state.Settings.Enable_Jump_Field);
    options->show();
    EXPECT_FALSE(In_Options<QCheckBox>("CB_En_Con")->isChecked());
    EXPECT_FALSE(In_Options<QCheckBox>("CB_Soft_Set_Jump_Table")->isChecked());
}

TEST_F(Options_Fixture, CheckAvailableUpdateShowsALinkOnlyForANewerVersion)
{
    Start();
    // The link appears after every answer, with text that depends on whether the version is newer.
    // Only the newer one opens a URL when clicked.
    for (auto [answer, newer] : {std::pair{"VER. 1.004", true}, {"ver. 0.000", false}, {"VER. 1.003", false}}) {
        SCOPED_TRACE(answer);
        Version_Test_Server server(Version_Test_Server::Answer(answer));
        window->Maker_Server = server.Base();
        // Cleared on each pass, so each case checks only its own click.
        urls.opened.clear();
        options->show();
        EXPECT_TRUE(In_Options("LL_Check_Update")->isHidden());
        options->Check_For_Update_Clicked();
        EXPECT_FALSE(In_Options("LL_Check_Update")->isHidden());
        EXPECT_EQ(Options_Text("LL_Check_Update"),
                  newer ? "New Version Available. Click Here for more Details" : "No Update Available");
        QTest::mouseClick(In_Options("LL_Check_Update"), Qt::LeftButton);
        EXPECT_EQ(urls.opened, newer ? std::vector<std::string>{server.Base() + "/Home/download/download.asp#GD48210"}
                                     : std::vector<std::string>{});
        options->hide();
    }
}
