// The live monitor: polls each rule at its own poll time, read-only and
// bounded exactly as the probe is (Probe_Link frames the four reads and
// checks every answer; the same request time-out and the same number of
// connections asking at once), and keeps per rule its last result, its
// round-trip time and counts of answers, time-outs and exceptions, and per
// IEC 61850 variable its current value, decoded by the probe's decoding.
//
// Rules of one address and port share a connection, as in the probe; the
// slaves are shared among at most Max_Connections worker threads, each of
// which asks one request at a time. A connection that fails is tried again
// after one time-out, not at every rule's poll. Stop() ends every wait at
// once (sockets shut down, sleeping workers woken) and returns when no
// socket is left open, so nothing more reaches any slave after it.
//
// Listeners, the snapshot, the trend samples and the decoded log are served
// under one lock; a listener runs on a worker thread and must be short.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "monitor/Monitor_Rules.h"
#include "probe/Modbus_Probe.h"
#include "probe/Probe_Values.h"

using Wall_Clock = std::chrono::system_clock;

struct Monitor_Options {
    int Timeout_Ms = Default_Probe_Timeout_Ms;
    int Max_Connections = Probe_Options{}.Max_Connections;
    // No request is sent or awaited after this (the end of a timed run).
    Probe_Clock::time_point End = Probe_Clock::now() + std::chrono::hours(24 * 365);
};

struct Rule_Status {
    Probe_Result Last;
    bool Polled = false;
    Wall_Clock::time_point Last_Time;
    std::uint64_t Polls = 0, Answers = 0, Exceptions = 0, Timeouts = 0, Failures = 0;
};

struct Variable_Status {
    Variable_Value Value;   // its last value (Value empty: none yet, or only partly filled)
    Wall_Clock::time_point Time;
    std::size_t Rule = 0;   // the rule whose answer it came from
};

// One poll, as a listener sees it: the rule, when its answer came, the
// result, and the values of the rule's variables (in the rule's order).
struct Monitor_Poll {
    std::size_t Rule = 0;
    Wall_Clock::time_point Time;
    const Probe_Result& Result;
    const std::vector<Variable_Value>& Values;
};
using Monitor_Listener = std::function<void(const Monitor_Poll&)>;

struct Trend_Sample {
    std::size_t Variable = 0;
    Wall_Clock::time_point Time;
    double Value = 0;
};

// One exchange of the logged rule: the request as sent and what came back.
struct Log_Entry {
    std::size_t Rule = 0;
    Wall_Clock::time_point Time;
    Read_Request Request;
    Probe_Result Result;
};

// The number a value shows (its text read back), or none.
std::optional<double> Numeric_Value(const Variable_Value& value);

class Live_Monitor {
public:
    Live_Monitor(std::vector<Monitor_Rule> rules, std::vector<TIEC61850_Var> variables, Monitor_Options options,
                 Monitor_Listener listener = {});
    ~Live_Monitor();
    Live_Monitor(const Live_Monitor&) = delete;
    Live_Monitor& operator=(const Live_Monitor&) = delete;

    void Start();
    // Ends all traffic: returns when every worker has ended and closed its
    // sockets.
    void Stop();
    // Until Stop, or until every worker ended at the options' End.
    bool Running() const;
    // Waits until the options' End (or Stop) and the workers have ended.
    void Wait();

    const std::vector<Monitor_Rule>& Rules() const { return rules_; }
    const std::vector<TIEC61850_Var>& Variables() const { return variables_; }

    std::vector<Rule_Status> Rule_States() const;
    std::vector<Variable_Status> Variable_States() const;

    // The variables whose numeric values are kept as trend samples.
    void Trend(const std::set<std::size_t>& variables);
    std::vector<Trend_Sample> Take_Samples();

    // The rule whose exchanges are logged (none: no log); the log keeps at
    // most Log_Capacity entries until they are taken.
    static constexpr std::size_t Log_Capacity = 2000;
    void Log_Rule(std::optional<std::size_t> rule);
    std::vector<Log_Entry> Take_Log();

private:
    void Work(const std::vector<std::vector<std::size_t>>& groups);
    void Publish(std::size_t rule, const Probe_Result& result);
    bool Sleep_Until(Probe_Clock::time_point when);

    std::vector<Monitor_Rule> rules_;
    std::vector<TIEC61850_Var> variables_;
    std::vector<std::vector<TIEC61850_Var>> rule_variables_;   // per rule, its variables
    Monitor_Options options_;
    Monitor_Listener listener_;

    Probe_Stop stop_;
    std::mutex sleep_mutex_;
    std::condition_variable wake_;
    std::vector<std::thread> workers_;
    std::atomic<int> working_{0};

    mutable std::mutex state_mutex_;
    std::vector<Rule_Status> rule_states_;
    std::vector<Variable_Status> variable_states_;
    std::set<std::size_t> trended_;
    std::vector<Trend_Sample> samples_;
    std::optional<std::size_t> logged_;
    std::deque<Log_Entry> log_;
};
