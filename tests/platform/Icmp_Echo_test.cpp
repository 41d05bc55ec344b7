// ICMP echo towards loopback only: 127.0.0.1 of this host, and 127.0.0.1 of a
// private network namespace that ignores echo requests (so that a raw socket
// sees only its own request there). Every way of sending is tried: raw
// socket, datagram socket (allowed inside the namespace), the ping program.
// Address texts are read as decimal octets without the resolver.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <unistd.h>

#include "platform/Icmp_Echo.h"
#include "update/Private_Network.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* Method_Name(Echo_Method method)
{
    switch (method) {
    case Echo_Method::Automatic:
        return "automatic";
    case Echo_Method::Raw_Socket:
        return "raw socket";
    case Echo_Method::Datagram_Socket:
        return "datagram socket";
    case Echo_Method::Ping_Program:
        return "ping program";
    }
    return "?";
}

// The result as one line, with the time the request took.
std::string Echo_Line(Echo_Method method, const std::string& host)
{
    Echo_Request request;
    request.host = host;
    request.method = method;
    int idle_calls = 0;
    request.idle = [&idle_calls] { ++idle_calls; };
    Clock::time_point start = Clock::now();
    Echo_Result result = Send_Echo_Request(request);
    long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    std::string line = "ping_res " + std::to_string(Ping_Res(result)) + " bytes "
                       + std::to_string(result.bytes_received) + " via " + Method_Name(result.method);
    // A time-out must have waited its 400 ms; how much longer it took says
    // more about the machine's load than about the wait. The caller gets
    // control between the 10 ms slices of the wait: some forty times on a
    // quiet machine, fewer on a loaded one, never none or once.
    if (result.status == Echo_Status::Time_Out)
        line += (ms >= 400 && ms < 5000 ? " after 400 ms" : " after " + std::to_string(ms) + " ms")
                + (idle_calls >= 5 ? " (idle)" : " (idle " + std::to_string(idle_calls) + ")");
    if (result.status == Echo_Status::Error)
        line += " error " + result.reason;
    return line;
}

bool Is_Root() { return ::geteuid() == 0; }

TEST(Icmp_Echo, Loopback_Answers_Through_The_Ping_Program_And_Whatever_The_Privileges)
{
    EXPECT_EQ(Echo_Line(Echo_Method::Ping_Program, "127.0.0.1"), "ping_res 1 bytes 1024 via ping program");
    EXPECT_EQ(Echo_Line(Echo_Method::Automatic, "127.0.0.1").substr(0, 24), "ping_res 1 bytes 1024 vi");
}

TEST(Icmp_Echo, Loopback_Answers_Through_A_Raw_Socket_And_Automatic_Picks_It_As_Root)
{
    if (!Is_Root())
        GTEST_SKIP() << "needs root: opens a raw ICMP socket";
    EXPECT_EQ(Echo_Line(Echo_Method::Raw_Socket, "127.0.0.1"), "ping_res 1 bytes 1024 via raw socket");
    EXPECT_EQ(Echo_Line(Echo_Method::Automatic, "127.000.000.001"), "ping_res 1 bytes 1024 via raw socket");
}

TEST(Icmp_Echo, Datagram_Socket_And_Fallbacks_In_A_Private_Network)
{
    if (std::string why = Private_Network_Refusal({{"ping_group_range", "0 0"}}); !why.empty())
        GTEST_SKIP() << why;
    // Unprivileged ICMP sockets allowed for group 0 only inside the namespace.
    Private_Network_Run run = Run_In_Private_Network({{"ping_group_range", "0 0"}}, [] {
        return Echo_Line(Echo_Method::Datagram_Socket, "127.0.0.1") + "\n"
               + Echo_Line(Echo_Method::Automatic, "127.0.0.1");
    });
    ASSERT_TRUE(run.made) << run.output;
    EXPECT_EQ(run.output, "ping_res 1 bytes 1024 via datagram socket\nping_res 1 bytes 1024 via raw socket");

    run = Run_In_Private_Network({{"ping_group_range", "1 0"}},
                                 [] { return Echo_Line(Echo_Method::Datagram_Socket, "127.0.0.1"); });
    ASSERT_TRUE(run.made) << run.output;
    EXPECT_EQ(run.output, "ping_res 0 bytes 0 via datagram socket error Permission denied");
}

