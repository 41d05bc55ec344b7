// The update dialog's test that the device answers: echo requests to the
// typed address until two replies came or 5000 ms passed. The requests and
// the clock come in as hooks, so that the dialog keeps its window working
// while a request waits and a test can run the loop on a fake clock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Icmp_Echo.h"

struct Ping_Test_Hooks {
    std::function<Echo_Result(const std::string& host)> echo;   // one request, up to 400 ms
    std::function<std::int64_t()> now_ms;                       // millisecond tick count
    std::function<void(const Echo_Result&)> reply;              // told each outcome (may be empty)
};

// The real requests (1024 bytes, 400 ms, sequence 0) and clock; `idle` runs
// about every 10 ms while a request waits for its reply.
Ping_Test_Hooks Default_Ping_Hooks(std::function<void()> idle, Echo_Method method = Echo_Method::Automatic);

struct Ping_Test_Result {
    bool answered = false;   // Send_Ping's result
    int ping_res = 0;        // outcome of the last request: 1 reply, 2 time-out, 0 error or none
    int requests = 0;
    std::string reason;      // the error that ended the test, if one did
};

inline constexpr int Ping_Test_Ms = 5000;
inline constexpr int Ping_Replies_Wanted = 2;

Ping_Test_Result Send_Ping(const std::string& host, const Ping_Test_Hooks& hooks);
