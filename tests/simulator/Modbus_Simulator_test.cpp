// The simulator on 127.0.0.1 with ports the system picks, asked by a
// libmodbus client: the tables the rules ask and nothing else, the patterns
// at a clock the test holds, writes applied and logged, the exceptions,
// the slave IDs not served, clients that misbehave beside one that does
// not, refusals naming the slave, and a stop that closes every socket.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <modbus/modbus.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "localisation/Lang_Text.h"
#include "simulator/Modbus_Simulator.h"
#include "probe/Modbus_Probe.h"
#include "probe/Probe_Values.h"
#include "simulator/Simulator_Report.h"

namespace {

// The port is always 502 here, so the plan's slave keys carry 502 whatever port the simulator
// really listens on.
Probe_Rule Rule(const std::string& ip, int id, int function, int address, int count)
{
    Probe_Rule rule;
    rule.Ip = ip;
    rule.Port = 502;
    rule.Slave_ID = id;
    rule.Function = function;
    rule.Address = address;
    rule.NPoint = count;
    return rule;
}

// Two slaves of one gateway (IDs 1 and 2) and one of another address, all
// put on 127.0.0.1: the first two share a listener, the third has its own
// only when mapped elsewhere (here: the same address, so its ID 3 joins).
Simulator_Plan Test_Plan()
{
    // Six rules: four tables of ID 1, one register of ID 2 at the same address, and one register
    // of ID 3 at another address; with Bind set and no map, Start expects them all on a single
    // listener.
    return Plan_Slaves({Rule("192.0.2.10", 1, 3, 100, 10), Rule("192.0.2.10", 1, 4, 0, 4),
                        Rule("192.0.2.10", 1, 1, 0, 16), Rule("192.0.2.10", 1, 2, 50, 8),
                        Rule("192.0.2.10", 2, 3, 0, 2), Rule("192.0.2.20", 3, 3, 7, 1)});
}

// An open TCP connection to 127.0.0.1:port (a misbehaving client).
int Raw_Connection(int port)
{
    // Returns -1 when the connect fails, which lets a caller check that nobody listens on the
    // port; on success the caller owns the socket and must close it.
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    return s;
}

struct Simulator_On_Loopback : ::testing::Test {
    Text_Table texts;
    // Starts at 2500 ms; the simulator's clock reads this value and never real time, so a test
    // moves time just by storing into it. It is atomic because the simulator answers while the
    // test's client call waits, so it is read outside the test's own flow.
    std::atomic<std::int64_t> clock_ms{2500};
    std::unique_ptr<Simulator> simulator;
    int port = 0;

    Simulator_On_Loopback() { Load_Default_Texts(texts); }

    void Start(bool unknown_exception = false, int max_connections = 32)
    {
        Simulator_Options options;
        options.Bind = "127.0.0.1";
        // Lets the system choose the listening port; the port actually taken is read back from
        // Endpoints below.
        options.System_Ports = true;
        options.Unknown_Unit_Exception = unknown_exception;
        options.Max_Connections = max_connections;
        options.Clock_Ms = [this] { return clock_ms.load(); };
        simulator = std::make_unique<Simulator>(Test_Plan(), options);
        const Simulator_Start start = simulator->Start();
        ASSERT_TRUE(start.Ok()) << Start_Fault_Message(start, texts);
        ASSERT_EQ(simulator->Endpoints().size(), 1u);
        port = simulator->Endpoints()[0].Local_Port;
    }

