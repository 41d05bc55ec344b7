// The live monitor against the slave simulator of the same rules, on
// 127.0.0.1 with ports the system picks: every rule answers with what the
// simulator serves (values set, or the patterns at a clock the test holds),
// every variable reads as the probe's decoding gives it per Type, Length,
// swap, swap word and conversion, a write from another client is applied
// and logged while the monitor polls, and only read functions came from the
// monitor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <tuple>

#include <modbus/modbus.h>

#include "localisation/Lang_Text.h"
#include "monitor/Monitor_Test_Support.h"
#include "probe/Probe_Frames.h"
#include "simulator/Modbus_Simulator.h"
#include "simulator/Simulator_Report.h"

namespace {

constexpr std::int64_t Held_Clock_Ms = 4321;

Probe_Rule Configured(int port, int slave_id, int function, int address, int npoint, int position, int start_bit = 0)
{
    Probe_Rule rule = Rule(port, function, address, npoint);
    rule.Slave_ID = slave_id;
    rule.Position = position;
    rule.Start_Bit = start_bit;
    return rule;
}

Slave_Key Slave_Of(const Probe_Rule& rule)
{
    return {rule.Ip, rule.Port, rule.Slave_ID};
}

// The points the test sets (slave, table, address: value); every other
// point follows its pattern.
using Point = std::tuple<Slave_Key, Sim_Table, int>;
using Fixed_Points = std::map<Point, std::uint16_t>;

void Add_Fixed(Fixed_Points& points, const Probe_Rule& rule, const std::vector<std::uint16_t>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        points[{Slave_Of(rule), Table_Of_Function(rule.Function), rule.Address + static_cast<int>(i)}] = values[i];
}

// What the simulator serves a rule at the held clock.
std::vector<std::uint16_t> Predicted(const Probe_Rule& rule, const Fixed_Points& fixed)
{
    const Sim_Table table = Table_Of_Function(rule.Function);
    std::vector<std::uint16_t> values;
    for (int address = rule.Address; address < rule.Address + rule.NPoint; ++address) {
        const auto set = fixed.find({Slave_Of(rule), table, address});
        values.push_back(set != fixed.end()
                             ? set->second
                             : Pattern_Value({Default_Pattern_Kind(table, address), 0}, table, address, Held_Clock_Ms));
    }
    return values;
}

struct Monitor_On_Simulator : ::testing::Test {
    Text_Table texts;
    std::unique_ptr<Simulator> simulator;

    Monitor_On_Simulator() { Load_Default_Texts(texts); }

    // Serves the rules' slaves on 127.0.0.1 (each slave's own address) at
    // ports the system picks, the fixed points set, the patterns held.
    void Serve(const std::vector<Probe_Rule>& rules, const Fixed_Points& fixed)
    {
        Simulator_Options options;
        options.System_Ports = true;
        options.Clock_Ms = [] { return Held_Clock_Ms; };
        simulator = std::make_unique<Simulator>(Plan_Slaves(rules), options);
        for (const auto& [point, value] : fixed)
            ASSERT_TRUE(simulator->Set_Value(std::get<0>(point), std::get<1>(point), std::get<2>(point),
                                             {Pattern_Kind::Fixed, value}));
        const Simulator_Start start = simulator->Start();
        ASSERT_TRUE(start.Ok()) << Start_Fault_Message(start, texts);
    }

    // Where the simulator serves a slave.
    std::pair<std::string, int> Served_At(const Slave_Key& slave) const
    {
        for (const Served_Endpoint& endpoint : simulator->Endpoints())
            if (std::find(endpoint.Slaves.begin(), endpoint.Slaves.end(), slave) != endpoint.Slaves.end())
                return {endpoint.Local_Ip, endpoint.Local_Port};
        ADD_FAILURE() << "not served: " << Slave_Key_Text(slave);
        return {};
    }

    // The rules as the monitor polls them: each asks the address and port
    // its slave is served on.
    std::vector<Monitor_Rule> Monitored_Where_Served(const std::vector<Probe_Rule>& rules) const
    {
        std::vector<Monitor_Rule> monitored;
        for (Probe_Rule rule : rules) {
            std::tie(rule.Ip, rule.Port) = Served_At(Slave_Of(rule));
            monitored.push_back(Monitored(rule, Monitor_Poll_Floor_Ms, rule.Position));
        }
        return monitored;
    }
};

bool Every_Rule_Answered(const Live_Monitor& monitor)
{
    const std::vector<Rule_Status> states = monitor.Rule_States();
    return std::all_of(states.begin(), states.end(), [](const Rule_Status& s) { return s.Answers > 0; });
}

bool Only_Reads(const std::map<int, long>& by_function)
{
    return std::all_of(by_function.begin(), by_function.end(),
                       [](const auto& counted) { return Is_Read_Function(counted.first); });
}

}   // namespace

