// The main window's periodic version check: the timer's two intervals, the
// link LL_Update after each answer, and where the link leads.
#include <QTest>
#include <QTimer>

#include "shell/Options_Test_Support.h"
#include "shell/Version_Test_Server.h"
#include "ui/Click_Label.h"

TEST_F(Options_Fixture, TheTimerRunsOnlyWhenBothFlagsAreSaved)
{
    // Runs all four combinations of the two saved flags, starting a fresh window for each.
    for (auto [internet, update] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        Write_Settings("English", internet, update);
        Start();
        // The timer runs only when both flags are set.
        EXPECT_EQ(window->Timer_Update->isActive(), internet && update) << internet << update;
        // The first interval is 60000 ms in every case, whether or not the timer is running.
        EXPECT_EQ(window->Timer_Update->interval(), 60000);
    }
}

TEST_F(Options_Fixture, EachTickAsksTheServerAndTheNextComesInTwoHours)
{
    Write_Settings("English", true, true);
    Start();
    auto* link = window->findChild<Click_Label*>("LL_Update");
    ASSERT_NE(link, nullptr);
    // In this table only the first answer counts as newer. The same version, a lower-case prefix,
    // an HTML error page and an empty answer all leave the link hidden.
    for (auto [answer, newer] : {std::pair{"VER. 1.004", true}, {"VER. 1.003", false}, {"ver. 0.000", false},
                                 {"<html><body>Server Error</body></html>", false}, {"", false}}) {
        SCOPED_TRACE(answer);
        Version_Test_Server server(Version_Test_Server::Answer(answer));
        window->Maker_Server = server.Base();
        // The tick handler is called directly instead of waiting for the timer.
        window->Timer_UpdateTimer();
        // Each tick sends exactly one request to the server.
        EXPECT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(!link->isHidden(), newer);
        EXPECT_TRUE(window->Timer_Update->isActive());
        // After any answer the timer keeps running, now at 7200000 ms, which is two hours.
        EXPECT_EQ(window->Timer_Update->interval(), 7200000);
        if (newer) {
            EXPECT_EQ(link->text(), "New Version Available. Click Here for more Details");
            // Clicking the link opens the download page, built on the server base the window was
            // given.
            QTest::mouseClick(link, Qt::LeftButton);
            EXPECT_EQ(urls.opened, std::vector<std::string>{server.Base() + "/Home/download/download.asp#GD48210"});
        }
    }
}

TEST_F(Options_Fixture, AServerThatNeverAnswersHidesTheLinkAndKeepsTheTimer)
{
    Write_Settings("English", true, true);
    Start();
    Version_Test_Server server("");
    window->Maker_Server = server.Base();
    // The answer timeout is cut to 200 ms so the test stays short. The elapsed-time check then
    // shows that the tick waited for the whole timeout.
    window->Version_Http.Answer_Timeout = std::chrono::milliseconds(200);
    auto start = std::chrono::steady_clock::now();
    window->Timer_UpdateTimer();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << "waited for the answer";
    // Confirms the request did reach the silent server.
    EXPECT_TRUE(server.Wait_For_Requests(1));
    EXPECT_TRUE(window->findChild<Click_Label*>("LL_Update")->isHidden());
    EXPECT_TRUE(window->Timer_Update->isActive());
    EXPECT_EQ(window->Timer_Update->interval(), 7200000);
}

TEST_F(Options_Fixture, TheMakersServerIsTheOneOfTheSiteConstant)
{
    Start();
    // Server_At_Start is the server the window had when built, before any test changed
    // Maker_Server.
    EXPECT_EQ(Server_At_Start, Maker_Web_Server);
}
