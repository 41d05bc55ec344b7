// Running one command over many configurations on a pool of threads, the
// results handed back in the order of the configurations.
#include "fleet/Fleet_Run.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "fleet/Configuration_Check.h"

namespace {

constexpr int Exit_Unreadable = 2;
// Results a thread may run ahead of the one reported next, per thread: the
// bound on what a run holds at once, whatever the number of configurations.
constexpr std::size_t Results_Ahead_Per_Job = 4;

struct Slot {
    Command_Output output;
    std::optional<Fleet_Facts> facts;
};

Slot Run_Slot(const Fleet_Configuration& configuration, const Fleet_Run_Options& options, const Text_Table& texts)
{
    Slot slot;
    try {
        slot.output = Run_For_Configuration(configuration.folder, options, texts);
        if (options.gather_facts)
            slot.facts = Gather_Fleet_Facts(configuration.name, configuration.folder, options.now, options.with_map_counts);
    } catch (const std::exception& failure) {
        slot.output = Command_Output{Exit_Unreadable, {}, {configuration.folder.string() + ": " + failure.what()}};
        if (options.gather_facts && !slot.facts) {
            slot.facts.emplace();
            slot.facts->name = configuration.name;
        }
    }
    return slot;
}

// The shared state of one run: the next configuration to start, the results
// not yet reported, and how many threads are still working.
class Ordered_Results {
public:
    Ordered_Results(std::size_t count, std::size_t ahead) : count_(count), ahead_(ahead) {}

    // The next configuration for a thread to run, or none when all have
    // started or the run is stopped. Waits while the thread would run too
    // far ahead of the reporting.
    std::optional<std::size_t> Take(const std::atomic<bool>* stop)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return next_ >= count_ || next_ < reported_ + ahead_ || Stopped(stop); });
        if (next_ >= count_ || Stopped(stop))
            return std::nullopt;
        return next_++;
    }

    void Put(std::size_t index, Slot slot)
    {
        {
            std::lock_guard lock(mutex_);
            done_.emplace(index, std::move(slot));
        }
        changed_.notify_all();
    }

    void Thread_Ended()
    {
        {
            std::lock_guard lock(mutex_);
            ++ended_;
        }
        changed_.notify_all();
    }

    // The result to report next, or none when no thread will give it.
    std::optional<Slot> Next_To_Report(std::size_t threads)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_.count(reported_) > 0 || ended_ == threads; });
        auto found = done_.find(reported_);
        if (found == done_.end())
            return std::nullopt;
        Slot slot = std::move(found->second);
        done_.erase(found);
        ++reported_;
        lock.unlock();
        changed_.notify_all();
        return slot;
    }

private:
    static bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(); }

    const std::size_t count_;
    const std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;
    std::size_t reported_ = 0;
    std::size_t ended_ = 0;
    std::map<std::size_t, Slot> done_;
};

} // namespace

const Fleet_Command_Name& Name_Of(Fleet_Command command)
{
    for (const Fleet_Command_Name& known : Fleet_Commands)
        if (known.command == command)
            return known;
    return Fleet_Commands[0];
}

Command_Output Run_For_Configuration(const std::filesystem::path& folder, const Fleet_Run_Options& options,
                                     const Text_Table& texts)
{
    switch (options.command) {
    case Fleet_Command::Check: return Check_Configuration(folder, texts);
    case Fleet_Command::Compile: return Compile_Configuration(folder, {}, texts);
    case Fleet_Command::Map: return Map_Configuration(folder, options.format, false, texts);
    case Fleet_Command::Tls: return Tls_Configuration(folder, options.format, texts, options.now);
    case Fleet_Command::Inspect: return Inspect_Images(folder, options.format);
    }
    return {};
}

int Default_Jobs()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

Fleet_Run_Totals Run_Fleet(const std::vector<Fleet_Configuration>& configurations, const Fleet_Run_Options& options,
                           const Text_Table& texts, const Fleet_Reporter& report, const std::atomic<bool>* stop,
                           const Fleet_Facts_Reporter& report_facts)
{
    const std::size_t threads = std::clamp<std::size_t>(options.jobs, 1, std::max<std::size_t>(configurations.size(), 1));
    Ordered_Results results(configurations.size(), threads * Results_Ahead_Per_Job);
    std::vector<std::jthread> pool;
    for (std::size_t t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            while (std::optional<std::size_t> index = results.Take(stop))
                results.Put(*index, Run_Slot(configurations[*index], options, texts));
            results.Thread_Ended();
        });
    Fleet_Run_Totals totals;
    while (std::optional<Slot> slot = results.Next_To_Report(threads)) {
        const Fleet_Configuration& configuration = configurations[totals.reported++];
        const int exit_code = std::clamp(slot->output.exit_code, 0, 2);
        totals.worst = std::max(totals.worst, exit_code);
        ++totals.counts[exit_code];
        report(configuration, slot->output);
        if (slot->facts && report_facts)
            report_facts(configuration, slot->output, *slot->facts);
        else if (slot->facts)
            totals.facts.push_back(std::move(*slot->facts));
    }
    return totals;
}