TEST_F(Monitor_On_Simulator, EveryRuleAnswersAndEveryVariableReadsWhatTheSimulatorServes)
{
    // Two slaves of one gateway (IDs 1 and 2 on port 502) and one on port
    // 503. Bytes 0-15: 41 C8 00 00 00 F1 FF FE 40 49 0F DB 00 00 41 C8
    // (25.0f, 241, -2, 3.14159f, 25.0f with its words swapped); 20: coils
    // 1 0 1 1 from bit 2; 24: discrete inputs on their patterns; 32-39:
    // 12 34 56 78 80 00 00 01; 48-51: 00 00 3F C0 (1.5f, words swapped);
    // 56-59: holding registers on their patterns.
    const std::vector<Probe_Rule> rules = {
        Configured(502, 1, Read_Holding_Registers, 100, 8, 0),
        Configured(502, 1, Read_Coils, 0, 4, 20, 2),
        Configured(502, 1, Read_Discrete_Inputs, 50, 8, 24),
        Configured(502, 2, Read_Input_Registers, 0, 4, 32),
        Configured(503, 1, Read_Holding_Registers, 7, 2, 48),
        Configured(503, 1, Read_Holding_Registers, 20, 2, 56),
    };
    Fixed_Points fixed;
    Add_Fixed(fixed, rules[0], {0x41C8, 0x0000, 0x00F1, 0xFFFE, 0x4049, 0x0FDB, 0x0000, 0x41C8});
    Add_Fixed(fixed, rules[1], {1, 0, 1, 1});
    Add_Fixed(fixed, rules[3], {0x1234, 0x5678, 0x8000, 0x0001});
    Add_Fixed(fixed, rules[4], {0x0000, 0x3FC0});
    const std::vector<std::uint16_t> discrete = Predicted(rules[2], fixed);
    const std::vector<std::uint16_t> patterned = Predicted(rules[5], fixed);

    // Data_Type 4 int, 6 float, 2 bit; Operation 1 int to float, 2 float
    // to int; Options bit 0 swap, bit 1 swap word.
    struct Case {
        TIEC61850_Var variable;
        std::string value;
    } cases[] = {
        {Variable("float", 6, 0, 4), "25"},
        {Variable("float_swap_word", 6, 12, 4, 1.0f, 0, 2), "25"},
        {Variable("float_factor", 6, 8, 4, 2.0f), "6.283185"},
        {Variable("float_to_int_cut", 4, 8, 4, 1.0f, 2), "3"},
        {Variable("int16", 4, 4, 2), "241"},
        {Variable("int16_swap", 4, 4, 2, 1.0f, 0, 1), "-3840"},
        {Variable("int16_negative", 4, 6, 2), "-2"},
        {Variable("int8", 4, 5, 1), "-15"},
        {Variable("int_factor_cut", 4, 4, 2, 0.5f), "120"},
        {Variable("int_to_float", 4, 4, 2, 0.5f, 1), "120.5"},
        {Variable("bit_on", 2, 20, 1, 1.0f, 0, 0, 2), "1"},
        {Variable("bit_off", 2, 20, 1, 1.0f, 0, 0, 3), "0"},
        {Variable("bit_last", 2, 20, 1, 1.0f, 0, 0, 5), "1"},
        {Variable("second_id_int32", 4, 32, 4), "305419896"},
        {Variable("int32_swap", 4, 32, 4, 1.0f, 0, 1), "873625686"},
        {Variable("int32_swap_word", 4, 32, 4, 1.0f, 0, 2), "1450709556"},
        {Variable("int32_both_swaps", 4, 32, 4, 1.0f, 0, 3), "2018915346"},
        {Variable("int16_lowest", 4, 36, 2), "-32768"},
        {Variable("int16_lowest_swap", 4, 36, 2, 1.0f, 0, 1), "128"},
        {Variable("int8_last", 4, 39, 1), "1"},
        {Variable("other_port_float", 6, 48, 4, 1.0f, 0, 2), "1.5"},
        {Variable("other_port_float_to_int", 4, 48, 4, 1.0f, 2, 2), "1"},
        {Variable("other_port_factor", 6, 48, 4, 4.0f, 0, 2), "6"},
        {Variable("discrete_pattern", 2, 24, 1, 1.0f, 0, 0, 3), std::to_string(discrete[3])},
        {Variable("register_pattern", 4, 58, 2),
         std::to_string(static_cast<std::int16_t>(patterned[1]))},
        {Variable("register_pattern_to_float", 4, 56, 2, 0.5f, 1),
         std::to_string(patterned[0] / 2) + (patterned[0] % 2 ? ".5" : "")},
    };
    std::vector<TIEC61850_Var> variables;
    for (const Case& c : cases)
        variables.push_back(c.variable);

    Serve(rules, fixed);
    std::vector<Monitor_Rule> monitored = Monitored_Where_Served(rules);
    Place_Variables(monitored, variables);
    Live_Monitor monitor(monitored, variables, Monitor_Options{});
    monitor.Start();
    ASSERT_TRUE(Wait_For([&] { return Every_Rule_Answered(monitor); }));
    monitor.Stop();

    const std::vector<Rule_Status> states = monitor.Rule_States();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE("rule " + std::to_string(i));
        EXPECT_EQ(states[i].Last.Outcome, Probe_Outcome::Ok);
        EXPECT_EQ(states[i].Exceptions + states[i].Timeouts + states[i].Failures, 0u);
        EXPECT_EQ(states[i].Last.Values, Predicted(rules[i], fixed));
    }
    const std::vector<Variable_Status> values = monitor.Variable_States();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(values[i].Value.Value, cases[i].value) << cases[i].variable.Name;
    const Simulator_Counts counts = simulator->Counts();
    EXPECT_TRUE(Only_Reads(counts.By_Function)) << ::testing::PrintToString(counts.By_Function);
    EXPECT_EQ(counts.Exceptions, 0);
    EXPECT_TRUE(simulator->Write_Log().empty());
}

