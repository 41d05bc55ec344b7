// The live monitor against slaves on 127.0.0.1 inside the test: values
// decoded per Type, Length, swap and conversion as the probe decodes them,
// only read functions on the wire, each rule at its own poll time, a stop
// that ends all traffic at once, the decoded log of one rule, and a slave
// that refuses the connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "localisation/Lang_Text.h"
#include "monitor/Monitor_Report.h"

#include "monitor/Monitor_Test_Support.h"
#include "probe/Modbus_Test_Slave.h"
#include "probe/Scripted_Modbus_Slave.h"

namespace {

// Registers and bits a scripted slave answers every read with, from the
// first address asked: 25.0f, 241, -2, 3.14159f, 25.0f with its words
// swapped; bits 1 0 1 1.
const std::vector<std::uint16_t> Served_Registers = {0x41C8, 0x0000, 0x00F1, 0xFFFE,
                                                     0x4049, 0x0FDB, 0x0000, 0x41C8};
const std::vector<std::uint8_t> Served_Bits = {1, 0, 1, 1};

Scripted_Reply Serve(const Bytes& request, int)
{
    // Byte 7 is the function code after the seven-byte Modbus TCP header, and bytes 10-11 hold the
    // big-endian quantity asked. The starting address in bytes 8-9 is not read, so every read is
    // served from the start of the tables.
    const int function = request[7];
    const int count = request[10] << 8 | request[11];
    Bytes pdu = {static_cast<std::uint8_t>(function)};
    if (function == Read_Holding_Registers || function == Read_Input_Registers) {
        // The byte count comes first, then each register high byte first. Index i cycles through
        // the eight served registers, so a count of 10 serves registers 0-7 and then 0x41C8,
        // 0x0000 again.
        pdu.push_back(static_cast<std::uint8_t>(2 * count));
        for (int i = 0; i < count; ++i) {
            const std::uint16_t value = Served_Registers[static_cast<std::size_t>(i) % Served_Registers.size()];
            pdu.push_back(static_cast<std::uint8_t>(value >> 8));
            pdu.push_back(static_cast<std::uint8_t>(value));
        }
    } else if (function == Read_Coils || function == Read_Discrete_Inputs) {
        // Bits are packed low bit first into (count + 7) / 8 bytes; for a count of 4 the single
        // byte is 1 | 0<<1 | 1<<2 | 1<<3 = 0x0D.
        pdu.push_back(static_cast<std::uint8_t>((count + 7) / 8));
        for (int byte = 0; byte < (count + 7) / 8; ++byte) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8 && byte * 8 + bit < count; ++bit)
                bits |= static_cast<std::uint8_t>(Served_Bits[static_cast<std::size_t>(byte * 8 + bit) % 4] << bit);
            pdu.push_back(bits);
        }
    } else {
        // Any other function gets an exception reply: the function with its high bit set and code
        // 1, the Modbus illegal-function code.
        pdu = {static_cast<std::uint8_t>(function | 0x80), 1};
    }
    return {Frame(request, pdu)};
}

// Returns the variables' values in the order Variable_States lists them; the tests compare them by
// position with their cases.
std::vector<std::string> Values_By_Name(const Live_Monitor& monitor)
{
    std::vector<std::string> values;
    for (const Variable_Status& status : monitor.Variable_States())
        values.push_back(status.Value.Value);
    return values;
}

}   // namespace

