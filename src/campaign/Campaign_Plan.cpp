// Waves and the failure limit. Percentages are rounded up, so that "10%" of
// five devices is still one device and never an empty wave.
#include "campaign/Campaign_Plan.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/Whole_Number.h"

namespace {

// A whole number from 0 up, or nothing.
std::optional<int> Count_Of(std::string_view text)
{
    // The minus is refused before parsing, so a negative text such as "-0" fails even where it
    // would parse as zero.
    if (text.empty() || text.front() == '-')
        return std::nullopt;
    std::optional<int> value = Parse_Whole_Number(std::string(text));
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

int Percent_Of(int percent, int device_count)
{
    // Rounds up: 10% of 5 devices is (50 + 99) / 100 = 1; the product is taken in long long so a
    // large count cannot overflow int.
    return static_cast<int>((static_cast<long long>(percent) * device_count + 99) / 100);
}

std::vector<std::string_view> Split_Commas(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Every comma ends a part, so "1,,rest" yields an empty middle part that Parse_Waves rejects.
    for (std::size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

Outcome<std::vector<Wave_Size>> Parse_Waves(std::string_view text)
{
    std::vector<Wave_Size> sizes;
    for (std::string_view part : Split_Commas(text)) {
        if (part == "rest") {
            sizes.push_back({Wave_Size::Kind::Rest, 0});
            continue;
        }
        const bool percent = !part.empty() && part.back() == '%';
        std::optional<int> value = Count_Of(percent ? part.substr(0, part.size() - 1) : part);
        // Zero would make an empty wave and more than 100% is more than all devices, so both are
        // refused.
        if (!value || *value == 0 || (percent && *value > 100))
            return Error{"'" + std::string(part) + "' is not a wave (a number of devices, a percentage or rest)"};
        sizes.push_back({percent ? Wave_Size::Kind::Percent : Wave_Size::Kind::Count, *value});
    }
    return sizes;
}

std::vector<int> Wave_Counts(const std::vector<Wave_Size>& sizes, int device_count)
{
    std::vector<int> counts;
    int left = device_count;
    for (const Wave_Size& size : sizes) {
        if (left <= 0)
            break;
        // A percentage is of all devices, not of those left: for "1,10%,rest" and 15 devices, 10%
        // gives (150 + 99) / 100 = 2, and the waves are 1, 2 and 12.
        int wanted = size.kind == Wave_Size::Kind::Rest      ? left
                     : size.kind == Wave_Size::Kind::Percent ? std::max(1, Percent_Of(size.value, device_count))
                                                             : size.value;
        // A wave larger than what is left is cut down, so "5" with 3 devices gives one wave of 3.
        counts.push_back(std::min(wanted, left));
        left -= counts.back();
    }
    // Devices no entry covers form a last wave: "1" with 4 devices gives 1 and 3.
    if (left > 0)
        counts.push_back(left);
    return counts;
}

Outcome<Failure_Limit> Parse_Failure_Limit(std::string_view text)
{
    const bool percent = !text.empty() && text.back() == '%';
    std::optional<int> value = Count_Of(percent ? text.substr(0, text.size() - 1) : text);
    // Unlike a wave, zero is accepted here: it allows no failure.
    if (!value || (percent && *value > 100))
        return Error{"'" + std::string(text) + "' is not a failure limit (a number of devices or a percentage)"};
    return Failure_Limit{percent, *value};
}

int Allowed_Failures(const Failure_Limit& limit, int device_count)
{
    if (limit.value < 0)
        return -1;
    // A percentage allows that share of the devices, rounded down: 10% of 15
    // devices stops the campaign at the second failure.
    return limit.percent ? static_cast<int>(static_cast<long long>(limit.value) * device_count / 100) : limit.value;
}

std::vector<std::vector<Campaign_Device>> Plan_Waves(const std::vector<Campaign_Device>& devices,
                                                     const std::vector<Wave_Size>& sizes)
{
    std::map<int, std::vector<Campaign_Device>> numbered;
    std::vector<Campaign_Device> undecided;
    for (const Campaign_Device& device : devices)
        (device.Wave > 0 ? numbered[device.Wave] : undecided).push_back(device);
    std::vector<std::vector<Campaign_Device>> waves;
    for (auto& [number, wave] : numbered)
        waves.push_back(std::move(wave));
    auto next = undecided.begin();
    // The counts add up to the undecided devices, so next ends exactly at the end; with none
    // undecided there are no counts and no further waves.
    for (int count : Wave_Counts(sizes, static_cast<int>(undecided.size()))) {
        waves.emplace_back(next, next + count);
        next += count;
    }
    return waves;
}
