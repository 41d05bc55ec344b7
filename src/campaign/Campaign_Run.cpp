// The slots of a wave are threads that take the next device of the wave in
// turn; a wave starts when every slot of the one before has ended. The
// failure count is looked at before each device starts, so devices already
// running when the limit is passed end normally.
#include "campaign/Campaign_Run.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

namespace {

struct Wave_State {
    std::mutex lock;
    std::size_t next = 0;
    Campaign_Totals totals;
    int allowed_failures = -1;

    bool Limit_Passed() const { return allowed_failures >= 0 && totals.failed > allowed_failures; }
};

// The index of the next device to start, or none when the wave is taken or
// the limit is passed.
std::optional<std::size_t> Take_Next(Wave_State& state, std::size_t wave_size, const Campaign_Hooks& hooks)
{
    std::lock_guard<std::mutex> hold(state.lock);
    if (state.next >= wave_size || state.Limit_Passed() || (hooks.stop && hooks.stop()))
        return std::nullopt;
    return state.next++;
}

void Run_Slot(const std::vector<Campaign_Device>& wave, int wave_number, int slot, Wave_State& state,
              const Campaign_Hooks& hooks)
{
    while (std::optional<std::size_t> index = Take_Next(state, wave.size(), hooks)) {
        Device_Record record = hooks.run_device(wave[*index], wave_number, slot);
        std::lock_guard<std::mutex> hold(state.lock);
        ++(Is_Failure(record.Outcome) ? state.totals.failed : state.totals.done);
        if (hooks.ended)
            hooks.ended(record);
    }
}

} // namespace

Campaign_Totals Run_Campaign(const std::vector<std::vector<Campaign_Device>>& waves, int parallel,
                             int allowed_failures, const Campaign_Hooks& hooks)
{
    Wave_State state;
    state.allowed_failures = allowed_failures;
    for (std::size_t w = 0; w < waves.size(); ++w) {
        const std::vector<Campaign_Device>& wave = waves[w];
        state.next = 0;
        if (!state.Limit_Passed() && !(hooks.stop && hooks.stop())) {
            const int slots = std::max(1, std::min(parallel, static_cast<int>(wave.size())));
            std::vector<std::thread> threads;
            for (int slot = 1; slot < slots; ++slot)
                threads.emplace_back(Run_Slot, std::cref(wave), static_cast<int>(w + 1), slot, std::ref(state),
                                     std::cref(hooks));
            Run_Slot(wave, static_cast<int>(w + 1), 0, state, hooks);
            for (std::thread& thread : threads)
                thread.join();
        }
        state.totals.not_started += static_cast<int>(wave.size() - state.next);
    }
    state.totals.stopped = state.Limit_Passed();
    return state.totals;
}
