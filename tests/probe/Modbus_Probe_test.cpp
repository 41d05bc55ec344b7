// The probe against a libmodbus slave on 127.0.0.1 inside the test: every
// read function (write rules read their own target), an exception in the
// middle of a connection that goes on, a slave that never answers, a port
// nothing listens on, connection reuse, a stopped sweep and the time limit.
#include <gtest/gtest.h>

#include <thread>

#include "probe/Modbus_Probe.h"
#include "probe/Modbus_Test_Slave.h"
#include "probe/Probe_Test_Support.h"

namespace {

using Clock = Probe_Clock;
using Values = std::vector<std::uint16_t>;

}   // namespace

// The seven rules go to one slave in a single sweep, so one settled connection and one request per
// rule show that the exception answer to the third rule left the connection open for the four
// rules after it.
TEST(Modbus_Probe, EveryReadAnswersOverOneConnectionAndAnExceptionDoesNotEndIt)
{
    Modbus_Test_Slave slave;
    const int port = slave.Port();
    // Each case pairs a rule with what the slave's fixed data gives: coils from 100 are on at
    // every third address, so 100 to 104 read 1,0,0,1,0; holding register 301 is 0x00F0 + 1 =
    // 0x00F1; 305 with 10 registers runs to 314, past the last holding register 309, and gets
    // exception 2.
    struct Case {
        Probe_Rule rule;
        Probe_Outcome outcome;
        Values values;
        int exception;
    } cases[] = {
        {Rule(port, Read_Coils, 100, 5), Probe_Outcome::Ok, {1, 0, 0, 1, 0}, 0},
        {Rule(port, Read_Discrete_Inputs, 200, 4), Probe_Outcome::Ok, {0, 1, 0, 1}, 0},
        {Rule(port, Read_Holding_Registers, 305, 10), Probe_Outcome::Exception, {}, 2},   // beyond 309
        {Rule(port, Read_Holding_Registers, 300, 2), Probe_Outcome::Ok, {0x0001, 0x00F1}, 0},
        {Rule(port, Read_Input_Registers, 408, 2), Probe_Outcome::Ok, {0xA008, 0xA009}, 0},
        {Rule(port, Read_Coils, 103, 1, Modbus_Page::Write), Probe_Outcome::Ok, {1}, 0},
        {Rule(port, Read_Holding_Registers, 309, 1, Modbus_Page::Write), Probe_Outcome::Ok, {0x00F9}, 0},
    };
    std::vector<Probe_Rule> rules;
    for (const Case& c : cases)
        rules.push_back(c.rule);
    Probe_Stop stop;
    std::vector<std::size_t> heard;
    // The callback records only the index, so the later size check counts one report per rule.
    std::vector<Probe_Result> results =
        Run_Probe(rules, Probe_Options{}, stop, [&](std::size_t index, const Probe_Result&) { heard.push_back(index); });

    ASSERT_EQ(results.size(), rules.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE(i);
        // The result's Reason is printed only when the outcome is wrong.
        EXPECT_EQ(results[i].Outcome, cases[i].outcome) << results[i].Reason;
        EXPECT_EQ(results[i].Values, cases[i].values);
        EXPECT_EQ(results[i].Exception_Code, cases[i].exception);
    }
    EXPECT_EQ(heard.size(), rules.size());
    EXPECT_EQ(slave.Settled_Connections(), 1);
    EXPECT_EQ(slave.Requests(), static_cast<int>(rules.size()));
}

TEST(Modbus_Probe, ASilentSlaveEndsAtTheTimeOutAndTheNextRuleConnectsAnew)
{
    Modbus_Test_Slave slave(Modbus_Test_Slave::Mode::Silent);
    Probe_Options options;
    options.Timeout_Ms = 200;
    Probe_Stop stop;
    Probe_Rule other_unit = Rule(slave.Port(), Read_Coils, 100, 1);
    // Slave_ID 2 makes this a different slave, so the first rule's time-out does not keep it from
    // being asked.
    other_unit.Slave_ID = 2;   // another slave behind the same address: asked too
    const Clock::time_point start = Clock::now();
    std::vector<Probe_Result> results =
        Run_Probe({Rule(slave.Port(), Read_Holding_Registers, 300, 1), other_unit}, options, stop);
    // Two rules at 200 ms each give at least 0.4 s; 0.39 leaves a margin for clock rounding.
    EXPECT_GE(Seconds_Since(start), 0.39);   // each waited its whole time-out
    EXPECT_LT(Seconds_Since(start), 5.0);
    for (const Probe_Result& result : results) {
        EXPECT_EQ(result.Outcome, Probe_Outcome::No_Answer);
        EXPECT_TRUE(result.Timed_Out);
        // The connection itself was made; the wait that ran out was the one for the answer.
        EXPECT_FALSE(result.In_Connect);
    }
    // A late answer must never be read as the next request's.
    EXPECT_EQ(slave.Settled_Connections(), 2);
}

