// How a campaign orders its devices: the waves (a canary of one device, then
// a tenth, then the rest, say) and how many failures it allows before it
// starts no further update. Waves are given as "1,10%,rest": each entry a
// number of devices, a percentage of all devices (rounded up, at least one)
// or "rest"; devices left after the last entry form one more wave.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Outcome.h"

struct Wave_Size {
    enum class Kind { Count, Percent, Rest } kind = Kind::Rest;
    int value = 0;
};

// The entries of a --waves text; an Error naming the entry that is none.
Outcome<std::vector<Wave_Size>> Parse_Waves(std::string_view text);

// The number of devices in each wave, in order, for `device_count` devices;
// no wave is empty.
std::vector<int> Wave_Counts(const std::vector<Wave_Size>& sizes, int device_count);

// --max-failures: a number of devices, or a percentage of all devices.
struct Failure_Limit {
    bool percent = false;
    int value = -1;   // -1: no limit
};

Outcome<Failure_Limit> Parse_Failure_Limit(std::string_view text);

// How many devices may fail before no new update starts: the campaign stops
// starting updates once the failures exceed this. -1: no limit.
int Allowed_Failures(const Failure_Limit& limit, int device_count);

// A device of the campaign as the inventory names it.
struct Campaign_Device {
    std::string Configuration;   // the configuration's folder name
    std::string Address;
    int Option = 0;              // as `cs48210 update --option` takes it
    int Wave = 0;                // the inventory's wave; 0: the --waves decide
};

// The devices in their waves: first the inventory's own waves in ascending
// order, then the devices without one split by `sizes` in inventory order.
std::vector<std::vector<Campaign_Device>> Plan_Waves(const std::vector<Campaign_Device>& devices,
                                                     const std::vector<Wave_Size>& sizes);
