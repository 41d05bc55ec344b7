// A fleet run gives, for every configuration and in the order of their
// names, what the single-configuration command gives, whatever the number of
// threads; a configuration that cannot be read does not stop the others; the
// JSON Lines parse, one object a line.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

#include "fleet/Configuration_Check.h"
#include "fleet/Fleet_Fixture.h"
#include "fleet/Fleet_Report.h"
#include "localisation/Lang_Text.h"
#include "platform/Json_Output.h"
#include "support/Temp_Folder.h"

namespace {

using fleet_test::Converter;

class Fleet_Run_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Load_Default_Texts(texts);
        // Written out of name order, so the tests show that configurations come back sorted by
        // name rather than in the order they were made.
        for (int n : {3, 1, 2})
            fleet_test::Write_Configuration(folder / ("conf" + std::to_string(n)), fleet_test::Distinct_Converter(n));
        // mapped replaces the default variable file with one Int variable of two bytes at position
        // 200, so no variable sits at position 20, where the read rule places its value.
        Converter overlap = fleet_test::Distinct_Converter(7);
        fleet_test::Write_Configuration(folder / "mapped", overlap);
        fleet_test::Write_Text(folder / "mapped/IEC61850_Variables.xml",
                               "<IEC61850_Variables><row Enable=\"Y\" Name=\"Far\" Type=\"Int\" Length=\"2\" "
                               "Position=\"200\" StartBit=\"0\" Conversion=\"None\" MultiplicationFactor=\"None\"/>"
                               "</IEC61850_Variables>");
        // broken has only a ParGen.xml whose closing tag does not match; the tests expect exit
        // code 2 from it.
        fleet_test::Write_Text(folder / "broken/ParGen.xml", "<Par_Gen><NTP_Poll_Time>1</NTP</Par_Gen>");
        // A dot-prefixed folder that holds a bin folder; it must not be listed as a configuration.
        std::filesystem::create_directories(folder / ".hidden/bin");
    }

    // Scans the folder afresh on each call; the tests compare runs against it by index, so they
    // rely on it returning the same order each time.
    std::vector<Fleet_Configuration> Configurations() const { return Find_Configurations({folder.Path()}).found; }

    struct Reported {
        std::vector<std::string> names;
        std::vector<Command_Output> outputs;
        Fleet_Run_Totals totals;
    };
    // Runs the whole fleet and records the reporter's calls in the order they are made, which the
    // tests compare with Configurations() order. now is the same fixed value the single commands
    // get.
    Reported Run(Fleet_Command command, Output_Format format, int jobs) const
    {
        Fleet_Run_Options options;
        options.command = command;
        options.format = format;
        options.jobs = jobs;
        options.now = 1'800'000'000;
        Reported reported;
        reported.totals = Run_Fleet(Configurations(), options, texts,
                                    [&](const Fleet_Configuration& configuration, const Command_Output& output) {
                                        reported.names.push_back(configuration.name);
                                        reported.outputs.push_back(output);
                                    });
        return reported;
    }

    Temp_Folder folder;
    Text_Table texts;
};

TEST_F(Fleet_Run_Test, Finds_Configurations_By_Name_Leaving_Out_Hidden_Folders)
{
    std::vector<std::string> names;
    for (const Fleet_Configuration& configuration : Configurations())
        names.push_back(configuration.name);
    // Sorted by name, including broken, which cannot be read but is still a configuration; .hidden
    // is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"broken", "conf1", "conf2", "conf3", "mapped"}));
    // A configuration given itself is one configuration, named by its folder.
    const Fleet_Configurations one = Find_Configurations({folder / "conf2"});
    ASSERT_EQ(one.found.size(), 1u);
    EXPECT_EQ(one.found[0].name, "conf2");
    // A folder that does not exist gives one problem rather than a configuration.
    EXPECT_EQ(Find_Configurations({folder / "none"}).problems.size(), 1u);
}