    // A client asking `unit`, waiting at most `timeout_ms` for each answer.
    std::unique_ptr<modbus_t, void (*)(modbus_t*)> Client(int unit, int timeout_ms = 2000)
    {
        modbus_t* context = modbus_new_tcp("127.0.0.1", port);
        modbus_set_slave(context, unit);
        // Splits the timeout into seconds and microseconds as libmodbus takes them: 2000 ms gives
        // 2 s and 0 µs, 300 ms gives 0 s and 300000 µs.
        modbus_set_response_timeout(context, static_cast<std::uint32_t>(timeout_ms / 1000),
                                    static_cast<std::uint32_t>(timeout_ms % 1000) * 1000);
        // A failed connect is recorded, but the context is still returned, so the test goes on and
        // later calls fail with their own errno.
        EXPECT_EQ(modbus_connect(context), 0) << modbus_strerror(errno);
        // The deleter closes the connection before freeing the context, so resetting the pointer
        // is how a test drops a connection.
        return {context, [](modbus_t* c) {
                    modbus_close(c);
                    modbus_free(c);
                }};
    }
};

// What a read gives: "ok" or the errno libmodbus reports.
struct Read_Case {
    const char* name;
    int unit, function, address, count;
    int error;   // 0: answered with values
};

TEST_F(Simulator_On_Loopback, ServesWhatTheRulesAskAndExceptionTwoElsewhere)
{
    Start();
    // The rules serve HR 100-109: 101 with 10 points reaches 110 and 99 lies before, so both must
    // be refused with illegal data address; the same holds for IR 4 past 0-3, IS 49 before 50-57,
    // and ID 2's HR 100, which only ID 1 serves.
    const Read_Case cases[] = {
        {"holding registers asked", 1, 3, 100, 10, 0},
        {"part of them", 1, 3, 104, 2, 0},
        {"one past the end", 1, 3, 101, 10, EMBXILADD},
        {"one before", 1, 3, 99, 1, EMBXILADD},
        {"input registers", 1, 4, 0, 4, 0},
        {"input register not asked", 1, 4, 4, 1, EMBXILADD},
        {"coils", 1, 1, 0, 16, 0},
        {"discrete inputs", 1, 2, 50, 8, 0},
        {"discrete input not asked", 1, 2, 49, 2, EMBXILADD},
        {"the second ID's registers", 2, 3, 0, 2, 0},
        {"not the first ID's", 2, 3, 100, 1, EMBXILADD},
        {"the other address's slave, by its ID", 3, 3, 7, 1, 0},
    };
    for (const Read_Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = Client(c.unit);
        // Both buffers hold 200 entries, more than any count in the cases.
        std::uint16_t registers[200];
        std::uint8_t bits[200];
        int got = 0;
        switch (c.function) {
        case 1: got = modbus_read_bits(client.get(), c.address, c.count, bits); break;
        case 2: got = modbus_read_input_bits(client.get(), c.address, c.count, bits); break;
        case 3: got = modbus_read_registers(client.get(), c.address, c.count, registers); break;
        case 4: got = modbus_read_input_registers(client.get(), c.address, c.count, registers); break;
        }
        // For an expected refusal, a read that succeeded maps to 0, so it can never match the
        // expected errno.
        if (c.error == 0)
            EXPECT_EQ(got, c.count) << modbus_strerror(errno);
        else
            EXPECT_EQ(got < 0 ? errno : 0, c.error);
    }
}

TEST_F(Simulator_On_Loopback, ValuesFollowThePatternsAtTheClock)
{
    Start();
    auto client = Client(1);
    // The clock is set before each round of reads, and every point read is checked against
    // Pattern_Value for the default kind of its address, so served values must match the pattern
    // functions exactly at the held clock.
    for (std::int64_t ms : {0, 2500, 7300, 61000}) {
        SCOPED_TRACE(ms);
        clock_ms = ms;
        std::uint16_t registers[10];
        std::uint8_t bits[16];
        ASSERT_EQ(modbus_read_registers(client.get(), 100, 10, registers), 10);
        for (int i = 0; i < 10; ++i) {
            const Sim_Table table = Sim_Table::Holding_Registers;
            const Point_Pattern pattern{Default_Pattern_Kind(table, 100 + i), 0};
            EXPECT_EQ(registers[i], Pattern_Value(pattern, table, 100 + i, ms)) << "HR " << 100 + i;
        }
        ASSERT_EQ(modbus_read_bits(client.get(), 0, 16, bits), 16);
        for (int i = 0; i < 16; ++i) {
            const Point_Pattern pattern{Default_Pattern_Kind(Sim_Table::Coils, i), 0};
            EXPECT_EQ(bits[i], Pattern_Value(pattern, Sim_Table::Coils, i, ms)) << "CS " << i;
        }
    }
    // HR 102 ramps over 20 s, 102 s ahead: at 2.5 s it is 4.5 s into its period.
    clock_ms = 2500;
    std::uint16_t value = 0;
    ASSERT_EQ(modbus_read_registers(client.get(), 102, 1, &value), 1);
    // 4.5 s into a 20 s ramp is 0.225 of the period; with ramps running from 0 to 1000, as the
    // Ramp cases in the pattern tests show, that gives 225.
    EXPECT_EQ(value, 225);
    // A value set keeps still.
    ASSERT_TRUE(simulator->Set_Value({"192.0.2.10", 502, 1}, Sim_Table::Holding_Registers, 102,
                                     {Pattern_Kind::Fixed, 4242}));
    clock_ms = 9000;
    ASSERT_EQ(modbus_read_registers(client.get(), 102, 1, &value), 1);
    EXPECT_EQ(value, 4242);
    // HR 99 lies outside the served 100-109, so Set_Value refuses it and returns false.
    EXPECT_FALSE(simulator->Set_Value({"192.0.2.10", 502, 1}, Sim_Table::Holding_Registers, 99, {}));
}

// The probe (the device's side as the tool frames it) asks every rule of
// the plan and reads what the patterns say, and a variable on a rule's
// bytes decodes to the value the probe's own decoding gives those registers.
TEST_F(Simulator_On_Loopback, TheProbeReadsEveryRuleAsThePatternsSay)
{
    Start();
    clock_ms = 4321;
    // These are the same six rules as Test_Plan, but they point at the loopback listener, so the
    // probe reaches the simulator as it would a device.
    std::vector<Probe_Rule> rules = {Rule("127.0.0.1", 1, 3, 100, 10), Rule("127.0.0.1", 1, 4, 0, 4),
                                     Rule("127.0.0.1", 1, 1, 0, 16), Rule("127.0.0.1", 1, 2, 50, 8),
                                     Rule("127.0.0.1", 2, 3, 0, 2), Rule("127.0.0.1", 3, 3, 7, 1)};
    for (Probe_Rule& rule : rules)
        rule.Port = port;
    Probe_Stop stop;
    // results is read by the same index as rules below, so the probe must give one result per
    // rule, in the rules' order.
    const std::vector<Probe_Result> results = Run_Probe(rules, {}, stop);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Probe_Rule& rule = rules[i];
        SCOPED_TRACE(Slave_Key_Text({rule.Ip, rule.Port, rule.Slave_ID}) + " function " + std::to_string(rule.Function));
        ASSERT_EQ(results[i].Outcome, Probe_Outcome::Ok);
        const Sim_Table table = Table_Of_Function(rule.Function);
        std::vector<std::uint16_t> expected;
        for (int address = rule.Address; address < rule.Address + rule.NPoint; ++address)
            expected.push_back(Pattern_Value({Default_Pattern_Kind(table, address), 0}, table, address, 4321));
        EXPECT_EQ(results[i].Values, expected);
    }
    TIEC61850_Var level{};
    level.Name = "Level";
    level.Data_Type = 4;   // a 2-byte Int, at the second register of HR 100-109
    level.Length = 2;
    level.Position = 2;
    level.Multiplication_Factor = 1.0f;
    // Data_Array_Bytes turns the first rule's ten registers into the bytes that variables are read
    // from; Position 2 with Length 2 covers the second register.
    const std::vector<Variable_Value> values = Variables_On({level}, Data_Array_Bytes(rules[0], results[0].Values));
    ASSERT_EQ(values.size(), 1u);
    // The expected text is that register read as a signed 16-bit number, so a register above 32767
    // would show as negative.
    EXPECT_EQ(values[0].Value, std::to_string(static_cast<std::int16_t>(results[0].Values[1])));
}

