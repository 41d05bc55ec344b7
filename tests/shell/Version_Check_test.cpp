// The version check: reading version texts, judging the server's answers,
// and the whole check against a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include "shell/Version_Check.h"
#include "shell/Version_Test_Server.h"

TEST(Conv_Version, ReadsTheFourDigitsAroundThePoint)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"1.003", 1003},
        {"VER. 1.004", 1004},
        {"ver. 0.000", 0},
        {"VER.   2.100  ", 2100},     // the part after the first blank is trimmed
        {"VER. 1.0045", 1004},        // characters after the fifth do not count
        {"1x234", 1234},              // the second character is never looked at
        {"VER. 1.00", -1},            // shorter than five characters
        {"VER.", -1},
        {"", -1},
        {"VER. a.bcd", -1},
        {"VER. 1.0 4", -1},
        {"VER 1.004 beta", 1004},     // only the first blank splits: "1.004 beta"
        {"1\xC3\xA9"
         "234",
         1234},                       // a non-ASCII second character is one character
    };
    for (const Case& c : cases)
        EXPECT_EQ(Conv_Version(c.text), c.value) << '"' << c.text << '"';
}

TEST(Newer_Version_Offered, OnlyAHigherVersionThanTheOwnCounts)
{
    struct Case {
        const char* answer;
        bool newer;
    } cases[] = {
        {"VER. 1.004", true},
        {"  VER. 2.000\r\n", true},
        {"ver. 1.004", true},
        {"VER. 1.003", false},
        {"VER. 1.002", false},
        {"ver. 0.000", false},
        {"VER. 0.000", false},
        {"Ver. 0.000  ", false},
        {"", false},
        {" \r\n", false},
        {"<html><head><title>500 Internal Server Error</title></head></html>", false},
        {"VER. x.yyy", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Newer_Version_Offered(c.answer), c.newer) << '"' << c.answer << '"';
}

TEST(Check_Version, AsksTheQueryPageAndJudgesTheAnswer)
{
    struct Case {
        const char* what;
        std::string answer;
        bool newer;
    } cases[] = {
        {"lower case nothing newer", Version_Test_Server::Answer("ver. 0.000"), false},
        {"same version", Version_Test_Server::Answer("VER. 1.003"), false},
        {"newer version", Version_Test_Server::Answer("VER. 1.004"), true},
        {"newer version on an error page", Version_Test_Server::Answer("VER. 1.004", "404 Not Found"), false},
        {"HTML page", Version_Test_Server::Answer("<!DOCTYPE html>\n<html lang=\"en\"><body>Sorry</body></html>"), false},
        {"empty body", Version_Test_Server::Answer(""), false},
        {"body over the limit", Version_Test_Server::Answer("VER. 1.004" + std::string(70000, ' ')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Version_Test_Server server(c.answer);
        EXPECT_EQ(Check_Version(Http_Client{}, server.Base()), c.newer);
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].rfind("GET /home/download/GetversionSW.asp?nomesw=CS48210 HTTP/1.0\r\n", 0),
                  0u);
    }
}

// The check asked and waited for the answer: one that failed at once would
// be quicker than the limit and leave the server without a request.
TEST(Check_Version, AServerThatNeverAnswersMeansNoNewerVersion)
{
    Version_Test_Server server("");
    Http_Client client;
    client.Answer_Timeout = std::chrono::milliseconds(200);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Check_Version(client, server.Base()));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_TRUE(server.Wait_For_Requests(1));
}

TEST(Check_Version, TheDownloadPageCarriesTheModelsAnchor)
{
    EXPECT_EQ(Download_Page_Url("http://127.0.0.1:8080"), "http://127.0.0.1:8080/Home/download/download.asp#GD48210");
    EXPECT_EQ(Version_Query_Url("http://127.0.0.1:8080"),
              "http://127.0.0.1:8080/home/download/GetversionSW.asp?nomesw=CS48210");
}