TEST_F(Fleet_Run_Test, Every_Command_Gives_The_Single_Commands_Results_On_Any_Number_Of_Threads)
{
    const std::time_t now = 1'800'000'000;
    struct Case {
        Fleet_Command command;
        Output_Format format;
        // Adapts each single-configuration command to one signature; a command that takes no
        // format, text table or time ignores the argument.
        Command_Output (*single)(const std::filesystem::path&, Output_Format, const Text_Table&, std::time_t);
    };
    const Case cases[] = {
        {Fleet_Command::Check, Output_Format::Text,
         [](const std::filesystem::path& f, Output_Format, const Text_Table& t, std::time_t) { return Check_Configuration(f, t); }},
        {Fleet_Command::Map, Output_Format::Text,
         [](const std::filesystem::path& f, Output_Format o, const Text_Table& t, std::time_t) { return Map_Configuration(f, o, false, t); }},
        {Fleet_Command::Map, Output_Format::Json,
         [](const std::filesystem::path& f, Output_Format o, const Text_Table& t, std::time_t) { return Map_Configuration(f, o, false, t); }},
        {Fleet_Command::Tls, Output_Format::Json,
         [](const std::filesystem::path& f, Output_Format o, const Text_Table& t, std::time_t n) { return Tls_Configuration(f, o, t, n); }},
        {Fleet_Command::Inspect, Output_Format::Text,
         [](const std::filesystem::path& f, Output_Format o, const Text_Table&, std::time_t) { return Inspect_Images(f, o); }},
    };
    // Every command at 1, 3 and 8 jobs (8 being more than the five configurations) must give
    // exactly what calling the command alone on each folder gives, in name order.
    for (const Case& c : cases)
        for (int jobs : {1, 3, 8}) {
            const Reported reported = Run(c.command, c.format, jobs);
            const std::vector<Fleet_Configuration> configurations = Configurations();
            ASSERT_EQ(reported.names.size(), configurations.size());
            int worst = 0;
            for (std::size_t i = 0; i < configurations.size(); ++i) {
                EXPECT_EQ(reported.names[i], configurations[i].name);
                const Command_Output single = c.single(configurations[i].folder, c.format, texts, now);
                EXPECT_EQ(reported.outputs[i].exit_code, single.exit_code) << configurations[i].name;
                EXPECT_EQ(reported.outputs[i].output, single.output) << configurations[i].name;
                EXPECT_EQ(reported.outputs[i].messages, single.messages) << configurations[i].name;
                // worst is the highest exit code among the single runs, which the fleet totals
                // must match.
                worst = std::max(worst, single.exit_code);
            }
            EXPECT_EQ(reported.totals.worst, worst);
        }
}

TEST_F(Fleet_Run_Test, A_Broken_Configuration_Does_Not_Stop_The_Others)
{
    const Reported reported = Run(Fleet_Command::Check, Output_Format::Text, 2);
    // Five reports even though broken fails: broken comes first by name, and conf1 to conf3 follow
    // with exit 0; mapped is not checked here.
    ASSERT_EQ(reported.names.size(), 5u);
    EXPECT_EQ(reported.outputs[0].exit_code, 2);   // broken
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(reported.outputs[i].exit_code, 0) << reported.names[i];
    // counts is indexed by exit code: one configuration ended with 2.
    EXPECT_EQ(reported.totals.counts[2], 1);
    EXPECT_EQ(reported.totals.worst, 2);
}

TEST_F(Fleet_Run_Test, Json_Lines_Parse_One_Object_A_Line)
{
    for (Fleet_Command command : {Fleet_Command::Check, Fleet_Command::Map, Fleet_Command::Tls, Fleet_Command::Inspect}) {
        const Reported reported = Run(command, Output_Format::Json, 2);
        const std::vector<Fleet_Configuration> configurations = Configurations();
        for (std::size_t i = 0; i < configurations.size(); ++i) {
            const std::string line = Configuration_Json_Line(configurations[i], command, reported.outputs[i]);
            // The first newline is the last character, so each line holds one object and ends with
            // exactly one newline.
            ASSERT_EQ(line.find('\n'), line.size() - 1) << line;
            const Json object = Json::parse(line);
            EXPECT_EQ(object["configuration"], configurations[i].name);
            EXPECT_EQ(object["exit"], reported.outputs[i].exit_code);
            if (command == Fleet_Command::Check) {
                EXPECT_TRUE(object["result"].is_array());
            } else if (reported.outputs[i].exit_code < 2) {
                EXPECT_EQ(object["result"], Json::parse(reported.outputs[i].output)) << line;
            }
        }
        // The summary counts all five configurations, broken included.
        const Json summary = Json::parse(Summary_Json_Line(reported.totals, {}));
        EXPECT_EQ(summary["summary"]["configurations"], 5);
    }
}

TEST_F(Fleet_Run_Test, A_Stop_Starts_No_Further_Configuration)
{
    // Twenty more configurations make 25 in all, so stopping after the first report leaves most of
    // them unstarted.
    for (int n = 10; n < 30; ++n)
        fleet_test::Write_Configuration(folder / ("more" + std::to_string(n)), fleet_test::Distinct_Converter(n));
    const std::size_t count = Configurations().size();
    Fleet_Run_Options options;
    options.jobs = 1;
    // Already stopped before the run begins: nothing starts and nothing is reported.
    std::atomic<bool> stop = true;
    int seen = 0;
    const Fleet_Reporter count_seen = [&](const Fleet_Configuration&, const Command_Output&) { ++seen; };
    EXPECT_EQ(Run_Fleet(Configurations(), options, texts, count_seen, &stop).reported, 0);
    // Stopped at the first report: what was under way (a few results ahead
    // of the reporting, at most) ends and is reported; nothing more starts.
    stop = false;
    const Fleet_Run_Totals totals = Run_Fleet(Configurations(), options, texts,
                                              [&](const Fleet_Configuration& c, const Command_Output& o) {
                                                  count_seen(c, o);
                                                  // Stop is set inside the first report; with one job,
                                                  // at most a few configurations are already under way
                                                  // by then.
                                                  stop = true;
                                              }, &stop);
    // count / 2 is 12 of the 25 configurations, and fewer than that must be reported.
    EXPECT_LT(static_cast<std::size_t>(seen), count / 2);
    // reported must equal the number of reporter calls actually made.
    EXPECT_EQ(totals.reported, seen);
}

}   // namespace