TEST(Icmp_Echo, A_Host_That_Ignores_Echo_Requests_Times_Out_After_400_Ms)
{
    if (std::string why = Private_Network_Refusal({{"icmp_echo_ignore_all", "1"}, {"ping_group_range", "0 0"}});
        !why.empty())
        GTEST_SKIP() << why;
    Private_Network_Run run =
        Run_In_Private_Network({{"icmp_echo_ignore_all", "1"}, {"ping_group_range", "0 0"}}, [] {
            std::string lines;
            for (Echo_Method method :
                 {Echo_Method::Raw_Socket, Echo_Method::Datagram_Socket, Echo_Method::Ping_Program})
                lines += Echo_Line(method, "127.0.0.1") + "\n";
            return lines;
        });
    ASSERT_TRUE(run.made) << run.output;
    EXPECT_EQ(run.output,
              "ping_res 2 bytes 0 via raw socket after 400 ms (idle)\n"
              "ping_res 2 bytes 0 via datagram socket after 400 ms (idle)\n"
              "ping_res 2 bytes 0 via ping program after 400 ms (idle)\n");
}

TEST(Icmp_Echo, An_Address_That_Is_Not_One_Is_An_Error_Before_Anything_Is_Sent)
{
    // Nothing sent: no way of sending was picked and nothing was waited for.
    for (const char* host : {"192.168..50", "", "10.0.0", "10.0.0.256", "1.2.3.4.5"}) {
        Echo_Request request;
        request.host = host;
        int idle_calls = 0;
        request.idle = [&idle_calls] { ++idle_calls; };
        Echo_Result result = Send_Echo_Request(request);
        EXPECT_EQ(Ping_Res(result), 0) << host;
        EXPECT_FALSE(result.reason.empty()) << host;
        EXPECT_EQ(result.method, Echo_Method::Automatic) << host;
        EXPECT_EQ(idle_calls, 0) << host;
    }
}

TEST(Icmp_Echo, Dotted_Quads_Are_Decimal_Octets)
{
    using Octets = std::array<std::uint8_t, 4>;
    struct Case {
        const char* text;
        std::optional<Octets> octets;
    };
    const Case cases[] = {
        {"192.168.2.205", Octets{192, 168, 2, 205}},
        {"192.168.001.050", Octets{192, 168, 1, 50}},   // not octal: 50, not 40
        {"010.0.0.7", Octets{10, 0, 0, 7}},
        {" 10 . 0 . 0 . 7 ", Octets{10, 0, 0, 7}},
        {"0000000000255.0.0.0", Octets{255, 0, 0, 0}},
        {"0.0.0.0", Octets{0, 0, 0, 0}},
        {"10.0.0", std::nullopt},
        {"10.0.0.256", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"192.168..50", std::nullopt},
        {"-1.2.3.4", std::nullopt},
        {"+1.2.3.4", std::nullopt},
        {"0x10.0.0.1", std::nullopt},
        {"1 2.0.0.1", std::nullopt},
        {"99999999999.0.0.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse_Dotted_Quad(c.text), c.octets) << "'" << c.text << "'";
}

TEST(Icmp_Echo, Names_Go_To_The_Resolver)
{
    std::string reason;
    std::optional<std::uint32_t> address = Resolve_Echo_Host("localhost", reason);
    ASSERT_TRUE(address) << reason;
    EXPECT_EQ(*address, htonl(INADDR_LOOPBACK));
    address = Resolve_Echo_Host("192.168.001.050", reason);
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, htonl(0xC0A80132));
    EXPECT_FALSE(Resolve_Echo_Host("1.2.3", reason)) << "no short forms of an address";
    EXPECT_NE(reason.find("1.2.3"), std::string::npos);
}

} // namespace
