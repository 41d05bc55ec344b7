// The campaign's plan (waves, failure limit), its scheduler on stand-in
// devices, and its log read back after a torn last line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "campaign/Campaign_Log.h"
#include "campaign/Campaign_Run.h"
#include "support/Temp_Folder.h"

namespace {

// One row of the waves table: the text to parse, how many devices it is applied to, and the count
// expected in each wave.
struct Waves_Case {
    const char* text;
    int devices;
    std::vector<int> counts;   // empty: the text is refused
};

TEST(Campaign_Plan, Waves_From_Text)
{
    // Worked: "1,10%,rest" on 200 devices gives 1, then 10% of 200 = 20, then the 179 left;
    // "5,rest" on 3 gives one wave of the only 3 there are and no rest wave.
    const Waves_Case cases[] = {
        {"1,10%,rest", 200, {1, 20, 179}},
        {"1,10%,rest", 5, {1, 1, 3}},     // 10% of 5 rounds up to one device
        {"2,2", 7, {2, 2, 3}},            // what the entries leave forms a last wave
        {"rest", 3, {3}},
        {"5,rest", 3, {3}},               // no empty waves
        {"100%", 4, {4}},
        {"1", 0, {}},
        {"0", 4, {}},
        {"101%", 4, {}},
        {"1,,rest", 4, {}},
        {"-1", 4, {}},
        {"x", 4, {}},
        {"1%5", 4, {}},
    };
    for (const Waves_Case& c : cases) {
        Outcome<std::vector<Wave_Size>> sizes = Parse_Waves(c.text);
        // An empty count list means refusal only when there are devices: "1" on 0 devices must
        // parse and then yields no waves at all.
        const bool refused = c.counts.empty() && c.devices > 0;
        EXPECT_EQ(sizes.ok(), !refused) << c.text;
        if (sizes.ok()) {
            EXPECT_EQ(Wave_Counts(*sizes, c.devices), c.counts) << c.text;
        }
    }
}

TEST(Campaign_Plan, Failure_Limit_From_Text)
{
    struct Limit_Case {
        const char* text;
        int devices;
        int allowed;   // -2: refused
    };
    // Percent limits round down, unlike percent waves: 10% of 15 is 1.5 and allows 1 failure,
    // while 10% of 5 devices made a wave of 1.
    const Limit_Case cases[] = {
        {"0", 10, 0}, {"3", 10, 3}, {"10%", 15, 1}, {"0%", 15, 0}, {"100%", 15, 15},
        {"x", 10, -2}, {"-1", 10, -2}, {"101%", 10, -2}, {"", 10, -2}, {"%", 10, -2},
    };
    for (const Limit_Case& c : cases) {
        Outcome<Failure_Limit> limit = Parse_Failure_Limit(c.text);
        ASSERT_EQ(limit.ok(), c.allowed != -2) << c.text;
        if (limit.ok()) {
            EXPECT_EQ(Allowed_Failures(*limit, c.devices), c.allowed) << c.text;
        }
    }
    // A default Failure_Limit allows -1, the value Run_Campaign takes as no limit: with -1 below,
    // every device runs although all fail.
    EXPECT_EQ(Allowed_Failures(Failure_Limit{}, 10), -1);
}

TEST(Campaign_Plan, Inventory_Waves_Come_First_Then_The_Rest_By_Sizes)
{
    const std::vector<Campaign_Device> devices = {
        {"a", "127.0.0.1", 0, 0}, {"b", "127.0.0.2", 0, 2}, {"c", "127.0.0.3", 0, 0},
        {"d", "127.0.0.4", 0, 1}, {"e", "127.0.0.5", 0, 0}, {"f", "127.0.0.6", 0, 2},
    };
    // Devices whose last field is non-zero form the first waves, ordered by that field and keeping
    // input order (1: d; 2: b, f); the devices with 0 are then cut by the sizes into one (a) and
    // the rest (c, e).
    const auto waves = Plan_Waves(devices, {{Wave_Size::Kind::Count, 1}, {Wave_Size::Kind::Rest, 0}});
    std::vector<std::vector<std::string>> names;
    for (const auto& wave : waves) {
        names.emplace_back();
        for (const Campaign_Device& device : wave)
            names.back().push_back(device.Configuration);
    }
    EXPECT_EQ(names, (std::vector<std::vector<std::string>>{{"d"}, {"b", "f"}, {"a"}, {"c", "e"}}));
}

// Numbers devices c0, c1, ... across all waves, with address 127.0.0.(n+1), so {1, 5} gives c0
// alone, then c1 to c5.
std::vector<std::vector<Campaign_Device>> Numbered_Waves(const std::vector<int>& counts)
{
    std::vector<std::vector<Campaign_Device>> waves;
    int number = 0;
    for (int count : counts) {
        waves.emplace_back();
        for (int i = 0; i < count; ++i, ++number)
            waves.back().push_back({"c" + std::to_string(number), "127.0.0." + std::to_string(number + 1), 0, 0});
    }
    return waves;
}

// Stand-in devices: each takes `ms`, fails when its configuration is listed,
// and the hooks record the order of starts and ends and the most at once.
struct Stand_In {
    std::set<std::string> failing;
    int ms = 0;
    // How many devices are inside run_device right now, and the highest count reached.
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    // Guards events, which run_device appends to from several threads at once.
    std::mutex lock;
    std::vector<std::string> events;   // "+c0", "-c0"