TEST(Live_Monitor, EachVariableReadsAsTheProbeDecodesItsTypeLengthSwapAndConversion)
{
    Scripted_Modbus_Slave slave(Serve);
    const int port = slave.Port();
    // Registers fill bytes 0-15 (41 C8 00 00 00 F1 FF FE 40 49 0F DB 00 00
    // 41 C8), input registers the same from 32; coils 1 0 1 1 from bit 2 of
    // byte 20.
    Monitor_Rule coils = Monitored(Rule(port, Read_Coils, 0, 4), 50, 20);
    // The coils land from bit 2 of byte 20, so the coil values 1 0 1 1 sit at bits 2, 3, 4 and 5,
    // which bit_on, bit_off and bit_last read.
    coils.Rule.Start_Bit = 2;
    std::vector<Monitor_Rule> rules = {Monitored(Rule(port, Read_Holding_Registers, 0, 8), 50, 0),
                                       Monitored(Rule(port, Read_Input_Registers, 0, 8), 50, 32), coils};
    // Worked expectations: int16_swap reads F1 00, and 0xF100 as int16 is -3840. int32 reads
    // 00F1FFFE = 241 * 65536 + 65534 = 15859710, and int32_swap_word reads FFFE00F1, which is
    // -130831. int8 at byte 5 is 0xF1 = -15, and int_factor_cut is 241 * 0.5 = 120.5, cut to 120.
    // float_swap_word at byte 12 reads 00 00 41 C8 and swaps back to 25.0f. Bytes 15-16 are only
    // half covered by the holding registers and byte 100 by no rule, so both values stay empty.
    struct Case {
        TIEC61850_Var variable;
        const char* value;
    } cases[] = {
        {Variable("float", 6, 0, 4), "25"},
        {Variable("float_swap_word", 6, 12, 4, 1.0f, 0, 2), "25"},
        {Variable("float_factor", 6, 8, 4, 2.0f), "6.283185"},
        {Variable("float_to_int_cut", 4, 8, 4, 1.0f, 2), "3"},
        {Variable("int16", 4, 4, 2), "241"},
        {Variable("int16_swap", 4, 4, 2, 1.0f, 0, 1), "-3840"},
        {Variable("int16_negative", 4, 6, 2), "-2"},
        {Variable("int32", 4, 4, 4), "15859710"},
        {Variable("int32_swap_word", 4, 4, 4, 1.0f, 0, 2), "-130831"},
        {Variable("int8", 4, 5, 1), "-15"},
        {Variable("int_factor_cut", 4, 4, 2, 0.5f), "120"},
        {Variable("int_to_float", 4, 4, 2, 0.5f, 1), "120.5"},
        {Variable("input_int16", 4, 36, 2), "241"},
        {Variable("bit_on", 2, 20, 1, 1.0f, 0, 0, 2), "1"},
        {Variable("bit_off", 2, 20, 1, 1.0f, 0, 0, 3), "0"},
        {Variable("bit_last", 2, 20, 1, 1.0f, 0, 0, 5), "1"},
        {Variable("partly_on_registers", 4, 15, 2), ""},
        {Variable("on_no_rule", 4, 100, 2), ""},
    };
    std::vector<TIEC61850_Var> variables;
    for (const Case& c : cases)
        variables.push_back(c.variable);
    Place_Variables(rules, variables);
    Live_Monitor monitor(rules, variables, Monitor_Options{});
    monitor.Start();
    // Waits until every rule has at least one answer, so each rule's bytes have been answered once
    // before the monitor is stopped and its values are read.
    ASSERT_TRUE(Wait_For([&] {
        std::vector<Rule_Status> states = monitor.Rule_States();
        return std::all_of(states.begin(), states.end(), [](const Rule_Status& s) { return s.Answers > 0; });
    }));
    monitor.Stop();
    const std::vector<std::string> values = Values_By_Name(monitor);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(values[i], cases[i].value) << cases[i].variable.Name;
}

TEST(Live_Monitor, OnlyReadFunctionsReachTheSlaveAndRulesThatCannotBeAskedAreNotPolled)
{
    Scripted_Modbus_Slave slave(Serve);
    const int port = slave.Port();
    // A rule whose Fault is set must not be polled; the test expects its Polls to stay 0, like the
    // two write rules.
    Monitor_Rule faulty = Monitored(Rule(port, Read_Holding_Registers, 0, 1), 50);
    faulty.Rule.Fault = "the rule's check fails";
    // Rules 0-3 use the four read functions. Rules 4 and 5 use functions 5 and 16, the Modbus
    // write single coil and write multiple registers, and rule 6 is the faulty one.
    std::vector<Monitor_Rule> rules = {
        Monitored(Rule(port, Read_Coils, 0, 4), 50),
        Monitored(Rule(port, Read_Discrete_Inputs, 0, 4), 50),
        Monitored(Rule(port, Read_Holding_Registers, 0, 2), 50),
        Monitored(Rule(port, Read_Input_Registers, 0, 2), 50),
        Monitored(Rule(port, 5, 0, 1), 50),    // a write function: never framed
        Monitored(Rule(port, 16, 0, 2), 50),
        faulty,
    };
    Live_Monitor monitor(rules, {}, Monitor_Options{});
    monitor.Start();
    // Three answers from rule 3 leave time for every other rule to have been sent at least once
    // had it been polled; the slave's list of functions asked is then checked for reads only.
    ASSERT_TRUE(Wait_For([&] { return monitor.Rule_States()[3].Answers >= 3; }));
    monitor.Stop();
    std::vector<int> functions = slave.Functions_Asked();
    ASSERT_FALSE(functions.empty());
    for (int function : functions)
        EXPECT_TRUE(Is_Read_Function(function)) << function;
    const std::vector<Rule_Status> states = monitor.Rule_States();
    // Index 4 onward holds the two write rules and the faulty rule.
    for (std::size_t i = 4; i < states.size(); ++i)
        EXPECT_EQ(states[i].Polls, 0u) << i;
}

