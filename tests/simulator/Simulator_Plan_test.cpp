// What the simulator serves before any socket: the slaves and addresses the
// rules ask, the requests' shapes, the patterns' values and the values file.
#include <gtest/gtest.h>

#include "localisation/Lang_Text.h"
#include "simulator/Sim_Patterns.h"
#include "simulator/Sim_Request.h"
#include "simulator/Simulator_Plan.h"
#include "simulator/Simulator_Values_File.h"

namespace {

// Like the loopback test's helper, but the port and page can be chosen; Modbus_Page::Write makes a
// rule of the write page.
Probe_Rule Rule(const std::string& ip, int port, int id, int function, int address, int count,
                Modbus_Page page = Modbus_Page::Read)
{
    Probe_Rule rule;
    rule.Page = page;
    rule.Ip = ip;
    rule.Port = port;
    rule.Slave_ID = id;
    rule.Function = function;
    rule.Address = address;
    rule.NPoint = count;
    return rule;
}

TEST(Simulator_Plan, DistinctSlavesWithTheAddressesTheirRulesAskMerged)
{
    // A rule carrying a Fault is not planned; it is reported in Skipped_Rules as its page and row
    // with the fault text, here "read 4: bad row".
    Probe_Rule refused = Rule("192.0.2.9", 502, 1, 3, 0, 1);
    refused.Row = 4;
    refused.Fault = "bad row";
    // Ranges of one table merge when they touch or overlap: 100+10 ends where 110 starts, giving
    // {100, 15}, and 200-201 with 201-204 gives {200, 5}. 65530 with 20 points stops at 65535, so
    // 6 points remain. The write rule's coils 40-47 are served alongside the read rule's 0-15.
    const Simulator_Plan plan = Plan_Slaves({
        Rule("192.0.2.10", 502, 1, 3, 100, 10), Rule("192.0.2.10", 502, 1, 3, 110, 5),   // touching: one range
        Rule("192.0.2.10", 502, 1, 3, 200, 2), Rule("192.0.2.10", 502, 1, 3, 201, 4),    // overlapping
        Rule("192.0.2.10", 502, 1, 1, 0, 16), Rule("192.0.2.10", 502, 2, 4, 7, 1),       // another ID
        Rule("192.0.2.11", 502, 1, 2, 30, 8),
        Rule("192.0.2.10", 502, 1, 1, 40, 8, Modbus_Page::Write),   // a write rule's coils
        Rule("192.0.2.10", 502, 1, 3, 65530, 20),                   // cut at the last address
        refused,
    });
    ASSERT_EQ(plan.Slaves.size(), 3u);
    const Slave_Plan& first = plan.Slaves[0];
    EXPECT_EQ(first.Key, (Slave_Key{"192.0.2.10", 502, 1}));
    EXPECT_EQ(first.Ranges(Sim_Table::Holding_Registers),
              (std::vector<Address_Range>{{100, 15}, {200, 5}, {65530, 6}}));
    EXPECT_EQ(first.Ranges(Sim_Table::Coils), (std::vector<Address_Range>{{0, 16}, {40, 8}}));
    // Ranges are written first-last inclusive, tables in the order CS then HR, and a single point
    // as just its address, as "IR 7" shows.
    EXPECT_EQ(Served_Text(first), "CS 0-15, 40-47; HR 100-114, 200-204, 65530-65535");
    EXPECT_EQ(plan.Slaves[1].Key, (Slave_Key{"192.0.2.10", 502, 2}));
    EXPECT_EQ(Served_Text(plan.Slaves[1]), "IR 7");
    EXPECT_EQ(Served_Text(plan.Slaves[2]), "IS 30-37");
    EXPECT_EQ(plan.Skipped_Rules, (std::vector<std::string>{"read 4: bad row"}));
    EXPECT_TRUE(first.Serves(Sim_Table::Holding_Registers, 100, 15));
    // 114 and 115 reach one past the merged 100-114, so the whole span is not served.
    EXPECT_FALSE(first.Serves(Sim_Table::Holding_Registers, 114, 2));
    // Serving is per table: HR 100 is served, but IR 100 is not.
    EXPECT_FALSE(first.Serves(Sim_Table::Input_Registers, 100, 1));
}

struct Shape_Case {
    const char* name;
    std::vector<std::uint8_t> pdu;   // function code on
    bool supported, quantity_ok;
    std::vector<Request_Access> access;
};

TEST(Sim_Request, ShapeOfEachFunction)
{
    using T = Sim_Table;
    // Quantities are checked per function: 2000 bits (0x07D0) pass and 2001 do not, 125 registers
    // pass and 0 do not. Addresses are big-endian, so bytes 1, 0 give 256 and 0xFF, 0xFF give
    // 65535. Function 23 lists its write before its read. A PDU too short for its fields is still
    // a supported function but fails the quantity check.
    const Shape_Case cases[] = {
        {"read coils", {1, 0, 10, 0, 20}, true, true, {{T::Coils, 10, 20, false}}},
        {"read inputs", {2, 0, 0, 0x07, 0xD0}, true, true, {{T::Discrete_Inputs, 0, 2000, false}}},
        {"read inputs, too many", {2, 0, 0, 0x07, 0xD1}, true, false, {}},
        {"read holding", {3, 1, 0, 0, 125}, true, true, {{T::Holding_Registers, 256, 125, false}}},
        {"read holding, none", {3, 1, 0, 0, 0}, true, false, {}},
        {"read input registers", {4, 0xFF, 0xFF, 0, 1}, true, true, {{T::Input_Registers, 65535, 1, false}}},
        {"write coil", {5, 0, 3, 0xFF, 0}, true, true, {{T::Coils, 3, 1, true}}},
        {"write register", {6, 0, 4, 0x12, 0x34}, true, true, {{T::Holding_Registers, 4, 1, true}}},
        {"write coils", {15, 0, 8, 0, 9, 2, 0xFF, 1}, true, true, {{T::Coils, 8, 9, true}}},
        {"write registers", {16, 0, 1, 0, 2, 4, 0, 1, 0, 2}, true, true, {{T::Holding_Registers, 1, 2, true}}},
        {"mask write", {22, 0, 5, 0, 0xFF, 0, 0}, true, true, {{T::Holding_Registers, 5, 1, true}}},
        {"read and write", {23, 0, 10, 0, 2, 0, 20, 0, 1, 2, 0, 7}, true, true,
         {{T::Holding_Registers, 20, 1, true}, {T::Holding_Registers, 10, 2, false}}},
        {"diagnostics", {8, 0, 0, 0, 0}, false, false, {}},
        {"report slave ID", {17}, false, false, {}},
        {"read holding, cut short", {3, 0}, true, false, {}},
    };
    for (const Shape_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The header's length byte counts the unit byte plus the PDU, hence size() + 1; the unit 9
        // is checked back from the shape.
        std::vector<std::uint8_t> frame = {0, 1, 0, 0, 0, static_cast<std::uint8_t>(c.pdu.size() + 1), 9};
        frame.insert(frame.end(), c.pdu.begin(), c.pdu.end());
        const Request_Shape shape = Shape_Of_Request(frame.data(), frame.size());
        EXPECT_EQ(shape.Unit, 9);
        EXPECT_EQ(shape.Function, c.pdu[0]);
        EXPECT_EQ(shape.Supported, c.supported);
        EXPECT_EQ(shape.Quantity_Ok, c.quantity_ok);
        ASSERT_EQ(shape.Access.size(), c.access.size());
        for (std::size_t i = 0; i < c.access.size(); ++i) {
            EXPECT_EQ(shape.Access[i].Table, c.access[i].Table);
            EXPECT_EQ(shape.Access[i].First, c.access[i].First);
            EXPECT_EQ(shape.Access[i].Count, c.access[i].Count);
            EXPECT_EQ(shape.Access[i].Write, c.access[i].Write);
        }
    }
}

struct Pattern_Case {
    Pattern_Kind kind;
    Sim_Table table;
    int address;
    std::int64_t ms;
    std::uint16_t value;
};

// Values worked out by hand from the definitions in Sim_Patterns.h.
TEST(Sim_Patterns, ValuesAsDefined)
{
    using K = Pattern_Kind;
    using T = Sim_Table;
    // By these values, a Ramp reaches 250 a quarter into its 10 s period and repeats a period
    // later; address 1 starts one second into a 15 s period, 1000/15 truncated to 66. Sine starts
    // at the middle, 500, reaches 999 a quarter on and 1 at three quarters. Square is 0 up to half
    // its period and 1000 from then on. Counter adds one per whole second to its address: at 3999
    // ms, 7 plus 3 gives 10. In bit tables the same shapes give 0 or 1, and a counter at 8, being
    // even, gives 0.
    const Pattern_Case cases[] = {
        {K::Ramp, T::Holding_Registers, 0, 0, 0},          // period 10 s
        {K::Ramp, T::Holding_Registers, 0, 2500, 250},
        {K::Ramp, T::Holding_Registers, 0, 12500, 250},    // the next period
        {K::Ramp, T::Holding_Registers, 1, 0, 66},         // period 15 s, a second ahead: 1000/15
        {K::Sine, T::Input_Registers, 0, 0, 500},
        {K::Sine, T::Input_Registers, 0, 2500, 999},       // a quarter of the period
        {K::Sine, T::Input_Registers, 0, 7500, 1},
        {K::Square, T::Holding_Registers, 0, 4999, 0},
        {K::Square, T::Holding_Registers, 0, 5000, 1000},
        {K::Square, T::Holding_Registers, 5, 0, 1000},     // period 10 s, 5 s ahead
        {K::Counter, T::Holding_Registers, 7, 0, 7},
        {K::Counter, T::Holding_Registers, 7, 3999, 10},
        {K::Counter, T::Coils, 7, 1000, 0},                // 8: even
        {K::Square, T::Discrete_Inputs, 0, 6000, 1},
        {K::Ramp, T::Coils, 0, 4999, 0},
        {K::Ramp, T::Coils, 0, 5000, 1},
    };
    for (const Pattern_Case& c : cases) {
        SCOPED_TRACE(std::string(Pattern_Name(c.kind)) + " at " + std::to_string(c.address) + ", "
                     + std::to_string(c.ms) + " ms");
        EXPECT_EQ(Pattern_Value({c.kind, 0}, c.table, c.address, c.ms), c.value);
    }
    // A Fixed pattern returns its stored value at any clock and address.
    EXPECT_EQ(Pattern_Value({K::Fixed, 1234}, T::Holding_Registers, 0, 99999), 1234);
}

TEST(Sim_Patterns, NeighbouringPointsFollowDifferentKinds)
{
    EXPECT_EQ(Default_Pattern_Kind(Sim_Table::Holding_Registers, 100), Pattern_Kind::Square);
    EXPECT_EQ(Default_Pattern_Kind(Sim_Table::Holding_Registers, 101), Pattern_Kind::Counter);
    EXPECT_EQ(Default_Pattern_Kind(Sim_Table::Holding_Registers, 102), Pattern_Kind::Ramp);
    EXPECT_EQ(Default_Pattern_Kind(Sim_Table::Coils, 0), Pattern_Kind::Ramp);
    EXPECT_EQ(Default_Pattern_Kind(Sim_Table::Discrete_Inputs, 0), Pattern_Kind::Sine);
    EXPECT_EQ(Pattern_Named("Sine"), Pattern_Kind::Sine);
    // The name "fixed" gives no kind, while "Sine" is found.
    EXPECT_EQ(Pattern_Named("fixed"), std::nullopt);
}

struct Values_Case {
    const char* name;
    std::string file;
    std::string fault;   // empty: read
};

TEST(Simulator_Values_File, LinesReadOrRefusedNamingTheLine)
{
    Text_Table texts;
    Load_Default_Texts(texts);
    const Simulator_Plan plan = Plan_Slaves({Rule("192.0.2.10", 502, 1, 3, 100, 2), Rule("192.0.2.10", 502, 1, 1, 0, 8)});
    const Values_Case cases[] = {
        {"header, comment, blank line", "slave,table,address,value\n# note\n\n192.0.2.10:502:1,HR,100,1234\n", ""},
        {"semicolons and a pattern", "192.0.2.10:502:1;hr;101;Sine\n192.0.2.10:502:1;CS;7;1\n", ""},
        {"negative register", "192.0.2.10:502:1,HR,100,-1\n", ""},
        {"three fields", "192.0.2.10:502:1,HR,100\n", "values.csv, line 1: a line holds four fields"},
        {"slave unknown", "192.0.2.10:502:2,HR,100,1\n", "no enabled rule names the slave 192.0.2.10:502:2"},
        {"slave form", "192.0.2.10,HR,100,1\n", "the slave is written ADDRESS:PORT:SLAVE_ID"},
        {"table", "192.0.2.10:502:1,XX,100,1\n", "the table is CS, IS, HR or IR, not \"XX\""},
        {"address not asked", "slave,table,address,value\n192.0.2.10:502:1,HR,102,1\n",
         "values.csv, line 2: no rule asks HR 102 of 192.0.2.10:502 id 1"},
        {"bit of 2", "192.0.2.10:502:1,CS,0,2\n", "the value is a number from 0 to 65535"},
        {"register too large", "192.0.2.10:502:1,HR,100,65536\n", "not \"65536\""},
        {"unclosed quote", "\"192.0.2.10:502:1,HR,100,1\n", "values.csv: "},
    };
    for (const Values_Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = Read_Point_Settings(c.file, "values.csv", plan, texts);
        // On a fault, the message is searched for the expected text rather than compared whole, so
        // the rest of the message may vary.
        if (c.fault.empty()) {
            EXPECT_TRUE(read.ok()) << read.error().message;
        } else {
            ASSERT_FALSE(read.ok());
            EXPECT_NE(read.error().message.find(c.fault), std::string::npos) << read.error().message;
        }
    }
    // Point settings come back in file order; -2 for a register is kept as its 16-bit two's
    // complement, 0xFFFE.
    auto read = Read_Point_Settings("192.0.2.10:502:1;hr;101;Sine\n192.0.2.10:502:1;CS;7;1\n"
                                    "192.0.2.10:502:1;HR;100;-2\n", "v", plan, texts);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0].Table, Sim_Table::Holding_Registers);
    EXPECT_EQ((*read)[0].Address, 101);
    EXPECT_EQ((*read)[0].Pattern.Kind, Pattern_Kind::Sine);
    EXPECT_EQ((*read)[1].Table, Sim_Table::Coils);
    EXPECT_EQ((*read)[1].Pattern.Value, 1);
    EXPECT_EQ((*read)[2].Pattern.Value, 0xFFFE);
}

}   // namespace