TEST_F(Simulator_On_Loopback, WritesAreAppliedKeptAndLogged)
{
    std::vector<Write_Record> heard;
    Start();
    // The listener is set after Start and before any write, so it hears all four writes below.
    simulator->On_Write([&](const Write_Record& record) { heard.push_back(record); });
    auto client = Client(1);
    const std::uint16_t written[3] = {7, 8, 9};
    const std::uint8_t coils[3] = {1, 0, 1};
    // The writes use functions 16, 6, 15 and 5, in that order, which is the order the log is
    // checked in.
    ASSERT_EQ(modbus_write_registers(client.get(), 103, 3, written), 3);
    ASSERT_EQ(modbus_write_register(client.get(), 109, 0xBEEF), 1);
    ASSERT_EQ(modbus_write_bits(client.get(), 4, 3, coils), 3);
    ASSERT_EQ(modbus_write_bit(client.get(), 15, 0), 1);
    // HR 110 is one past the served 100-109, so it is refused with illegal data address and is
    // neither applied nor logged.
    EXPECT_EQ(modbus_write_register(client.get(), 110, 1), -1);   // not asked: nothing written
    EXPECT_EQ(errno, EMBXILADD);

    // Registers 103-105 hold 7, 8 and 9, and 109 holds 0xBEEF; HR 100 was not written, so it must
    // still follow its pattern at the new clock.
    clock_ms = 123456;   // the patterns have moved on; the written points have not
    std::uint16_t registers[10];
    ASSERT_EQ(modbus_read_registers(client.get(), 100, 10, registers), 10);
    EXPECT_EQ(registers[3], 7);
    EXPECT_EQ(registers[5], 9);
    EXPECT_EQ(registers[9], 0xBEEF);
    EXPECT_EQ(registers[0], Pattern_Value({Default_Pattern_Kind(Sim_Table::Holding_Registers, 100), 0},
                                          Sim_Table::Holding_Registers, 100, 123456));
    std::uint8_t bits[16];
    ASSERT_EQ(modbus_read_bits(client.get(), 0, 16, bits), 16);
    EXPECT_EQ(bits[4], 1);
    EXPECT_EQ(bits[5], 0);
    EXPECT_EQ(bits[6], 1);
    EXPECT_EQ(bits[15], 0);

    const std::vector<Write_Record> log = simulator->Write_Log();
    // There are four entries, not five: the refused write to HR 110 is absent from the log.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Slave, (Slave_Key{"192.0.2.10", 502, 1}));
    EXPECT_EQ(log[0].Function, 16);
    EXPECT_EQ(log[0].Address, 103);
    EXPECT_EQ(log[0].Values, (std::vector<std::uint16_t>{7, 8, 9}));
    EXPECT_EQ(log[1].Function, 6);
    EXPECT_EQ(log[1].Values, (std::vector<std::uint16_t>{0xBEEF}));
    EXPECT_EQ(log[2].Function, 15);
    EXPECT_EQ(log[2].Table, Sim_Table::Coils);
    EXPECT_EQ(log[2].Values, (std::vector<std::uint16_t>{1, 0, 1}));
    EXPECT_EQ(log[3].Function, 5);
    EXPECT_EQ(heard.size(), 4u);
    // The stamp is far larger than any value the test clock ever held, so it is not taken from
    // Clock_Ms.
    EXPECT_GT(log[0].Unix_Ms, 1700000000000);
    EXPECT_NE(Write_Line(log[0], texts).find("write to 192.0.2.10:502 id 1: function 16, HR 103: 7 8 9"),
              std::string::npos);
    EXPECT_NE(Write_Json(log[0]).find(R"("function":16,"table":"HR","address":103,"values":[7,8,9]})"),
              std::string::npos);
    const Simulator_Counts counts = simulator->Counts();
    EXPECT_EQ(counts.Writes, 4);
    // Counts count requests by function whether refused or not: function 6 appears twice because
    // the refused write to HR 110 is counted, while Writes counts only the four applied. Functions
    // 1 and 3 are the two checking reads.
    EXPECT_EQ(counts.By_Function, (std::map<int, long>{{1, 1}, {3, 1}, {5, 1}, {6, 2}, {15, 1}, {16, 1}}));
}

