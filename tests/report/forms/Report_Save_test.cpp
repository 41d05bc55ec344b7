// "Report…" of the main window: its place beside Step 6, and saving the
// active configuration's report as the chosen file (PDF or HTML by its
// ending, PDF when it has none), opened afterwards; a cancelled choice
// writes nothing and a failed write is reported.
#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/Url_Opener.h"
#include "report/forms/Report_Save.h"
#include "shell/forms/Main_Window.h"
#include "state/Shell_State.h"
#include "support/Recording_Message_Box.h"
#include "support/Temp_Folder.h"

namespace {

// Keeps every URL handed to Open_Url in opened instead of opening it, so a test can count the
// opens and compare their exact text.
struct Recording_Url_Opener : Url_Opener {
    void Open_Url(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Each test gets a fresh temporary folder holding configuration Plant_B, made active by setting
// its name and folder directly on the state.
struct Report_Save_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Recording_Message_Box boxes;
    Recording_Url_Opener urls;

    Report_Save_Fixture()
    {
        Load_Default_Texts(state.Lang_Text);
        // One enabled variable gives the HTML report a name, Tank_Level, that the save test looks
        // for in the written file.
        folder.Write("Plant_B/IEC61850_Variables.xml",
                     "<IEC61850_Variables><row Enable=\"Y\" Name=\"Tank_Level\" Type=\"Int\" Length=\"2\" "
                     "ReadOnly=\"N\" Position=\"0\" StartBit=\"0\" Conversion=\"None\" "
                     "MultiplicationFactor=\"None\"/></IEC61850_Variables>");
        state.Configuration.Name = "Plant_B";
        state.Configuration.Dir = folder / "Plant_B";
    }
    void Save(const std::string& chosen)
    {
        // The lambda takes the place of the file chooser and answers with chosen exactly as given.
        Save_Report(state, boxes, urls, [&] { return QString::fromStdString(chosen); });
    }
};

TEST_F(Report_Save_Fixture, ButtonStandsBesideStepSix)
{
    Main_Window window(state, boxes, urls, folder.Path());
    auto* report = window.findChild<QPushButton*>("Btn_Report");
    auto* step_6 = window.findChild<QPushButton*>("Btn_CreateBin");
    ASSERT_TRUE(report && step_6);
    // Both buttons share row y 332 and the size 170 by 36; Step 6 ends at 80 + 170 = 250, so
    // Report at 258 leaves an 8 pixel gap.
    EXPECT_EQ(report->geometry(), QRect(258, 332, 170, 36));
    EXPECT_EQ(step_6->geometry(), QRect(80, 332, 170, 36));
    EXPECT_EQ(report->text(), "Report…");
}

TEST_F(Report_Save_Fixture, WritesTheChosenFormAndOpensIt)
{
    struct Case {
        std::string chosen, written, starts_with;
    };
    // The ending picks the form: .html writes HTML, while .pdf and no ending write PDF, so for
    // report the file on disk becomes report.pdf.
    const Case cases[] = {
        {"report.html", "report.html", "<!DOCTYPE html>"},
        {"report.pdf", "report.pdf", "%PDF-"},
        {"report", "report.pdf", "%PDF-"},
    };
    for (const Case& c : cases) {
        urls.opened.clear();
        Save((folder / c.chosen).string());
        const std::string bytes = Temp_Folder::Read(folder / c.written);
        EXPECT_EQ(bytes.rfind(c.starts_with, 0), 0u) << c.chosen;
        // Only the HTML file is searched for the variable; for a PDF the expression gives 0, which
        // is never npos, so that check always passes.
        EXPECT_NE(c.written == "report.html" ? bytes.find("Tank_Level") : 0, std::string::npos) << c.chosen;
        ASSERT_EQ(urls.opened.size(), 1u) << c.chosen;
        EXPECT_EQ(urls.opened[0], "file://" + (folder / c.written).string());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The answers of the session's last rule test go into the report of the
// configuration they were asked for, and into no other.
TEST_F(Report_Save_Fixture, ProbeAnswersOfThisConfigurationOnly)
{
    const std::string answer = "read 1 127.0.0.1:1502 id 1 HR 0+2: OK 0.4 ms";
    for (const auto& [asked_for, shown] : {std::pair{std::string("Plant_B"), true}, {std::string("Plant_C"), false}}) {
        // Last_Probe pairs the folder the rules were asked for with their lines; only Plant_B
        // matches the active configuration's folder, so only it puts answers and heading into
        // probed.html.
        state.Last_Probe = {folder / asked_for, {answer, "Rules: 1, OK: 1, failed: 0, not asked: 0"}};
        Save((folder / "probed.html").string());
        const std::string html = Temp_Folder::Read(folder / "probed.html");
        EXPECT_EQ(html.find("<li>" + answer + "</li>") != std::string::npos, shown) << asked_for;
        EXPECT_EQ(html.find("<h1>Probe results</h1>") != std::string::npos, shown) << asked_for;
    }
}

TEST_F(Report_Save_Fixture, CancelWritesNothingAndFailureIsReported)
{
    Save("");
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(boxes.shown.empty());
    // A file inside a folder that does not exist cannot be written: nothing is opened and exactly
    // one error box appears, starting with the fixed prefix.
    Save((folder / "no such folder" / "r.html").string());
    EXPECT_TRUE(urls.opened.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "error");
    EXPECT_EQ(boxes.shown[0].text.rfind("The report could not be written: ", 0), 0u) << boxes.shown[0].text;
}

} // namespace