TEST(Live_Monitor, EachRuleIsPolledAtItsOwnPollTime)
{
    Modbus_Test_Slave slave;
    const int port = slave.Port();
    Monitor_Options options;
    // The monitor stops itself at End; Wait returns once it has, without a call to Stop.
    options.End = Probe_Clock::now() + std::chrono::milliseconds(1000);
    // Monitor_Poll_Ms("1") raises the cell to the 50 ms floor, as the next test shows.
    Live_Monitor monitor({Monitored(Rule(port, Read_Holding_Registers, 300, 1), 100),
                          Monitored(Rule(port, Read_Holding_Registers, 301, 1), 500),
                          Monitored(Rule(port, Read_Input_Registers, 400, 1), Monitor_Poll_Ms("1"))},
                         {}, options);
    monitor.Start();
    monitor.Wait();
    EXPECT_FALSE(monitor.Running());
    // The bounds leave room for scheduling around the expected counts of about 10, 2 to 3, and 20.
    const std::vector<Rule_Status> states = monitor.Rule_States();
    EXPECT_GE(states[0].Answers, 7u);   // every 100 ms for a second: 10
    EXPECT_LE(states[0].Answers, 11u);
    EXPECT_GE(states[1].Answers, 2u);   // at 0 and 500 ms
    EXPECT_LE(states[1].Answers, 3u);
    EXPECT_GE(states[2].Answers, 14u);   // at the floor of 50 ms: 20
    EXPECT_LE(states[2].Answers, 21u);
    EXPECT_EQ(slave.Settled_Connections(), 1);   // one connection, kept
}

TEST(Live_Monitor, PollTimesBelowTheFloorOrNotNumbersPollAtTheFloor)
{
    // Values under 50 are raised to 50, blanks around a number are accepted, large values are
    // kept, and an empty cell, text or a negative number falls back to 50.
    const struct {
        const char* cell;
        int ms;
    } cases[] = {{"1", 50}, {"49", 50}, {"50", 50}, {" 250 ", 250}, {"100000000", 100000000}, {"", 50},
                 {"abc", 50}, {"-5", 50}};
    for (const auto& c : cases)
        EXPECT_EQ(Monitor_Poll_Ms(c.cell), c.ms) << c.cell;
}

TEST(Live_Monitor, StopEndsAllTrafficAtOnceEvenWhileAnAnswerIsAwaited)
{
    // The silent slave takes the request and never answers; with a 20 s time-out the monitor is
    // still waiting on rule 0 when Stop is called.
    Modbus_Test_Slave silent(Modbus_Test_Slave::Mode::Silent);
    Modbus_Test_Slave answering;
    Monitor_Options options;
    options.Timeout_Ms = 20000;
    Live_Monitor monitor({Monitored(Rule(silent.Port(), Read_Holding_Registers, 300, 1), 50),
                          Monitored(Rule(answering.Port(), Read_Holding_Registers, 300, 1), 50)},
                         {}, options);
    monitor.Start();
    // One request to the silent slave shows the wait is under way, and three to the answering one
    // show that polling runs.
    ASSERT_TRUE(Wait_For([&] { return silent.Requests() == 1 && answering.Requests() >= 3; }));
    const Probe_Clock::time_point start = Probe_Clock::now();
    monitor.Stop();
    // Stop must not wait out the 20 s time-out: it has to return within half a second.
    EXPECT_LT(Seconds_Since(start), 0.5);
    EXPECT_FALSE(monitor.Running());
    const int asked = answering.Requests();
    // A 300 ms pause, six poll periods, with unchanged request counts shows that nothing still
    // polls after Stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(answering.Requests(), asked);
    EXPECT_EQ(silent.Requests(), 1);
    // The waiting request was given up, not counted as the slave's time-out.
    EXPECT_EQ(monitor.Rule_States()[0].Polls, 0u);
}

