// The probe against slaves that misbehave on purpose (see
// Scripted_Modbus_Slave.h): answers the protocol forbids are refused and
// named, bytes beyond one answer never reach another rule, an answer that
// trickles in is bounded as a whole, and so is the sweep; unknown exception
// codes and closed connections are called what they are; a slave that has
// not answered is not asked again; the shortest time-out is a real wait.
// Whatever the slave does, the probe only ever reads.
#include <gtest/gtest.h>

#include <memory>

#include "localisation/Lang_Text.h"
#include "probe/Modbus_Test_Slave.h"
#include "probe/Probe_Report.h"
#include "probe/Probe_Test_Support.h"
#include "probe/Scripted_Modbus_Slave.h"

namespace {

using Values = std::vector<std::uint16_t>;

constexpr int Unit = 5;

// Holding registers from 300: what a well-behaved slave answers, each
// register holding 0x1000 plus its address.
Bytes Registers_Pdu(const Bytes& request)
{
    const int address = request[8] << 8 | request[9];
    const int count = request[10] << 8 | request[11];
    Bytes pdu = {Read_Holding_Registers, static_cast<std::uint8_t>(2 * count)};
    for (int i = 0; i < count; ++i) {
        const int value = 0x1000 + address + i;
        pdu.push_back(static_cast<std::uint8_t>(value >> 8));
        pdu.push_back(static_cast<std::uint8_t>(value));
    }
    return pdu;
}

Bytes Good(const Bytes& request)
{
    return Frame(request, Registers_Pdu(request));
}

Bytes First_Bytes(Bytes bytes, std::size_t count)
{
    bytes.resize(count);
    return bytes;
}

// The slave's first answer is `first`; every later request is answered well.
Slave_Script First_Then_Good(std::function<Scripted_Reply(const Bytes&)> first)
{
    return [first](const Bytes& request, int number) {
        return number == 1 ? first(request) : Scripted_Reply{Good(request)};
    };
}

Probe_Rule Registers(int port, int address, int npoint, int row, int unit = Unit)
{
    Probe_Rule rule = Rule(port, Read_Holding_Registers, address, npoint);
    rule.Slave_ID = unit;
    rule.Row = row;
    return rule;
}

struct Misbehaving_Slave : ::testing::Test {
    Text_Table texts;
    Probe_Options options;
    Probe_Stop stop;
    std::vector<std::unique_ptr<Scripted_Modbus_Slave>> slaves;

    Misbehaving_Slave()
    {
        Load_Default_Texts(texts);
        options.Timeout_Ms = 2000;
    }

    std::string Text(const Probe_Rule& rule, const Probe_Result& result)
    {
        return Result_Text(rule, result, texts, options.Timeout_Ms);
    }

    // The slaves live as long as the test: whatever they did, they were
    // asked nothing but reads.
    Scripted_Modbus_Slave& New_Slave(Slave_Script script)
    {
        return *slaves.emplace_back(std::make_unique<Scripted_Modbus_Slave>(std::move(script)));
    }
    void TearDown() override
    {
        for (const auto& slave : slaves)
            for (int function : slave->Functions_Asked())
                EXPECT_TRUE(function >= Read_Coils && function <= Read_Input_Registers) << function;
    }
};

}   // namespace