// The answer to a raw request: its function byte and its exception code.
std::pair<int, int> Raw_Answer(modbus_t* client, std::vector<std::uint8_t> pdu_with_unit)
{
    // The buffer holds the largest Modbus TCP frame libmodbus allows.
    std::uint8_t answer[MODBUS_TCP_MAX_ADU_LENGTH];
    // The request is the unit byte followed by the PDU; libmodbus adds the TCP header.
    if (modbus_send_raw_request(client, pdu_with_unit.data(), static_cast<int>(pdu_with_unit.size())) < 0)
        return {-1, -1};
    const int length = modbus_receive_confirmation(client, answer);
    // Fewer than 9 bytes cannot hold the 7-byte TCP header plus the function and exception code,
    // so -1 is returned with errno telling why the receive failed.
    if (length < 9)
        return {-1, errno};
    return {answer[7], answer[8]};
}

TEST_F(Simulator_On_Loopback, FunctionsNotServedGetExceptionOneAndQuantitiesExceptionThree)
{
    Start();
    auto client = Client(1);
    // 126 registers is one more than a read may ask (125 is accepted in the shape tests), so the
    // answer is exception 3. An exception answer carries the function code with 0x80 added, so 3
    // becomes 0x83.
    EXPECT_EQ(Raw_Answer(client.get(), {1, 3, 0, 100, 0, 126}), std::make_pair(0x83, 3));   // 126 registers
    EXPECT_EQ(Raw_Answer(client.get(), {1, 8, 0, 0, 0, 0}), std::make_pair(0x88, 1));   // diagnostics
    EXPECT_EQ(Raw_Answer(client.get(), {1, 17}), std::make_pair(0x91, 1));               // report slave ID
    EXPECT_EQ(Raw_Answer(client.get(), {1, 43, 14, 1, 0}), std::make_pair(0xAB, 1));     // device identification
    std::uint16_t value = 0;
    // After four exceptions the same connection still gets a normal answer, so an exception does
    // not drop the client.
    EXPECT_EQ(modbus_read_registers(client.get(), 100, 1, &value), 1);   // the connection goes on
}

