// The About box: fixed texts whatever the language, the data folder in use,
// and the two ways to the maker's home page.
#include <QPushButton>
#include <QTest>

#include "shell/Maker_Site.h"
#include "shell/Options_Test_Support.h"

TEST_F(Options_Fixture, TheAboutBoxShowsFixedTextsInEveryLanguage)
{
    Write_Language("Italiano", Italiano_Test_Lines);
    Write_Settings("Italiano", false, false);
    Start();
    // The Italian relabelling of the main window proves the language file was loaded, so English
    // texts in the box show they are never translated.
    ASSERT_EQ(Main_Text("Btn_New"), "Nuova Configurazione");
    about->show();
    EXPECT_EQ(about->windowTitle(), "About...");
    EXPECT_EQ(about->size(), QSize(425, 166));
    struct Expected {
        const char* label;
        const char* text;
    } texts[] = {
        {"Label1", "Software Verdalis "},
        {"Label2", "IEC61850 Server / Modbus TCP Master - Converter"},
        {"Label6", "Software Code : "},
        {"Label9", "CS48210"},
        {"Label3", "Version :"},
        {"Label10", "1.003"},
        {"Label8", "Document Code :"},
        {"Label12", "UM48210"},
        {"Label4", "Zentrop"},
    };
    for (const Expected& e : texts)
        EXPECT_EQ(about->findChild<QLabel*>(e.label)->text().toStdString(), e.text) << e.label;
    EXPECT_FALSE(about->findChild<QLabel*>("Image2")->pixmap().isNull());
}

TEST_F(Options_Fixture, TheAboutBoxNamesTheDataFolderInUse)
{
    Start();
    about->show();
    const QLabel* line = about->findChild<QLabel*>("LabelDataFolder");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->toolTip().toStdString(), "Data folder: " + state.Data_Dir.string());
    // A non-empty Data_Dir keeps the tooltip check from passing on the bare prefix alone.
    EXPECT_FALSE(state.Data_Dir.empty());
}

TEST_F(Options_Fixture, TheLogoAndTheNameOpenTheHomePage)
{
    Start();
    about->show();
    QTest::mouseClick(about->findChild<QLabel*>("Image2"), Qt::LeftButton);
    // Each click goes to the recording opener, so two clicks leave exactly two entries, both the
    // same home page.
    QTest::mouseClick(about->findChild<QLabel*>("Label4"), Qt::LeftButton);
    const std::string home = std::string(Maker_Web_Server) + "/HOME/default.asp?frompg=CS48210";
    EXPECT_EQ(urls.opened, (std::vector<std::string>{home, home}));
    // LbButton1 closes the box.
    about->findChild<QPushButton*>("LbButton1")->click();
    EXPECT_FALSE(about->isVisible());
}
