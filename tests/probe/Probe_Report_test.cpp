// The lines and the JSON of a sweep: the rule head, each kind of result in
// words, values in hex and unsigned, the data bytes with their order, the
// variables on them, and the summary.
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "localisation/Lang_Text.h"
#include "probe/Probe_Report.h"
#include "support/Temp_Folder.h"

namespace {

// Fixture: a Holding Register rule of row 3 that reads 2 registers into data array place 10, a 250
// ms time-out, and one variable, Temp, whose 2 bytes start at place 12, so it lies on the second
// register read.
struct Probe_Report : ::testing::Test {
    Text_Table texts;
    Probe_Rule rule;
    Probe_Context context;
    Probe_Report()
    {
        Load_Default_Texts(texts);
        rule.Ip = "127.0.0.1";
        rule.Port = 1502;
        rule.Row = 3;
        rule.Slave_ID = 1;
        rule.Function = Read_Holding_Registers;
        rule.Address = 100;
        rule.NPoint = 2;
        rule.Position = 10;
        context.Timeout_Ms = 250;
        TIEC61850_Var temp;
        temp.Name = "Temp";
        temp.Data_Type = 4;
        temp.Length = 2;
        temp.Position = 12;
        temp.Multiplication_Factor = 1.0f;
        context.Variables.push_back(temp);
    }

    // Builds an OK result with the given values; its 12.4 ms round trip shows as 12 ms in a line
    // and as 12.400 in JSON.
    Probe_Result Ok(std::vector<std::uint16_t> values)
    {
        Probe_Result result;
        result.Outcome = Probe_Outcome::Ok;
        result.Values = std::move(values);
        result.Round_Trip_Ms = 12.4;
        return result;
    }
};

}   // namespace

TEST_F(Probe_Report, AnAnswerShowsValuesDataBytesAndTheVariablesOnThem)
{
    // Worked: registers 0x0001 and 0x00FA land at places 10 to 13 as 00 01 00 FA; Temp takes
    // places 12 and 13, that is 00 FA, so 250.
    EXPECT_EQ(Probe_Line(rule, Ok({0x0001, 0x00FA}), context, texts),
              "read 3 127.0.0.1:1502 id 1 HR 100+2: OK 12 ms 0x0001 0x00FA (1 250)"
              " | 10: 00 01 00 FA (register high byte first, as received) | Temp = 250 (0x00FA)");
    // A Coil rule on the Write page: the head starts with write and CS, and the notes say that
    // Swap was not applied and that the target was only read.
    rule.Function = Read_Coils;
    rule.Page = Modbus_Page::Write;
    rule.Swap = true;
    rule.NPoint = 3;
    // Bits 1 0 1 pack lowest bit first into byte 10 as binary 101, which is 0x05; Temp at place 12
    // is not on that byte, so no variable follows.
    EXPECT_EQ(Probe_Line(rule, Ok({1, 0, 1}), context, texts),
              "write 3 127.0.0.1:1502 id 1 CS 100+3: OK 12 ms 1 0 1 | 10: 05 (bits from the Start Bit on, lowest "
              "bit first; the rule's Swap and Swap Word are not applied; write rule: its target was read, nothing "
              "was written)");
}

TEST_F(Probe_Report, ValuesBreakIntoLinesOfAGivenLength)
{
    // Ten registers at a width of 8 break after the eighth, and each line carries its own decimal
    // list.
    std::vector<std::uint16_t> registers(10, 1);
    EXPECT_EQ(Values_Text(rule, Ok(registers), 8),
              "0x0001 0x0001 0x0001 0x0001 0x0001 0x0001 0x0001 0x0001 (1 1 1 1 1 1 1 1)\n0x0001 0x0001 (1 1)");
    rule.Function = Read_Discrete_Inputs;
    std::vector<std::uint16_t> bits(20, 0);
    bits[0] = 1;
    // At this width a line holds 16 bits, so 20 bits give 16 and then 4; only the first bit is
    // set.
    EXPECT_EQ(Values_Text(rule, Ok(bits), 8), "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0");
    // A width of 0 keeps every value on one line.
    EXPECT_EQ(Values_Text(rule, Ok({1, 0}), 0), "1 0");
}

