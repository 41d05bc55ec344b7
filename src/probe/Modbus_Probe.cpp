// A sweep: the rules grouped by slave address and port, each group asked in
// rule order over one link, a few groups at once on worker threads.
#include "probe/Modbus_Probe.h"

#include <chrono>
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

using Clock = std::chrono::steady_clock;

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
          deadline_(Clock::now() + std::chrono::milliseconds(options.Sweep_Limit_Ms))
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
    Clock::time_point deadline_;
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

// One group in rule order over one link. A connection that cannot be made
// is not tried again for the group: its rules all get that failure, so a
// dead slave costs one time-out, not one per rule.
void Sweep::Ask_Group(const std::vector<std::size_t>& group)
{
    Probe_Link link(stop_, options_.Timeout_Ms);
    std::optional<Probe_Result> connect_failure;
    for (std::size_t index : group) {
        const Probe_Rule& rule = rules_[index];
        if (stop_.Stopped()) {
            Publish(index, Not_Asked(Not_Asked_Why::Stopped));
        } else if (Clock::now() >= deadline_) {
            Publish(index, Not_Asked(Not_Asked_Why::Time_Limit));
        } else if (connect_failure) {
            Publish(index, *connect_failure);
        } else if (Probe_Result failure; !link.Is_Open() && !link.Open(rule.Ip, rule.Port, failure)) {
            if (failure.Outcome == Probe_Outcome::No_Answer)
                connect_failure = failure;
            Publish(index, failure);
        } else {
            Publish(index, link.Ask(rule));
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
        if (!rules_[i].Fault.empty()) {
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
