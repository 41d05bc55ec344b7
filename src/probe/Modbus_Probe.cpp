// A sweep: the rules grouped by slave address and port, each group asked in
// rule order over one link, a few groups at once on worker threads.
#include "probe/Modbus_Probe.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <utility>

#include "probe/Probe_Link.h"

void Probe_Stop::Stop()
{
    stopped_.store(true);
    std::lock_guard lock(mutex_);
    for (int socket : sockets_)
        shutdown(socket, SHUT_RDWR);
}

void Probe_Stop::Watch(int socket)
{
    std::lock_guard lock(mutex_);
    sockets_.insert(socket);
    if (stopped_.load())
        shutdown(socket, SHUT_RDWR);
}

void Probe_Stop::Unwatch(int socket)
{
    std::lock_guard lock(mutex_);
    sockets_.erase(socket);
}

namespace {

Probe_Result Not_Asked(Not_Asked_Why why)
{
    Probe_Result result;
    result.Outcome = Probe_Outcome::Not_Asked;
    result.Why = why;
    return result;
}

class Sweep {
public:
    Sweep(const std::vector<Probe_Rule>& rules, const Probe_Options& options, Probe_Stop& stop,
          const Probe_Listener& listener)
        : rules_(rules), options_(options), stop_(stop), listener_(listener), results_(rules.size()),
          deadline_(Probe_Clock::now() + std::chrono::milliseconds(options.Sweep_Limit_Ms))
    {
    }

    std::vector<Probe_Result> Run();

private:
    void Publish(std::size_t index, const Probe_Result& result);
    void Ask_Group(const std::vector<std::size_t>& group);
    void Work();

    const std::vector<Probe_Rule>& rules_;
    const Probe_Options& options_;
    Probe_Stop& stop_;
    const Probe_Listener& listener_;
    std::vector<Probe_Result> results_;
    Probe_Clock::time_point deadline_;
    std::vector<std::vector<std::size_t>> groups_;
    std::atomic<std::size_t> next_group_{0};
    std::mutex publish_mutex_;
};

void Sweep::Publish(std::size_t index, const Probe_Result& result)
{
    std::lock_guard lock(publish_mutex_);
    results_[index] = result;
    if (listener_)
        listener_(index, result);
}

Probe_Result Not_Asked_After_Silence(const Probe_Rule& silent)
{
    Probe_Result result = Not_Asked(Not_Asked_Why::Slave_Silent);
    result.Silent_Page = silent.Page;
    result.Silent_Row = silent.Row;
    return result;
}

// One group in rule order over one link. A connection that cannot be made
// is not tried again for the group: its rules all get that failure, so a
// dead slave costs one time-out, not one per rule. Likewise a slave ID that
// let a request time out is not asked again.
void Sweep::Ask_Group(const std::vector<std::size_t>& group)
{
    Probe_Link link(stop_, options_.Timeout_Ms, deadline_);
    std::optional<Probe_Result> connect_failure;
    std::map<int, std::size_t> silent_rule;   // slave ID -> its rule that got no answer
    for (std::size_t index : group) {
        const Probe_Rule& rule = rules_[index];
        if (stop_.Stopped()) {
            Publish(index, Not_Asked(Not_Asked_Why::Stopped));
        } else if (Probe_Clock::now() >= deadline_) {
            Publish(index, Not_Asked(Not_Asked_Why::Time_Limit));
        } else if (connect_failure) {
            Publish(index, *connect_failure);
        } else if (auto silent = silent_rule.find(rule.Slave_ID); silent != silent_rule.end()) {
            Publish(index, Not_Asked_After_Silence(rules_[silent->second]));
        } else {
            if (link.Is_Open() && link.Has_Stray_Input())
                link.Close();
            Probe_Result result;
            if (!link.Is_Open() && !link.Open(rule.Ip, rule.Port, result)) {
                if (result.Outcome == Probe_Outcome::No_Answer)
                    connect_failure = result;
            } else {
                result = link.Ask(rule);
                if (result.Outcome == Probe_Outcome::No_Answer && result.Timed_Out)
                    silent_rule.emplace(rule.Slave_ID, index);
            }
            Publish(index, result);
        }
    }
}

void Sweep::Work()
{
    for (std::size_t g = next_group_++; g < groups_.size(); g = next_group_++)
        Ask_Group(groups_[g]);
}

std::vector<Probe_Result> Sweep::Run()
{
    std::map<std::pair<std::string, int>, std::size_t> group_of;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        if (!rules_[i].Fault.empty() || !Is_Read_Function(rules_[i].Function)) {
            Publish(i, Not_Asked(Not_Asked_Why::Rule_Fault));
            continue;
        }
        auto [place, added] = group_of.try_emplace({rules_[i].Ip, rules_[i].Port}, groups_.size());
        if (added)
            groups_.emplace_back();
        groups_[place->second].push_back(i);
    }
    std::size_t workers = std::min<std::size_t>(groups_.size(), std::max(1, options_.Max_Connections));
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back([this] { Work(); });
    Work();
    for (std::thread& thread : threads)
        thread.join();
    return std::move(results_);
}

}   // namespace

std::vector<Probe_Result> Run_Probe(const std::vector<Probe_Rule>& rules, const Probe_Options& options,
                                    Probe_Stop& stop, const Probe_Listener& listener)
{
    Sweep sweep(rules, options, stop, listener);
    return sweep.Run();
}
