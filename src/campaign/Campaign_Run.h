// Running a campaign: the waves one after the other, the devices of a wave
// on up to `parallel` slots at once, and no new device started once the
// failures exceed the limit. What a device goes through is a hook (see
// Device_Steps.h for the real one), so that the order, the slots and the
// limit can be tested without devices.
#pragma once
#include <functional>
#include <vector>

#include "campaign/Campaign_Log.h"
#include "campaign/Campaign_Plan.h"

struct Campaign_Hooks {
    // Takes the device through its steps on slot `slot` (0 to parallel-1).
    std::function<Device_Record(const Campaign_Device& device, int wave, int slot)> run_device;
    // Told each record as its device ends (from the slot's thread, one at a time).
    std::function<void(const Device_Record& record)> ended;
    // Asked before each device starts: true starts no further device (may be empty).
    std::function<bool()> stop;
};

struct Campaign_Totals {
    int done = 0;          // Done or Dry_Run
    int failed = 0;
    int not_started = 0;   // left when the failure limit was passed
    bool stopped = false;  // the failure limit was passed
};

// `allowed_failures` -1: no limit. Waves are numbered from 1.
Campaign_Totals Run_Campaign(const std::vector<std::vector<Campaign_Device>>& waves, int parallel,
                             int allowed_failures, const Campaign_Hooks& hooks);