TEST(Modbus_Probe, ARefusedPortFailsEveryRuleOfItWithTheSystemsReason)
{
    Refused_Port refused;
    const int port = refused.Port();
    Probe_Stop stop;
    std::vector<Probe_Result> results =
        Run_Probe({Rule(port, Read_Holding_Registers, 0, 1), Rule(port, Read_Coils, 0, 8)}, Probe_Options{}, stop);
    for (const Probe_Result& result : results) {
        EXPECT_EQ(result.Outcome, Probe_Outcome::No_Answer);
        EXPECT_TRUE(result.In_Connect);
        EXPECT_FALSE(result.Timed_Out);
        // The Reason is compared with the system's own text for ECONNREFUSED, so it does not
        // depend on one fixed wording.
        EXPECT_EQ(result.Reason, std::generic_category().message(ECONNREFUSED));
    }
}

TEST(Modbus_Probe, AStoppedSweepEndsAtOnceAndSaysWhichRulesWereNotAsked)
{
    Modbus_Test_Slave silent(Modbus_Test_Slave::Mode::Silent);
    Modbus_Test_Slave answering;
    Probe_Options options;
    options.Timeout_Ms = 10000;
    // With one connection at a time, the answering slave's rule can only start after the three
    // silent ones, and the stop comes first.
    options.Max_Connections = 1;   // the answering slave's rules wait behind the silent one
    std::vector<Probe_Rule> rules;
    for (int i = 0; i < 3; ++i)
        rules.push_back(Rule(silent.Port(), Read_Holding_Registers, 300, 1));
    rules.push_back(Rule(answering.Port(), Read_Holding_Registers, 300, 1));
    Probe_Stop stop;
    std::thread stopper([&] {
        // 300 ms falls well inside the first silent rule's 10 s wait, so the stop arrives while an
        // answer is still awaited.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop.Stop();
    });
    const Clock::time_point start = Clock::now();
    std::vector<Probe_Result> results = Run_Probe(rules, options, stop);
    stopper.join();
    // The 2 s bound is far below one 10 s time-out, so the stop must have ended the wait.
    EXPECT_LT(Seconds_Since(start), 2.0);
    // Even the rule whose answer was being awaited reads Not_Asked with Stopped, not No_Answer.
    for (const Probe_Result& result : results) {
        EXPECT_EQ(result.Outcome, Probe_Outcome::Not_Asked);
        EXPECT_EQ(result.Why, Not_Asked_Why::Stopped);
    }
    EXPECT_EQ(answering.Settled_Connections(), 0);
}

TEST(Modbus_Probe, FaultyRulesAndRulesPastTheTimeLimitAreNeverSent)
{
    Modbus_Test_Slave slave;
    Probe_Rule faulty = Rule(slave.Port(), Read_Holding_Registers, 300, 1);
    faulty.Fault = "Error row 1!! ...";
    Probe_Options options;
    // With a limit of 0 the sweep is already out of time before the first rule can be sent.
    options.Sweep_Limit_Ms = 0;
    Probe_Stop stop;
    std::vector<Probe_Result> results =
        Run_Probe({faulty, Rule(slave.Port(), Read_Holding_Registers, 300, 1)}, options, stop);
    // The fault is named ahead of the time limit for the faulty rule.
    EXPECT_EQ(results[0].Why, Not_Asked_Why::Rule_Fault);
    EXPECT_EQ(results[1].Why, Not_Asked_Why::Time_Limit);
    EXPECT_EQ(results[1].Outcome, Probe_Outcome::Not_Asked);
    // Neither rule reached the slave.
    EXPECT_EQ(slave.Settled_Connections(), 0);
}