// Each forbidden first answer is refused with its mismatch named; the
// connection it came on is closed, so the next rule asks on a new one and
// gets its own answer.
TEST_F(Misbehaving_Slave, AnswersTheProtocolForbidsAreRefusedAndNamed)
{
    struct Case {
        const char* what;
        std::function<Bytes(const Bytes&)> answer;
        std::string text;   // the start of the result's text
    } cases[] = {
        {"another unit", [](const Bytes& r) { return Frame(r, Registers_Pdu(r), {.Unit = 2}); },
         "answer refused: it comes from unit 2, the request was for unit 5"},
        {"protocol 1", [](const Bytes& r) { return Frame(r, Registers_Pdu(r), {.Protocol = 1}); },
         "answer refused: its protocol identifier is 1, not 0"},
        {"length 65535", [](const Bytes& r) { return Frame(r, Registers_Pdu(r), {.Length = 65535}); },
         "answer refused: its MBAP length is 65535, not 7"},
        {"length 2", [](const Bytes& r) { return Frame(r, Registers_Pdu(r), {.Length = 2}); },
         "answer refused: its MBAP length is 2, not 7"},
        {"another transaction",
         [](const Bytes& r) { return Frame(r, Registers_Pdu(r), {.Transaction = (r[0] << 8 | r[1]) ^ 0x4000}); },
         "answer refused: it carries transaction "},
        {"another function", [](const Bytes& r) { return Frame(r, {Read_Input_Registers, 4, 1, 2, 3, 4}); },
         "answer refused: it answers function 4, the request was function 3"},
        {"byte count", [](const Bytes& r) { return Frame(r, {Read_Holding_Registers, 2, 1, 2, 3, 4}); },
         "answer refused: it counts 2 data bytes, the request asked for 4"},
        {"exception length", [](const Bytes& r) { return Frame(r, {0x83, 2, 0}); },
         "answer refused: its MBAP length is 4, not 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scripted_Modbus_Slave& slave =
            New_Slave(First_Then_Good([&](const Bytes& r) { return Scripted_Reply{c.answer(r)}; }));
        const std::vector<Probe_Rule> rules = {Registers(slave.Port(), 300, 2, 1), Registers(slave.Port(), 302, 1, 2)};
        std::vector<Probe_Result> results = Run_Probe(rules, options, stop);
        EXPECT_EQ(results[0].Outcome, Probe_Outcome::No_Answer);
        EXPECT_EQ(Text(rules[0], results[0]).substr(0, c.text.size()), c.text);
        EXPECT_EQ(results[1].Outcome, Probe_Outcome::Ok);
        EXPECT_EQ(results[1].Values, Values{0x1000 + 302});
        EXPECT_EQ(slave.Settled_Connections(), 2);
    }
}

// Bytes after an answer or an exception, or a second answer, are never read
// as the next rule's: that connection is closed after the first frame.
TEST_F(Misbehaving_Slave, BytesBeyondOneAnswerNeverReachTheNextRule)
{
    struct Case {
        const char* what;
        std::function<Bytes(const Bytes&)> sent;
        Probe_Outcome first;
    } cases[] = {
        {"stray bytes", [](const Bytes& r) { return Joined(Good(r), {0, 0, 0}); }, Probe_Outcome::Ok},
        {"a second answer", [](const Bytes& r) { return Joined(Good(r), Good(r)); }, Probe_Outcome::Ok},
        {"an answer after an exception", [](const Bytes& r) { return Joined(Frame(r, {0x83, 2}), Good(r)); },
         Probe_Outcome::Exception},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scripted_Modbus_Slave& slave =
            New_Slave(First_Then_Good([&](const Bytes& r) { return Scripted_Reply{c.sent(r)}; }));
        const std::vector<Probe_Rule> rules = {Registers(slave.Port(), 300, 2, 1), Registers(slave.Port(), 302, 1, 2)};
        std::vector<Probe_Result> results = Run_Probe(rules, options, stop);
        EXPECT_EQ(results[0].Outcome, c.first);
        EXPECT_EQ(results[1].Outcome, Probe_Outcome::Ok) << Text(rules[1], results[1]);
        EXPECT_EQ(results[1].Values, Values{0x1000 + 302});
        EXPECT_EQ(slave.Settled_Connections(), 2);
    }
}

TEST_F(Misbehaving_Slave, AnAnswerThatTricklesInIsBoundedAsAWhole)
{
    // 13 bytes, one every 250 ms: each gap is well within the time-out, the
    // whole answer (3 s) is not.
    Scripted_Modbus_Slave& slave = New_Slave([](const Bytes& r, int) { return Scripted_Reply{Good(r), 250}; });
    options.Timeout_Ms = 400;
    const Probe_Rule rule = Registers(slave.Port(), 300, 2, 1);
    const Probe_Clock::time_point start = Probe_Clock::now();
    std::vector<Probe_Result> results = Run_Probe({rule}, options, stop);
    EXPECT_GE(Seconds_Since(start), 0.39);
    EXPECT_LT(Seconds_Since(start), 2.5);
    EXPECT_EQ(results[0].Outcome, Probe_Outcome::No_Answer);
    EXPECT_EQ(Text(rule, results[0]), "no answer within 400 ms");
}

// The sweep's limit ends a wait for an answer, and no rule starts after it.
TEST_F(Misbehaving_Slave, NoRuleIsStartedOrStillWaitingAfterTheSweepsLimit)
{
    Scripted_Modbus_Slave& silent = New_Slave([](const Bytes&, int) { return Scripted_Reply{}; });
    Modbus_Test_Slave answering;
    options.Timeout_Ms = 20000;
    options.Sweep_Limit_Ms = 300;
    options.Max_Connections = 1;   // the answering slave's rule waits behind the silent one
    const std::vector<Probe_Rule> rules = {Registers(silent.Port(), 300, 1, 1),
                                           Rule(answering.Port(), Read_Holding_Registers, 300, 1)};
    const Probe_Clock::time_point start = Probe_Clock::now();
    std::vector<Probe_Result> results = Run_Probe(rules, options, stop);
    EXPECT_GE(Seconds_Since(start), 0.29);
    EXPECT_LT(Seconds_Since(start), 10.0);
    EXPECT_EQ(results[0].Outcome, Probe_Outcome::No_Answer);
    EXPECT_EQ(Text(rules[0], results[0]), "no answer before the time limit of the test");
    EXPECT_EQ(results[1].Outcome, Probe_Outcome::Not_Asked);
    EXPECT_EQ(Text(rules[1], results[1]), "not asked: the time limit of the test was reached");
    EXPECT_EQ(answering.Settled_Connections(), 0);
}

TEST_F(Misbehaving_Slave, UnknownExceptionsAndClosedConnectionsAreCalledWhatTheyAre)
{
    struct Case {
        const char* what;
        std::function<Scripted_Reply(const Bytes&)> reply;
        Probe_Outcome outcome;
        std::string text;
    } cases[] = {
        {"code 0", [](const Bytes& r) { return Scripted_Reply{Frame(r, {0x83, 0})}; }, Probe_Outcome::Exception,
         "exception 0 (unknown)"},
        {"code 12", [](const Bytes& r) { return Scripted_Reply{Frame(r, {0x83, 12})}; }, Probe_Outcome::Exception,
         "exception 12 (unknown)"},
        {"code 255", [](const Bytes& r) { return Scripted_Reply{Frame(r, {0x83, 255})}; }, Probe_Outcome::Exception,
         "exception 255 (unknown)"},
        {"closed mid-frame",
         [](const Bytes& r) { return Scripted_Reply{First_Bytes(Good(r), 9), 0, true}; },
         Probe_Outcome::No_Answer, "no answer: the slave closed the connection in the middle of an answer"},
        {"closed mid-header",
         [](const Bytes& r) { return Scripted_Reply{First_Bytes(Good(r), 3), 0, true}; },
         Probe_Outcome::No_Answer, "no answer: the slave closed the connection in the middle of an answer"},
        {"closed at once", [](const Bytes&) { return Scripted_Reply{{}, 0, true}; }, Probe_Outcome::No_Answer,
         "no answer: the slave closed the connection without answering"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scripted_Modbus_Slave& slave = New_Slave([&](const Bytes& r, int) { return c.reply(r); });
        const Probe_Rule rule = Registers(slave.Port(), 300, 2, 1);
        std::vector<Probe_Result> results = Run_Probe({rule}, options, stop);
        EXPECT_EQ(results[0].Outcome, c.outcome);
        EXPECT_EQ(Text(rule, results[0]), c.text);
    }
}

// One silent answer is enough: the other rules of that address, port and
// unit are not asked (each would cost a whole time-out), and say which rule
// went unanswered; another unit behind the same address is still asked.
TEST_F(Misbehaving_Slave, AfterATimeOutTheSameSlaveIsNotAskedAgain)
{
    Scripted_Modbus_Slave& silent = New_Slave([](const Bytes&, int) { return Scripted_Reply{}; });
    options.Timeout_Ms = 200;
    const int port = silent.Port();
    const std::vector<Probe_Rule> rules = {Registers(port, 300, 1, 3), Registers(port, 301, 1, 4),
                                           Registers(port, 302, 1, 5, Unit + 1), Registers(port, 303, 1, 6)};
    std::vector<Probe_Result> results = Run_Probe(rules, options, stop);
    const std::string within = "no answer within 200 ms";
    const std::string not_asked = "not asked: read 3 got no answer from the same slave";
    const std::string expected[] = {within, not_asked, within, not_asked};
    for (std::size_t i = 0; i < rules.size(); ++i)
        EXPECT_EQ(Text(rules[i], results[i]), expected[i]) << i;
    EXPECT_EQ(silent.Functions_Asked().size(), 2u);
}

// 1 ms is a real wait: the connection is made and the answer awaited.
TEST_F(Misbehaving_Slave, TheShortestTimeOutStillConnects)
{
    Scripted_Modbus_Slave& silent = New_Slave([](const Bytes&, int) { return Scripted_Reply{}; });
    options.Timeout_Ms = 1;
    const Probe_Rule rule = Registers(silent.Port(), 300, 1, 1);
    std::vector<Probe_Result> results = Run_Probe({rule}, options, stop);
    EXPECT_EQ(results[0].Outcome, Probe_Outcome::No_Answer);
    EXPECT_FALSE(results[0].In_Connect);
    EXPECT_EQ(Text(rule, results[0]), "no answer within 1 ms");
}

// A rule that somehow carries a function other than the four reads is not
// sent at all.
TEST_F(Misbehaving_Slave, OnlyTheFourReadsAreEverSent)
{
    Scripted_Modbus_Slave& slave = New_Slave([](const Bytes& r, int) { return Scripted_Reply{Good(r)}; });
    std::vector<Probe_Rule> rules;
    for (int function : {5, 6, 15, 16, 0, 0x83}) {
        rules.push_back(Registers(slave.Port(), 300, 1, 1));
        rules.back().Function = function;
    }
    for (const Probe_Result& result : Run_Probe(rules, options, stop))
        EXPECT_EQ(result.Outcome, Probe_Outcome::Not_Asked);
    EXPECT_EQ(slave.Settled_Connections(), 0);
}