// A client writing to the slave while the monitor polls it (the device
// and the monitor at once): the write is applied, logged, and read back
// by the monitor; it is the only request that was not a read.
TEST_F(Monitor_On_Simulator, AWriteFromAnotherClientIsLoggedAndSeenWhileTheMonitorOnlyReads)
{
    const std::vector<Probe_Rule> rules = {Configured(502, 1, Read_Holding_Registers, 100, 2, 0)};
    Fixed_Points fixed;
    Add_Fixed(fixed, rules[0], {0x41C8, 0x0000});   // 25.0f
    Serve(rules, fixed);
    std::vector<TIEC61850_Var> variables = {Variable("float", 6, 0, 4)};
    std::vector<Monitor_Rule> monitored = Monitored_Where_Served(rules);
    Place_Variables(monitored, variables);
    Live_Monitor monitor(monitored, variables, Monitor_Options{});
    monitor.Start();
    const auto value_is = [&](const std::string& value) {
        return Wait_For([&] { return monitor.Variable_States()[0].Value.Value == value; });
    };
    ASSERT_TRUE(value_is("25"));

    const auto [ip, port] = Served_At(Slave_Of(rules[0]));
    std::unique_ptr<modbus_t, void (*)(modbus_t*)> client(modbus_new_tcp(ip.c_str(), port), [](modbus_t* c) {
        modbus_close(c);
        modbus_free(c);
    });
    modbus_set_slave(client.get(), 1);
    ASSERT_EQ(modbus_connect(client.get()), 0) << modbus_strerror(errno);
    ASSERT_EQ(modbus_write_register(client.get(), 100, 0x4120), 1) << modbus_strerror(errno);   // 10.0f
    EXPECT_TRUE(value_is("10"));
    monitor.Stop();

    const std::vector<Write_Record> log = simulator->Write_Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Slave, Slave_Of(rules[0]));
    EXPECT_EQ(log[0].Function, 6);
    EXPECT_EQ(log[0].Table, Sim_Table::Holding_Registers);
    EXPECT_EQ(log[0].Address, 100);
    EXPECT_EQ(log[0].Values, (std::vector<std::uint16_t>{0x4120}));
    std::map<int, long> by_function = simulator->Counts().By_Function;
    EXPECT_EQ(by_function[6], 1);
    by_function.erase(6);
    EXPECT_GE(by_function[Read_Holding_Registers], 2);
    EXPECT_TRUE(Only_Reads(by_function)) << ::testing::PrintToString(by_function);
}