TEST_F(Probe_Report, EveryOtherResultInWords)
{
    // Each result carries only an outcome and the fields its case sets, with no values.
    auto result = [](Probe_Outcome outcome) {
        Probe_Result r;
        r.Outcome = outcome;
        return r;
    };
    Probe_Result exception = result(Probe_Outcome::Exception);
    exception.Exception_Code = 2;
    Probe_Result gateway = exception;
    gateway.Exception_Code = 11;
    Probe_Result refused = result(Probe_Outcome::No_Answer);
    refused.In_Connect = true;
    // The refused reason is the system's own text for ECONNREFUSED, so the expected text is built
    // from it instead of spelled out.
    refused.Reason = std::generic_category().message(ECONNREFUSED);
    Probe_Result silent = result(Probe_Outcome::No_Answer);
    silent.Timed_Out = true;
    // In_Connect together with Timed_Out reads as no connection within the time-out, while
    // Timed_Out alone reads as no answer.
    Probe_Result no_connection = refused;
    no_connection.Timed_Out = true;
    Probe_Result stopped = result(Probe_Outcome::Not_Asked);
    Probe_Result faulty = stopped;
    faulty.Why = Not_Asked_Why::Rule_Fault;
    // The fault text shows only for Rule_Fault: the stopped case still says stopped although the
    // rule now carries a fault.
    rule.Fault = "Error row 3!! ...";
    struct Case {
        Probe_Result result;
        std::string text;
    } cases[] = {
        {exception, "exception 2 illegal data address"},
        {gateway, "exception 11 gateway target device failed to respond"},
        {refused, "no connection: " + refused.Reason},
        {silent, "no answer within 250 ms"},
        {no_connection, "no connection within 250 ms"},
        {stopped, "not asked: stopped"},
        {faulty, "not asked: Error row 3!! ..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Result_Text(rule, c.result, texts, context.Timeout_Ms), c.text);
        // For every result other than OK, the line is the rule head followed by the result text,
        // with no values or bytes.
        EXPECT_EQ(Probe_Line(rule, c.result, context, texts), "read 3 127.0.0.1:1502 id 1 HR 100+2: " + c.text);
    }
    // The exception and the refused result both count as failed and the Not_Asked one as not
    // asked, so 1 + 2 + 1 = 4 rules.
    EXPECT_EQ(Summary_Text(Summarise({Ok({1}), exception, refused, stopped}), texts),
              "Rules: 4, OK: 1, failed: 2, not asked: 1");
}

TEST_F(Probe_Report, JsonCarriesTheSameFacts)
{
    Probe_Result exception;
    exception.Outcome = Probe_Outcome::Exception;
    exception.Exception_Code = 2;
    // Rules and results pair by index: the same rule twice, once with an OK result and once with
    // exception 2.
    std::string json = Probe_Json({rule, rule}, {Ok({0x0001, 0x00FA}), exception}, context, texts);
    // Only checks that each fragment appears somewhere in the JSON; key order and layout are not
    // tested.
    for (const char* part : {"\"timeout_ms\":250", "\"outcome\":\"ok\"", "\"values\":[1,250]",
                             "\"bytes\":\"00 01 00 FA\"", "\"name\":\"Temp\"", "\"value\":\"250\"",
                             "\"exception\":2", "\"text\":\"exception 2 illegal data address\"",
                             "\"summary\":{\"rules\":2,\"ok\":1,\"failed\":1,\"not_asked\":0}"})
        EXPECT_NE(json.find(part), std::string::npos) << part;
}

// A name that is not UTF-8 (a hand-edited file in another encoding) still
// gives JSON that parses, and the round trip keeps its three decimals.
TEST_F(Probe_Report, JsonOfANameThatIsNotUtf8StillParses)
{
    // A lone 0xB0 byte is not valid UTF-8, so it must come out as U+FFFD, whose UTF-8 is EF BF BD.
    context.Variables[0].Name = "Temp\xB0";
    std::string json = Probe_Json({rule}, {Ok({0x0001, 0x00FA})}, context, texts);
    EXPECT_NE(json.find("\"name\":\"Temp\xEF\xBF\xBD\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"round_trip_ms\":12.400,"), std::string::npos) << json;
}

// Rows with Enable="N" are dropped, so only A remains; a missing ParGen file falls back to 1000
// ms, and an unclosed variables file leaves a Problem text.
TEST(Probe_Context, TimeOutAndVariablesFromTheConfigurationFiles)
{
    Temp_Folder folder;
    folder.Write("ParGen.xml", "<Par_Gen><Modbus_TCP_Master_TimeOut>300</Modbus_TCP_Master_TimeOut></Par_Gen>");
    folder.Write("IEC61850_Variables.xml", "<IEC61850_Variables><row Enable=\"Y\" Name=\"A\" Type=\"Float\" "
                                           "Length=\"4\" Position=\"8\"/><row Enable=\"N\" Name=\"B\"/>"
                                           "</IEC61850_Variables>");
    Probe_Context context = Read_Probe_Context(folder / "ParGen.xml", folder / "IEC61850_Variables.xml");
    EXPECT_EQ(context.Timeout_Ms, 300);
    ASSERT_EQ(context.Variables.size(), 1u);
    EXPECT_EQ(context.Variables[0].Name, "A");
    EXPECT_EQ(context.Problem, "");

    folder.Write("IEC61850_Variables.xml", "<IEC61850_Variables>");
    Probe_Context broken = Read_Probe_Context(folder / "none.xml", folder / "IEC61850_Variables.xml");
    EXPECT_EQ(broken.Timeout_Ms, 1000);
    EXPECT_NE(broken.Problem, "");
}
