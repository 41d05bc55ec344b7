// The monitor's workers: each polls the rules of its slaves in the order
// they come due, over one probe link per slave address and port.
#include "monitor/Live_Monitor.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <queue>
#include <string>
#include <utility>

#include "probe/Probe_Link.h"

namespace {

// Trend samples nobody takes are dropped beyond this many.
constexpr std::size_t Sample_Capacity = 200000;

// A rule's next poll time. operator> lets std::greater make the priority queue a min-heap, so the
// earliest time is on top. Equal times come out in no set order.
struct Due {
    Probe_Clock::time_point At;
    std::size_t Rule;
    bool operator>(const Due& other) const { return At > other.At; }
};

// A probe that was not asked, or was cut off by the run's time limit, leaves no trace: no counts,
// values, log entry or listener call.
bool Counts(const Probe_Result& result)
{
    return result.Outcome != Probe_Outcome::Not_Asked && !result.Time_Limit;
}

}   // namespace

// The whole text must be one number. '12.5' gives 12.5, while '12.5 V', ' 12' or '+12' give none,
// since std::from_chars accepts no leading blank, no plus sign and no trailing text.
std::optional<double> Numeric_Value(const Variable_Value& value)
{
    if (value.Value.empty())
        return std::nullopt;
    double number = 0;
    const char* end = value.Value.data() + value.Value.size();
    auto [ptr, error] = std::from_chars(value.Value.data(), end, number);
    if (error != std::errc{} || ptr != end)
        return std::nullopt;
    return number;
}

Live_Monitor::Live_Monitor(std::vector<Monitor_Rule> rules, std::vector<TIEC61850_Var> variables,
                           Monitor_Options options, Monitor_Listener listener)
    : rules_(std::move(rules)), variables_(std::move(variables)), options_(options), listener_(std::move(listener)),
      rule_states_(rules_.size()), variable_states_(variables_.size())
{
    // Names are set now, so a snapshot taken before any poll still shows every variable.
    for (std::size_t i = 0; i < variables_.size(); ++i)
        variable_states_[i].Value.Name = variables_[i].Name;
    for (const Monitor_Rule& rule : rules_) {
        std::vector<TIEC61850_Var> on_rule;
        // at() throws std::out_of_range when a rule names a variable index past the list, so a bad
        // rule makes construction fail.
        for (std::size_t v : rule.Variables)
            on_rule.push_back(variables_.at(v));
        rule_variables_.push_back(std::move(on_rule));
    }
}

Live_Monitor::~Live_Monitor()
{
    Stop();
}

// Slaves by address and port, dealt to the workers in turn.
void Live_Monitor::Start()
{
    std::map<std::pair<std::string, int>, std::size_t> group_of;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const Probe_Rule& rule = rules_[i].Rule;
        // Rules that carry a fault, or ask anything other than a read, are never polled.
        if (!rule.Fault.empty() || !Is_Read_Function(rule.Function))
            continue;
        // Groups keep the order in which their address and port first appear.
        auto [place, added] = group_of.try_emplace({rule.Ip, rule.Port}, groups.size());
        if (added)
            groups.emplace_back();
        groups[place->second].push_back(i);
    }
    // Five groups with Max_Connections 2 give two workers: the first gets groups 0, 2 and 4, the
    // second 1 and 3. With no groups there is no worker, and Running is false at once.
    const std::size_t count = std::min<std::size_t>(groups.size(), std::max(1, options_.Max_Connections));
    std::vector<std::vector<std::vector<std::size_t>>> dealt(count);
    for (std::size_t g = 0; g < groups.size(); ++g)
        dealt[g % count].push_back(std::move(groups[g]));
    // Set before any thread starts, so Running is already true when Start returns.
    working_ = static_cast<int>(count);
    for (auto& share : dealt)
        workers_.emplace_back([this, share = std::move(share)] { Work(share); });
}

void Live_Monitor::Stop()
{
    stop_.Stop();
    {
        // Taking and dropping the lock after the stop flag is set means a worker that has checked
        // the predicate is already waiting when notified, so its wake-up is not lost.
        std::lock_guard lock(sleep_mutex_);
    }
    wake_.notify_all();
    Wait();
}

void Live_Monitor::Wait()
{
    for (std::thread& worker : workers_)
        if (worker.joinable())
            worker.join();
}

bool Live_Monitor::Running() const
{
    return working_.load() > 0;
}

// False when the monitor stopped or its end came first.
bool Live_Monitor::Sleep_Until(Probe_Clock::time_point when)
{
    // When End falls before 'when', the wait is cut at End and false is returned, which ends the
    // worker's loop.
    const bool ends_first = options_.End < when;
    if (!ends_first && Probe_Clock::now() >= when)
        return !stop_.Stopped();   // already due: no wait, and no lock taken
    std::unique_lock lock(sleep_mutex_);
    wake_.wait_until(lock, ends_first ? options_.End : when, [this] { return stop_.Stopped(); });
    return !stop_.Stopped() && !ends_first;
}

