// Send_Ping's loop: each pass sends one request and counts a reply when its
// outcome is one. A request returns only with an outcome (reply, time-out)
// or an error, having waited for the reply in 10 ms slices that let the
// window work, so no further wait for the outcome is needed after it. The
// outcome is not reset between requests: the result is that of the last
// request. An error ends the test at once and keeps the outcome before it.
#include "update/Device_Echo_Test.h"

#include <chrono>

Ping_Test_Hooks Default_Ping_Hooks(std::function<void()> idle, Echo_Method method)
{
    Ping_Test_Hooks hooks;
    hooks.echo = [idle, method](const std::string& host) {
        Echo_Request request;
        request.host = host;
        request.method = method;
        request.idle = idle;
        return Send_Echo_Request(request);
    };
    hooks.now_ms = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    return hooks;
}

Ping_Test_Result Send_Ping(const std::string& host, const Ping_Test_Hooks& hooks)
{
    Ping_Test_Result result;
    const std::int64_t start = hooks.now_ms();
    int replies = 0;
    do {
        Echo_Result outcome = hooks.echo(host);
        ++result.requests;
        if (hooks.reply)
            hooks.reply(outcome);
        if (outcome.status == Echo_Status::Error) {
            result.reason = outcome.reason;
            result.answered = false;
            return result;
        }
        result.ping_res = Ping_Res(outcome);
        if (result.ping_res == 1 && ++replies >= Ping_Replies_Wanted)
            break;
    } while (hooks.now_ms() - start <= Ping_Test_Ms);
    result.answered = result.ping_res == 1;
    return result;
}
