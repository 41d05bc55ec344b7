// The probe itself: asks each rule once and says what came back: the
// values, a Modbus exception, or why no (acceptable) answer came. The probe
// frames its requests and checks the answers itself (Probe_Frames.h). Every
// wait is bounded: the connection and each whole answer by the request
// time-out, the whole sweep by its time limit. Rules that name the same
// address and port share one connection (the slave ID is set per request)
// as long as it carries exactly one answer per request; a few connections
// run at once, each on a thread of its own. A slave that let a request time
// out is not asked again in the sweep. A sweep can be stopped from any
// thread: waits end at once, and the rules not yet asked say so. Only the
// addresses the rules name are ever contacted, and only reads are sent.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "probe/Probe_Frames.h"
#include "probe/Probe_Rules.h"

using Probe_Clock = std::chrono::steady_clock;

enum class Probe_Outcome {
    Ok,           // Values holds what the slave answered
    Exception,    // the slave answered with Exception_Code
    No_Answer,    // no connection, or no (valid) answer on it
    Not_Asked,    // the rule was never sent (Why says why)
};

// Slave_Silent: an earlier rule of the same address, port and slave ID got
// no answer within the time-out (Silent_Page and Silent_Row name it).
enum class Not_Asked_Why { Rule_Fault, Stopped, Time_Limit, Slave_Silent };

struct Probe_Result {
    Probe_Outcome Outcome = Probe_Outcome::Not_Asked;
    Not_Asked_Why Why = Not_Asked_Why::Stopped;
    std::vector<std::uint16_t> Values;   // registers, or bits as 0 / 1
    int Exception_Code = 0;
    bool In_Connect = false;   // No_Answer: the connection itself failed
    bool Timed_Out = false;    // No_Answer: the time-out passed
    bool Time_Limit = false;   // No_Answer: the sweep's time limit ended the wait
    Answer_Check Answer;       // No_Answer: what was wrong with the answer
    std::string Reason;        // No_Answer: the system's reason
    double Round_Trip_Ms = 0;  // Ok and Exception: request to answer
    Modbus_Page Silent_Page = Modbus_Page::Read;   // Not_Asked, Slave_Silent
    int Silent_Row = 0;
};

inline bool Probe_Failed(const Probe_Result& result)
{
    return result.Outcome == Probe_Outcome::Exception || result.Outcome == Probe_Outcome::No_Answer;
}

struct Probe_Options {
    int Timeout_Ms = Default_Probe_Timeout_Ms;   // connecting, and each whole answer
    int Sweep_Limit_Ms = 120000;                 // no rule is sent or awaited after this
    int Max_Connections = 4;                     // at once
};

// Stops a sweep from another thread: no further rule is sent, a connection
// being made is given up, and an answer being waited for is no longer
// awaited (its socket is shut down).
class Probe_Stop {
public:
    void Stop();
    bool Stopped() const { return stopped_.load(); }

    // The sockets a sweep waits on, shut down by Stop.
    void Watch(int socket);
    void Unwatch(int socket);

private:
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::set<int> sockets_;
};

// Called once per rule as its result is known: on the sweep's threads, one
// call at a time, in the order results arrive (not necessarily rule order).
using Probe_Listener = std::function<void(std::size_t rule_index, const Probe_Result& result)>;

// Asks every rule once and returns the results in rule order. Rules that
// carry a Fault are not sent. Returns when every rule has its result.
std::vector<Probe_Result> Run_Probe(const std::vector<Probe_Rule>& rules, const Probe_Options& options,
                                    Probe_Stop& stop, const Probe_Listener& listener = {});