TEST_F(Simulator_On_Loopback, SlaveIdsNotServedThereGetNoAnswer)
{
    Start();
    // ID 9 is in no rule; the short 300 ms timeout keeps the expected wait for silence brief.
    auto silent = Client(9, 300);
    std::uint16_t value = 0;
    EXPECT_EQ(modbus_read_registers(silent.get(), 100, 1, &value), -1);
    EXPECT_EQ(errno, ETIMEDOUT);
    // The silent drop is still counted, once for the single request.
    EXPECT_EQ(simulator->Counts().Unknown_Unit, 1);
}

TEST_F(Simulator_On_Loopback, SlaveIdsNotServedThereGetExceptionElevenWhenAsked)
{
    // With Unknown_Unit_Exception set, the same unknown ID gets an exception, which libmodbus
    // reports as EMBXGTAR.
    Start(true);
    auto client = Client(9);
    std::uint16_t value = 0;
    EXPECT_EQ(modbus_read_registers(client.get(), 100, 1, &value), -1);
    EXPECT_EQ(errno, EMBXGTAR);
}

TEST_F(Simulator_On_Loopback, MisbehavingClientsDoNotHoldUpAnother)
{
    Start();
    // Half a request, never finished.
    const int half = Raw_Connection(port);
    ASSERT_GE(half, 0);
    // Three bytes are shorter than a TCP header, so this connection waits for the rest of a
    // request that never comes.
    ASSERT_EQ(send(half, "\x00\x01\x00", 3, MSG_NOSIGNAL), 3);
    // Junk.
    const int junk = Raw_Connection(port);
    std::string noise(700, '\xA5');
    ASSERT_EQ(send(junk, noise.data(), noise.size(), MSG_NOSIGNAL), static_cast<ssize_t>(noise.size()));
    // Requests whose answers are never read.
    const int deaf = Raw_Connection(port);
    const std::uint8_t request[] = {0, 1, 0, 0, 0, 6, 1, 3, 0, 100, 0, 10};
    // Sends without waiting until the socket's buffers fill; since the answers are never read, the
    // simulator's answers to this client cannot all be delivered.
    for (int i = 0; i < 2000; ++i)
        if (send(deaf, request, sizeof request, MSG_NOSIGNAL | MSG_DONTWAIT) < 0)
            break;
    // Quantities out of range, to the same slave, again and again.
    const int wrong = Raw_Connection(port);
    const std::uint8_t too_many[] = {0, 1, 0, 0, 0, 6, 1, 3, 0, 100, 0, 126};
    // Each request asks for 126 registers and earns exception 3; the return values are ignored
    // because a full buffer only means fewer requests are sent.
    for (int i = 0; i < 20; ++i)
        send(wrong, too_many, sizeof too_many, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Idle: connected, says nothing.
    const int idle = Raw_Connection(port);

    // A well-behaved client beside the five others: each of its 50 reads must be answered within
    // 500 ms, and all of them within 5 s.
    auto client = Client(1, 500);
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) {
        std::uint16_t registers[10];
        ASSERT_EQ(modbus_read_registers(client.get(), 100, 10, registers), 10) << "request " << i;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    for (int s : {half, junk, deaf, wrong, idle})
        close(s);
}

// Whether the simulator closed the connection (within two seconds).
bool Closed_By_Simulator(int s)
{
    pollfd waiting{s, POLLIN, 0};
    char byte;
    // True only when poll sees the socket readable within 2000 ms and recv then reads end of
    // stream; data arriving or a timeout gives false.
    return poll(&waiting, 1, 2000) == 1 && recv(s, &byte, 1, 0) == 0;
}

TEST_F(Simulator_On_Loopback, ConnectionsBeyondTheLimitAreClosedAtOnce)
{
    // The limit is two connections; the two clients fill it, so the third connection is the one
    // over the limit.
    Start(false, 2);
    auto first = Client(1);
    auto second = Client(1);
    std::uint16_t value = 0;
    // Each client reads once, so both connections are accepted and counted before the third one
    // opens.
    ASSERT_EQ(modbus_read_registers(first.get(), 100, 1, &value), 1);
    ASSERT_EQ(modbus_read_registers(second.get(), 100, 1, &value), 1);
    const int third = Raw_Connection(port);
    EXPECT_TRUE(Closed_By_Simulator(third));
    close(third);
    EXPECT_EQ(simulator->Counts().Refused_Connections, 1);
    second.reset();   // its place is free again once the simulator has seen it go
    bool served = false;
    // The simulator notices the freed place only some time after the client closes, so a new
    // client is tried up to 50 times, 100 ms apart, each with a fresh connection.
    for (int attempt = 0; attempt < 50 && !served; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto fourth = Client(1, 500);
        served = modbus_read_registers(fourth.get(), 100, 1, &value) == 1;
    }
    EXPECT_TRUE(served);
}

TEST_F(Simulator_On_Loopback, StopClosesEveryConnectionAndListener)
{
    Start();
    const int connected = Raw_Connection(port);
    ASSERT_GE(connected, 0);
    auto client = Client(1);
    std::uint16_t value = 0;
    ASSERT_EQ(modbus_read_registers(client.get(), 100, 1, &value), 1);
    // The test does not close the client still connected; Stop must close its socket and the raw
    // one too.
    simulator->Stop();
    EXPECT_FALSE(simulator->Running());
    EXPECT_TRUE(Closed_By_Simulator(connected));
    close(connected);
    // Connecting now fails, so the listener is gone, not just the accepted sockets.
    EXPECT_LT(Raw_Connection(port), 0);           // nobody listens any more
    // And it starts again on the same plan.
    const Simulator_Start again = simulator->Start();
    EXPECT_TRUE(again.Ok()) << Start_Fault_Message(again, texts);
}

// A port on 127.0.0.1 that something else listens on, for as long as this lives.
struct Taken_Port {
    // This is initialised before the constructor body runs, so bind and listen act on this socket.
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port = 0;
    Taken_Port()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // Port 0 in the zeroed address lets the system choose a free port; getsockname then reads
        // back which one it chose.
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(s, 1);
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~Taken_Port() { close(s); }
};

struct Refusal_Case {
    const char* name;
    std::vector<Probe_Rule> rules;
    std::string bind;
    std::vector<std::pair<std::string, std::string>> map;
    // Added to each rule's port 502 to give the port the simulator listens on.
    int port_offset;
    Start_Fault fault;
    std::string message;
};

TEST(Simulator_Refusals, NameTheSlaveAndTheReason)
{
    Text_Table texts;
    Load_Default_Texts(texts);
    Taken_Port taken;
    // With this offset, a rule's port 502 lands exactly on the taken port.
    const int offset = taken.port - 502;
    const Refusal_Case cases[] = {
        {"port in use", {Rule("192.0.2.10", 1, 3, 0, 1)}, "127.0.0.1", {}, offset, Start_Fault::Bind_Failed,
         "192.0.2.10:502 id 1 cannot be served on 127.0.0.1:" + std::to_string(taken.port)
             + ": the port is in use by another program"},
        {"address not here", {Rule("192.0.2.10", 1, 3, 0, 1)}, "", {{"192.0.2.10", "198.51.100.7"}}, offset,
         Start_Fault::Bind_Failed, "cannot be served on 198.51.100.7:" + std::to_string(taken.port)
                                       + ": that address is not assigned to this computer"},
        {"port past 65535", {Rule("192.0.2.10", 1, 3, 0, 1)}, "127.0.0.1", {}, 65535 - 501,
         Start_Fault::Port_Out_Of_Range, "the port 65536 is outside 1 to 65535"},
        {"same ID from two addresses", {Rule("192.0.2.10", 1, 3, 0, 1), Rule("192.0.2.20", 1, 3, 0, 1)},
         "127.0.0.1", {}, offset, Start_Fault::Same_Slave_ID,
         "192.0.2.10:502 id 1 and 192.0.2.20:502 id 1 would both be served on 127.0.0.1:"},
        {"nothing to serve", {}, "127.0.0.1", {}, 0, Start_Fault::No_Slaves, "no enabled rule names a slave"},
    };
    for (const Refusal_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulator_Options options;
        options.Bind = c.bind;
        options.Map = c.map;
        options.Port_Offset = c.port_offset;
        // Each case builds its own Simulator, so one refusal cannot leave a listener behind for
        // the next case.
        Simulator simulator(Plan_Slaves(c.rules), options);
        const Simulator_Start start = simulator.Start();
        EXPECT_EQ(start.Fault, c.fault);
        const std::string message = Start_Fault_Message(start, texts);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // A refused start must leave the simulator not running.
        EXPECT_FALSE(simulator.Running());
    }
}

// A map puts one slave address elsewhere, the rest follow the bind address.
TEST(Simulator_Places, MapBeforeBindAndPortOffset)
{
    // Binding port 0 finds a port that is free now; closing it frees the port for the simulator,
    // and the -1 keeps the destructor from closing the descriptor again.
    Taken_Port probe_port;   // a free port: taken, then let go below
    const int port = probe_port.port;
    close(probe_port.s);
    probe_port.s = -1;
    Simulator_Options options;
    options.Bind = "127.0.0.1";
    options.Map = {{"192.0.2.20", "127.0.0.2"}};
    options.Port_Offset = port - 502;
    Simulator simulator(Plan_Slaves({Rule("192.0.2.10", 1, 3, 0, 1), Rule("192.0.2.20", 1, 3, 0, 1)}), options);
    const Simulator_Start start = simulator.Start();
    // Another program may take the port between the close above and Start; that case is skipped
    // rather than failed.
    if (start.Fault == Start_Fault::Bind_Failed && start.Error == EADDRINUSE)
        GTEST_SKIP() << "the free port was taken meanwhile";
    ASSERT_TRUE(start.Ok());
    const std::vector<Served_Endpoint> endpoints = simulator.Endpoints();
    ASSERT_EQ(endpoints.size(), 2u);
    EXPECT_EQ(endpoints[0].Local_Ip, "127.0.0.1");
    EXPECT_EQ(endpoints[0].Local_Port, port);
    EXPECT_EQ(endpoints[0].Slaves, (std::vector<Slave_Key>{{"192.0.2.10", 502, 1}}));
    EXPECT_EQ(endpoints[1].Local_Ip, "127.0.0.2");
    EXPECT_EQ(endpoints[1].Slaves, (std::vector<Slave_Key>{{"192.0.2.20", 502, 1}}));
}

}   // namespace
