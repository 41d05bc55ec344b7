// Send_Ping's loop on a fake clock (how many requests, which outcome counts),
// then for real: 127.0.0.1 answers at once, and 127.0.0.1 of a private
// network namespace that ignores echo requests gives up after about 5 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <unistd.h>

#include "update/Device_Echo_Test.h"
#include "update/Private_Network.h"

namespace {

// Requests that answer from a script, each taking the time it says.
struct Scripted_Device {
    struct Answer {
        Echo_Status status;
        int bytes;
        int takes_ms;
    };
    std::deque<Answer> script;
    // Once the script runs out, each request times out after 400 ms. That is what lets the cases
    // that never answer count up to the 5000 ms limit.
    Answer otherwise{Echo_Status::Time_Out, 0, 400};
    // The clock starts above zero, so the counts below only come out right if Send_Ping measures
    // 5000 ms from its own first reading. Measured from zero instead, a device that never answers
    // would stop after ten requests, not thirteen.
    std::int64_t clock = 1000;
    std::vector<std::string> hosts;

    Ping_Test_Hooks Hooks()
    {
        Ping_Test_Hooks hooks;
        hooks.echo = [this](const std::string& host) {
            hosts.push_back(host);
            Answer answer = otherwise;
            if (!script.empty()) {
                answer = script.front();
                script.pop_front();
            }
            // Each request moves the fake clock on by its scripted time, so now_ms sees how long
            // the request took.
            clock += answer.takes_ms;
            return Echo_Result{answer.status, answer.bytes, answer.status == Echo_Status::Error ? "refused" : "",
                               Echo_Method::Raw_Socket};
        };
        hooks.now_ms = [this] { return clock; };
        return hooks;
    }
};

constexpr Echo_Status Reply = Echo_Status::Reply;
constexpr Echo_Status Time_Out = Echo_Status::Time_Out;
constexpr Echo_Status Error = Echo_Status::Error;

TEST(Send_Ping, Counts_Replies_Until_Two_Or_5000_Ms)
{
    struct Case {
        const char* name;
        std::deque<Scripted_Device::Answer> script;
        bool answered;
        int ping_res;
        int requests;
    };
    // Take "never answers": each time-out takes 400 ms, and after twelve of them 4800 ms have
    // passed. That is under 5000, so a thirteenth request is sent, and it ends the loop at 5200
    // ms. With a 1 ms reply first, twelve time-outs give 4801 ms, so a fourteenth request is sent.
    // A ping_res of 1 follows a reply, 2 a time-out and 0 an error.
    const Case cases[] = {
        {"answers at once", {{Reply, 1024, 1}, {Reply, 1024, 1}}, true, 1, 2},
        {"never answers: 400 ms a request while 5000 ms have not passed", {}, false, 2, 13},
        {"a reply between time-outs counts", {{Reply, 1024, 1}, {Time_Out, 0, 400}, {Reply, 1024, 1}}, true, 1, 3},
        {"a reply without data is a time-out", {{Reply, 0, 1}}, false, 2, 14},
        {"answers once, then times out: the last outcome decides", {{Reply, 1024, 1}}, false, 2, 14},
        {"the request that passes 5000 ms is the last", {{Time_Out, 0, 5000}}, false, 2, 2},
        {"one reply before the end is not enough", {{Reply, 1024, 1}, {Time_Out, 0, 5000}}, false, 2, 2},
        {"error first", {{Error, 0, 0}}, false, 0, 1},
        {"error after a time-out keeps the time-out", {{Time_Out, 0, 400}, {Error, 0, 0}}, false, 2, 2},
        {"error after a reply keeps the reply but fails", {{Reply, 1024, 1}, {Error, 0, 0}}, false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted_Device device;
        device.script = c.script;
        // The host is given with leading zeros; the hosts check below shows that it reaches the
        // echo hook unchanged.
        Ping_Test_Result result = Send_Ping("192.168.001.050", device.Hooks());
        EXPECT_EQ(result.answered, c.answered);
        EXPECT_EQ(result.ping_res, c.ping_res);
        EXPECT_EQ(result.requests, c.requests);
        EXPECT_EQ(device.hosts.front(), "192.168.001.050");
        // The reason is "refused" exactly when the script held an error, so the error's text is
        // carried into the result; otherwise the reason is empty.
        bool error = std::any_of(c.script.begin(), c.script.end(),
                                 [](const Scripted_Device::Answer& a) { return a.status == Error; });
        EXPECT_EQ(result.reason, error ? "refused" : "");
    }
}

TEST(Send_Ping, Tells_Each_Outcome)
{
    Scripted_Device device;
    device.script = {{Time_Out, 0, 400}, {Reply, 1024, 1}, {Reply, 1024, 1}};
    Ping_Test_Hooks hooks = device.Hooks();
    std::vector<Echo_Status> told;
    // The reply hook hears every outcome, time-outs included, in the order the requests were sent.
    hooks.reply = [&told](const Echo_Result& outcome) { told.push_back(outcome.status); };
    EXPECT_TRUE(Send_Ping("h", hooks).answered);
    EXPECT_EQ(told, (std::vector<Echo_Status>{Time_Out, Reply, Reply}));
}

TEST(Send_Ping, Loopback_Answers_With_Two_Replies)
{
    int idle_calls = 0;
    Ping_Test_Result result = Send_Ping("127.0.0.1", Default_Ping_Hooks([&idle_calls] { ++idle_calls; }));
    EXPECT_TRUE(result.answered) << result.reason;
    EXPECT_EQ(result.ping_res, 1);
    EXPECT_EQ(result.requests, 2);
}

TEST(Send_Ping, An_Address_That_Is_Not_One_Fails_With_Ping_Res_0)
{
    // The text is not an address, so the first request ends in an error: one request, ping_res 0
    // and a reason given.
    Ping_Test_Result result = Send_Ping("192.168..50", Default_Ping_Hooks({}));
    EXPECT_FALSE(result.answered);
    EXPECT_EQ(result.ping_res, 0);
    EXPECT_EQ(result.requests, 1);
    EXPECT_FALSE(result.reason.empty());
}

TEST(Send_Ping, A_Device_That_Does_Not_Answer_Is_Given_Up_After_About_5_Seconds)
{
    // Without root or the right to make a network namespace, the test is skipped with the
    // refusal's text rather than failed.
    if (std::string why = Private_Network_Refusal({{"icmp_echo_ignore_all", "1"}}); !why.empty())
        GTEST_SKIP() << why;
    // The piece runs in a child process and can hand back only text, so each check becomes one
    // phrase of the string compared below, and a mismatch shows every deviating value at once.
    Private_Network_Run run = Run_In_Private_Network({{"icmp_echo_ignore_all", "1"}}, [] {
        auto start = std::chrono::steady_clock::now();
        Ping_Test_Result result = Send_Ping("127.0.0.1", Default_Ping_Hooks({}));
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // At least the 5 s of the test, asking again and again: thirteen
        // requests of 400 ms each on a quiet machine (the scripted device
        // above holds that count), fewer when a loaded one stretches them.
        // The upper bounds say only that it gave up at all.
        bool at_least_5_s = ms.count() >= 5000 && ms.count() < 20000;
        bool asked_again = result.requests >= 2 && result.requests <= 13;
        return std::string(result.answered ? "answered" : "not answered") + " ping_res "
               + std::to_string(result.ping_res)
               + (asked_again ? " asked again" : " requests " + std::to_string(result.requests))
               + (at_least_5_s ? " for at least 5 s" : " for " + std::to_string(ms.count()) + " ms");
    });
    // When made is false, either the namespace could not be set up or the child ended abnormally;
    // the output says which.
    ASSERT_TRUE(run.made) << run.output;
    EXPECT_EQ(run.output, "not answered ping_res 2 asked again for at least 5 s");
}

} // namespace