void Live_Monitor::Work(const std::vector<std::vector<std::size_t>>& groups)
{
    std::vector<std::unique_ptr<Probe_Link>> links;
    // A slave that refused a connection is not tried again for one
    // time-out; its rules that come due meanwhile get the same failure.
    std::vector<Probe_Clock::time_point> retry_at(groups.size());
    std::vector<Probe_Result> refusal(groups.size());
    std::vector<std::size_t> group_of(rules_.size());
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due;
    const Probe_Clock::time_point start = Probe_Clock::now();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // One link per group, each given the shared stop flag and End, so its own waits end with
        // the monitor's.
        links.push_back(std::make_unique<Probe_Link>(stop_, options_.Timeout_Ms, options_.End));
        for (std::size_t rule : groups[g]) {
            group_of[rule] = g;
            // Every rule is first due at the moment this worker starts.
            due.push({start, rule});
        }
    }
    while (!due.empty() && Sleep_Until(due.top().At)) {
        const Due next = due.top();
        due.pop();
        const std::size_t g = group_of[next.Rule];
        const Probe_Rule& rule = rules_[next.Rule].Rule;
        Probe_Link& link = *links[g];
        const std::chrono::milliseconds period(rules_[next.Rule].Poll_Ms);
        // Input waiting before a request is sent cannot be that request's answer, so the link is
        // closed and the branches below open a fresh one.
        if (link.Is_Open() && link.Has_Stray_Input())
            link.Close();
        Probe_Result result;
        // Within the retry wait, the stored refusal is reported again as this poll's result.
        if (!link.Is_Open() && Probe_Clock::now() < retry_at[g]) {
            result = refusal[g];
        } else if (link.Is_Open() || link.Open(rule.Ip, rule.Port, result)) {
            result = link.Ask(rule);
        } else {
            // Open has filled result with its failure. That failure is kept for this slave's rules
            // that come due before retry_at.
            retry_at[g] = Probe_Clock::now() + std::chrono::milliseconds(options_.Timeout_Ms);
            refusal[g] = result;
        }
        if (Counts(result))
            Publish(next.Rule, result);
        // The rule keeps its cadence, but its next poll never lies in the past. Due at 0 with a
        // 1000 ms period and answered at 1500 ms, it is next due at 1500, not 1000, so no backlog
        // builds up.
        due.push({std::max(next.At + period, Probe_Clock::now()), next.Rule});
    }
    links.clear();   // every socket closed before the worker counts as ended
    --working_;
}

// Variables are decoded before the lock is taken, so the lock covers only the bookkeeping.
void Live_Monitor::Publish(std::size_t index, const Probe_Result& result)
{
    const Wall_Clock::time_point now = Wall_Clock::now();
    const Monitor_Rule& rule = rules_[index];
    std::vector<Variable_Value> values;
    if (result.Outcome == Probe_Outcome::Ok)
        values = Variables_On(rule_variables_[index], Data_Array_Bytes(rule.Rule, result.Values));
    std::lock_guard lock(state_mutex_);
    Rule_Status& status = rule_states_[index];
    status.Last = result;
    status.Polled = true;
    status.Last_Time = now;
    ++status.Polls;
    // Besides Polls, each poll raises exactly one of Answers, Exceptions, Timeouts or Failures.
    if (result.Outcome == Probe_Outcome::Ok)
        ++status.Answers;
    else if (result.Outcome == Probe_Outcome::Exception)
        ++status.Exceptions;
    else if (result.Timed_Out)
        ++status.Timeouts;
    else
        ++status.Failures;
    // Variables_On gives the variables on the bytes in list order: those
    // of the rule, since every one of them lies on an answer's bytes.
    for (std::size_t i = 0; i < values.size() && i < rule.Variables.size(); ++i) {
        const std::size_t v = rule.Variables[i];
        if (values[i].Value.empty())
            continue;   // only partly on this answer: its value stays
        variable_states_[v] = {values[i], now, index};
        // Samples beyond Sample_Capacity are dropped until Take_Samples empties the list.
        if (trended_.count(v) && samples_.size() < Sample_Capacity)
            if (std::optional<double> number = Numeric_Value(values[i]))
                samples_.push_back({v, now, *number});
    }
    // The log keeps the newest Log_Capacity exchanges and drops the oldest first.
    if (logged_ == index) {
        if (log_.size() == Log_Capacity)
            log_.pop_front();
        log_.push_back({index, now, Request_Of(rule.Rule, 0), result});
    }
    // The listener runs with state_mutex_ held. It must not call Rule_States, Take_Log or any
    // other locking member, which would lock the same std::mutex again.
    if (listener_)
        listener_(Monitor_Poll{index, now, result, values});
}

// A copy, so callers read it without holding the lock.
std::vector<Rule_Status> Live_Monitor::Rule_States() const
{
    std::lock_guard lock(state_mutex_);
    return rule_states_;
}

std::vector<Variable_Status> Live_Monitor::Variable_States() const
{
    std::lock_guard lock(state_mutex_);
    return variable_states_;
}

// Replaces the set; samples already collected stay until they are taken.
void Live_Monitor::Trend(const std::set<std::size_t>& variables)
{
    std::lock_guard lock(state_mutex_);
    trended_ = variables;
}

std::vector<Trend_Sample> Live_Monitor::Take_Samples()
{
    std::lock_guard lock(state_mutex_);
    return std::exchange(samples_, {});
}

// The log is emptied, so the previous rule's entries never mix with the new rule's.
void Live_Monitor::Log_Rule(std::optional<std::size_t> rule)
{
    std::lock_guard lock(state_mutex_);
    logged_ = rule;
    log_.clear();
}

// Copies, then clears, so each exchange is handed out only once.
std::vector<Log_Entry> Live_Monitor::Take_Log()
{
    std::lock_guard lock(state_mutex_);
    std::vector<Log_Entry> taken(log_.begin(), log_.end());
    log_.clear();
    return taken;
}