    Campaign_Hooks Hooks()
    {
        Campaign_Hooks hooks;
        // Captures this, so the Stand_In must outlive Run_Campaign; the third argument is not
        // used.
        hooks.run_device = [this](const Campaign_Device& device, int wave, int) {
            {
                std::lock_guard<std::mutex> hold(lock);
                events.push_back("+" + device.Configuration);
            }
            int now = ++running;
            // Raises most to now unless a value at least as high is there; a failed
            // compare_exchange_weak reloads seen, so the loop retries only while now is still
            // higher.
            for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            // Holds each device long enough for starts to overlap, so most shows the real
            // concurrency.
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            --running;
            Device_Record record;
            record.Configuration = device.Configuration;
            record.Wave = wave;
            record.Outcome = failing.count(device.Configuration) ? Device_Outcome::No_Echo : Device_Outcome::Done;
            std::lock_guard<std::mutex> hold(lock);
            events.push_back("-" + device.Configuration);
            return record;
        };
        return hooks;
    }
};

// With waves {1, 3} and room for 4, c0 must end before anything else starts, and most stays 3
// because the wave, not the parallel limit, caps it.
TEST(Campaign_Run, A_Wave_Starts_When_The_One_Before_Has_Ended)
{
    Stand_In devices;
    devices.ms = 100;
    const Campaign_Totals totals = Run_Campaign(Numbered_Waves({1, 3}), 4, -1, devices.Hooks());
    EXPECT_EQ(totals.done, 4);
    ASSERT_GE(devices.events.size(), 2u);
    EXPECT_EQ(devices.events[0], "+c0");
    EXPECT_EQ(devices.events[1], "-c0");
    EXPECT_EQ(devices.most, 3);
}

// Nine devices in one wave with a limit of 3: most must reach 3 and no more.
TEST(Campaign_Run, At_Most_Parallel_Devices_At_Once)
{
    Stand_In devices;
    devices.ms = 100;
    const Campaign_Totals totals = Run_Campaign(Numbered_Waves({9}), 3, -1, devices.Hooks());
    EXPECT_EQ(totals.done, 9);
    EXPECT_EQ(devices.most, 3);
}

TEST(Campaign_Run, No_Device_Starts_Once_The_Failures_Exceed_The_Limit)
{
    struct Limit_Case {
        int allowed;
        std::vector<std::string> failing;
        int done, failed, not_started;
    };
    const Limit_Case cases[] = {
        {1, {"c1", "c2"}, 1, 2, 3},   // the second failure passes the limit of one
        {0, {"c0"}, 0, 1, 5},         // the canary's failure stops the later waves
        {2, {"c1", "c2"}, 4, 2, 0},   // at the limit, not past it: all go on
        {-1, {"c0", "c1", "c2", "c3", "c4", "c5"}, 0, 6, 0},
    };
    for (const Limit_Case& c : cases) {
        Stand_In devices;
        devices.failing.insert(c.failing.begin(), c.failing.end());
        // Parallel 1 runs c0 to c5 one at a time in order. Worked for allowed 1: c0 done, c1 fails
        // (1, at the limit), c2 fails (2, past it), so c3 to c5 never start.
        const Campaign_Totals totals = Run_Campaign(Numbered_Waves({1, 5}), 1, c.allowed, devices.Hooks());
        EXPECT_EQ(totals.done, c.done) << c.allowed;
        EXPECT_EQ(totals.failed, c.failed) << c.allowed;
        EXPECT_EQ(totals.not_started, c.not_started) << c.allowed;
        // stopped is set exactly when some device was left unstarted.
        EXPECT_EQ(totals.stopped, c.not_started > 0) << c.allowed;
    }
}

Device_Record Record_Of(const std::string& configuration, Device_Outcome outcome)
{
    Device_Record record;
    record.Configuration = configuration;
    record.Address = "127.0.0.9";
    record.Outcome = outcome;
    return record;
}

// Two records are logged and the log closed, a third is appended by hand cut short, then a second
// log reopens the file and appends d.
TEST(Campaign_Log, A_Torn_Last_Line_Is_Skipped_And_Ended_Before_The_Next_Record)
{
    Temp_Folder folder;
    const std::filesystem::path log_file = folder / "plant.jsonl";
    {
        // The scope ends this log before the file is rewritten and opened again; while a log is
        // open, another Open of the file is refused.
        Campaign_Log log;
        ASSERT_TRUE(log.Open(log_file).ok);
        ASSERT_TRUE(log.Append(Record_Of("a", Device_Outcome::Done)).ok);
        ASSERT_TRUE(log.Append(Record_Of("b", Device_Outcome::Updater_Failed)).ok);
    }
    std::string torn = Record_Json_Line(Record_Of("c", Device_Outcome::Done));
    // Dropping the last 5 characters takes the newline too, so the file ends in the middle of c's
    // line.
    folder.Write("plant.jsonl", Temp_Folder::Read(log_file) + torn.substr(0, torn.size() - 5));
    {
        Campaign_Log log;
        ASSERT_TRUE(log.Open(log_file).ok);
        ASSERT_TRUE(log.Append(Record_Of("d", Device_Outcome::Done)).ok);
    }
    // Only a and d count: b ended with Updater_Failed and c's line is torn; d is found only
    // because its record starts on a line of its own after the torn one.
    const std::set<Device_Key> done = Devices_Done(Temp_Folder::Read(log_file));
    EXPECT_EQ(done, (std::set<Device_Key>{{"a", "127.0.0.9"}, {"d", "127.0.0.9"}}));
    const std::string summary = Temp_Folder::Read(Summary_File_For(log_file));
    // rfind at 0 checks that the summary starts with the header; find from 1 checks that reopening
    // wrote no second one.
    EXPECT_EQ(summary.rfind(Campaign_Csv_Header(), 0), 0u) << "one header, at the top";
    EXPECT_EQ(summary.find(Campaign_Csv_Header(), 1), std::string::npos);
}

TEST(Campaign_Log, A_Log_Open_In_One_Campaign_Is_Refused_To_Another)
{
    Temp_Folder folder;
    Campaign_Log first, second;
    ASSERT_TRUE(first.Open(folder / "plant.jsonl").ok);
    // Both logs are in this process, so the refusal comes from the file being held open, reported
    // with in_use and a reason.
    const Log_Opened refused = second.Open(folder / "plant.jsonl");
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.in_use) << refused.reason;
}

TEST(Campaign_Log, Free_Text_Is_Guarded_In_The_Summary)
{
    // In the CSV line the leading = gets an apostrophe, the detail with a comma is quoted and the
    // line ends in CR LF; the JSON line keeps both texts as they are and ends in LF.
    Device_Record record = Record_Of("=cmd", Device_Outcome::Refused_By_Check);
    record.Detail = "a, b";
    record.Updater_Exit = 3;
    record.Images["bank1.bin"] = "ab";
    EXPECT_EQ(Record_Csv_Line(record), "'=cmd,127.0.0.9,0,,,refused by check,3,,ab,,\"a, b\"\r\n");
    EXPECT_EQ(Record_Json_Line(record),
              "{\"configuration\":\"=cmd\",\"address\":\"127.0.0.9\",\"wave\":0,\"started\":\"\",\"ended\":\"\","
              "\"outcome\":\"refused by check\",\"updater_exit\":3,\"images\":{\"bank1.bin\":\"ab\"},"
              "\"detail\":\"a, b\"}\n");
}

} // namespace