TEST(Live_Monitor, TheLogOfOneRuleNamesRequestAnswerAndExceptionAndCountsAreKept)
{
    Modbus_Test_Slave slave;
    const int port = slave.Port();
    Text_Table texts;
    Load_Default_Texts(texts);
    Live_Monitor monitor({Monitored(Rule(port, Read_Holding_Registers, 300, 2), 50),
                          Monitored(Rule(port, Read_Holding_Registers, 305, 10), 50)},   // beyond 309
                         {}, Monitor_Options{});
    // Logging is on for rule 1 from the start and is switched to rule 0 after two of its
    // exceptions. Every entry taken afterwards must belong to rule 0, so switching drops what was
    // logged before.
    monitor.Log_Rule(1);
    monitor.Start();
    ASSERT_TRUE(Wait_For([&] { return monitor.Rule_States()[1].Exceptions >= 2; }));
    monitor.Log_Rule(0);
    ASSERT_TRUE(Wait_For([&] { return monitor.Rule_States()[0].Answers >= 4; }));
    monitor.Stop();
    const std::vector<Log_Entry> log = monitor.Take_Log();
    ASSERT_FALSE(log.empty());
    for (const Log_Entry& entry : log)
        EXPECT_EQ(entry.Rule, 0u);   // the log began anew with the rule chosen
    EXPECT_EQ(log.back().Request.Function, Read_Holding_Registers);
    EXPECT_EQ(log.back().Request.Address, 300);
    EXPECT_EQ(log.back().Request.Count, 2);
    // The answer 0x0001 0x00F1 is what the test slave holds at addresses 300-301, shown in hex and
    // then in decimal; the arrow is U+2192.
    const std::string answered = Log_Line(monitor.Rules()[0], log.back(), texts, 1000);
    EXPECT_NE(answered.find("request: unit 1, function 3 (HR), address 300, count 2 \u2192 answer: 0x0001 0x00F1 (1 241), OK"),
              std::string::npos)
        << answered;
    // No entry of rule 1 is left in the log, so one is built from rule 1's request and its last
    // result to check how an exception is worded.
    Log_Entry exception{1, Wall_Clock::now(), Request_Of(monitor.Rules()[1].Rule, 0), monitor.Rule_States()[1].Last};
    const std::string refused = Log_Line(monitor.Rules()[1], exception, texts, 1000);
    EXPECT_NE(refused.find("answer: exception 2 illegal data address"), std::string::npos) << refused;
    const Rule_Status counted = monitor.Rule_States()[1];
    // Every poll of rule 1 ends in exception 2 because its range passes address 309, so Exceptions
    // equals Polls and nothing counts as an answer.
    EXPECT_EQ(counted.Exceptions, counted.Polls);
    EXPECT_EQ(counted.Answers, 0u);
}

TEST(Live_Monitor, ARefusingSlaveCostsOneConnectionAttemptPerTimeOutYetEveryPollIsCounted)
{
    Monitor_Options options;
    options.Timeout_Ms = 400;
    options.End = Probe_Clock::now() + std::chrono::milliseconds(600);
    Live_Monitor monitor({Monitored(Rule(1, Read_Holding_Registers, 0, 1), 50)}, {}, options);   // port 1: refused
    monitor.Start();
    monitor.Wait();
    const Rule_Status status = monitor.Rule_States()[0];
    // At a 50 ms poll time about 12 polls fall due in 600 ms. At least 8 must be counted although
    // the connection keeps being refused, each as a failure with no answer, and the last one is
    // marked as lost while connecting.
    EXPECT_GE(status.Polls, 8u);
    EXPECT_EQ(status.Failures, status.Polls);
    EXPECT_EQ(status.Last.Outcome, Probe_Outcome::No_Answer);
    EXPECT_TRUE(status.Last.In_Connect);
}
