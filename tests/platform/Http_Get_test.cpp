// The HTTP GET against a server of the test's own on 127.0.0.1: what the
// request looks like on the wire, which answers count as success, and the
// limits that keep a stalling or flooding server from holding the tool.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/Http_Get.h"
#include "shell/Version_Test_Server.h"

namespace {

std::string Header_Line(const std::string& request, const std::string& name)
{
    std::size_t start = request.find("\r\n" + name + ":");
    if (start == std::string::npos)
        return {};
    start += 2;
    return request.substr(start, request.find("\r\n", start) - start);
}

} // namespace

TEST(Http_Get, SendsAPlainHttp10RequestWithTheToolsHeaders)
{
    Version_Test_Server server(Version_Test_Server::Answer("VER. 1.004"));
    Http_Client client;
    Http_Response response = client.Get(server.Base() + "/home/download/GetversionSW.asp?nomesw=CS48210");

    ASSERT_TRUE(response.ok) << response.reason;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "VER. 1.004");
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.substr(0, request.find("\r\n")),
              "GET /home/download/GetversionSW.asp?nomesw=CS48210 HTTP/1.0");
    EXPECT_EQ(Header_Line(request, "Accept"),
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(Header_Line(request, "User-Agent"), "User-Agent: Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(Header_Line(request, "Cookie"), "");
}

TEST(Http_Get, TheLimitsAreFiveSecondsToConnectTenForTheAnswerAnd64KiB)
{
    Http_Client client;
    EXPECT_EQ(client.Connect_Timeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(client.Answer_Timeout, std::chrono::milliseconds(10000));
    EXPECT_EQ(client.Max_Body, 65536u);
}

TEST(Http_Get, OnlyACompleteSuccessfulAnswerWithinTheLimitGivesABody)
{
    const std::string full(65536, 'x');
    const std::string over(65537, 'x');
    struct Case {
        const char* what;
        std::string answer;
        bool ok;
    } cases[] = {
        {"plain answer", Version_Test_Server::Answer("VER. 0.000"), true},
        {"answer ended by closing", Version_Test_Server::Answer_Without_Length("VER. 1.003"), true},
        {"empty body", Version_Test_Server::Answer(""), true},
        {"body of exactly 64 KiB", Version_Test_Server::Answer(full), true},
        {"body over 64 KiB, length given", Version_Test_Server::Answer(over), false},
        {"body over 64 KiB, no length", Version_Test_Server::Answer_Without_Length(over), false},
        {"not found page", Version_Test_Server::Answer("<html><body>Not Found</body></html>", "404 Not Found"), false},
        {"server error", Version_Test_Server::Answer("VER. 9.999", "500 Internal Server Error"), false},
        {"redirect", "HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n", false},
        {"body cut short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nVER. 1.004", false},
        {"no HTTP at all", "VER. 1.004\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Version_Test_Server server(c.answer);
        Http_Response response = Http_Client{}.Get(server.Base() + "/q");
        EXPECT_EQ(response.ok, c.ok) << response.reason;
        if (!c.ok) {
            EXPECT_TRUE(response.body.empty());
            EXPECT_FALSE(response.reason.empty());
        }
    }
}

// The request reached the server and the answer was waited for: a client
// that failed at once would be quicker than the limit and leave the server
// without a request.
TEST(Http_Get, AServerThatNeverAnswersIsGivenUpAfterTheAnswerTimeout)
{
    Version_Test_Server server("");
    Http_Client client;
    client.Answer_Timeout = std::chrono::milliseconds(300);
    auto start = std::chrono::steady_clock::now();
    Http_Response response = client.Get(server.Base() + "/q");
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(server.Wait_For_Requests(1));
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::seconds(8)) << "well before the default 10 s";
}

// A listener whose queue is full takes no more connections: the connection
// attempt hangs, and the connect limit ends it long before the answer limit.
TEST(Http_Get, AConnectionThatCannotBeOpenedIsGivenUpAfterTheConnectTimeout)
{
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    Http_Client client;
    client.Connect_Timeout = std::chrono::milliseconds(300);
    client.Answer_Timeout = std::chrono::milliseconds(8000);
    auto start = std::chrono::steady_clock::now();
    Http_Response response = client.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/q");
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(response.ok);
    EXPECT_LT(took, std::chrono::seconds(3)) << response.reason;
    for (int filler : fillers)
        ::close(filler);
    ::close(listener);
}

// A port held by a socket that is bound but does not listen: nobody answers
// there, and no other test can take it while the socket is kept.
TEST(Http_Get, NoServerAndOtherSchemesAreFailures)
{
    int held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string no_server = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/q";
    Http_Response response = Http_Client{}.Get(no_server);
    ::close(held);
    EXPECT_FALSE(response.ok);
    EXPECT_FALSE(response.reason.empty());
    EXPECT_FALSE(Http_Client{}.Get("file:///etc/hostname").ok);
    EXPECT_FALSE(Http_Client{}.Get("").ok);
}
