// The parts of a result line: the notes on the order of the data bytes,
// and the variables on an answer with the other read rules that fill the
// same bytes (registers and bits, side by side or over each other, the
// Write page never), and the words of such an overlap.
#include <gtest/gtest.h>

#include "localisation/Lang_Text.h"
#include "probe/Probe_Line_Parts.h"
#include "probe/Probe_Texts.h"

namespace {

// These are the Data_Type codes given to Variable below; the bit cases pair Bit with a Start_Bit.
constexpr std::uint32_t Bit = 2, Int = 4;

// Sets only the fields the overlap check and the notes read; Start_Bit defaults to 0 and the page
// to Read.
Probe_Rule Rule(int row, int function, int position, int npoint, int start_bit = 0,
                Modbus_Page page = Modbus_Page::Read)
{
    Probe_Rule rule;
    rule.Page = page;
    rule.Row = row;
    rule.Function = function;
    rule.Position = position;
    rule.NPoint = npoint;
    rule.Start_Bit = start_bit;
    return rule;
}

// Multiplication_Factor is 1 so that the variable's value is not scaled.
TIEC61850_Var Variable(std::uint32_t type, int position, int length, int start_bit = 0)
{
    TIEC61850_Var variable;
    variable.Name = "V";
    variable.Data_Type = type;
    variable.Position = static_cast<std::uint32_t>(position);
    variable.Length = static_cast<std::uint32_t>(length);
    variable.Start_Bit = static_cast<std::uint32_t>(start_bit);
    variable.Multiplication_Factor = 1.0f;
    return variable;
}

// An Ok result with NPoint values, all 1, gives Line_Variables an answer on which to place the
// variable.
Probe_Result Answer(const Probe_Rule& rule)
{
    Probe_Result result;
    result.Outcome = Probe_Outcome::Ok;
    result.Values.assign(static_cast<std::size_t>(rule.NPoint), 1);
    return result;
}

TEST(Probe_Line_Parts, AVariableNamesTheOtherReadRulesThatFillItsBytesToo)
{
    const int HR = Read_Holding_Registers, CS = Read_Coils;
    struct Case {
        const char* what;
        Probe_Rule rule;
        TIEC61850_Var variable;
        std::vector<Probe_Rule> others;
        std::vector<int> also;
    };
    // In the bit cases the rule reads 4 coils from position 4; the variable is bit 1. A rule of 4
    // bits from bit 4 covers bits 4 to 7 and misses it, and one of 2 bits from bit 1 covers bits 1
    // and 2 and hits it. In "several", rows 1 and 3 are listed, while row 2 is the rule itself and
    // row 4 is on the Write page.
    const Case cases[] = {
        {"same registers", Rule(1, HR, 0, 2), Variable(Int, 2, 2), {Rule(2, HR, 0, 2)}, {2}},
        {"side by side: no overlap", Rule(1, HR, 0, 1), Variable(Int, 0, 4), {Rule(2, HR, 2, 1)}, {}},
        {"overlap beside the variable", Rule(1, HR, 0, 2), Variable(Int, 0, 2), {Rule(2, HR, 2, 2)}, {}},
        {"partly over the variable", Rule(1, HR, 0, 2), Variable(Int, 2, 2), {Rule(2, HR, 3, 2)}, {2}},
        {"several, itself left out", Rule(2, HR, 0, 2), Variable(Int, 0, 2),
         {Rule(1, HR, 0, 1), Rule(2, HR, 0, 2), Rule(3, HR, 1, 1), Rule(4, HR, 1, 1, 0, Modbus_Page::Write)}, {1, 3}},
        {"bits of one byte apart", Rule(1, CS, 4, 4, 0), Variable(Bit, 4, 1, 1), {Rule(2, CS, 4, 4, 4)}, {}},
        {"the same bit", Rule(1, CS, 4, 4, 0), Variable(Bit, 4, 1, 1), {Rule(2, CS, 4, 2, 1)}, {2}},
        {"bits, the variable's own bit apart", Rule(1, CS, 4, 4, 0), Variable(Bit, 4, 1, 0), {Rule(2, CS, 4, 2, 1)}, {}},
        {"a write rule is never an overlap", Rule(1, HR, 0, 2, 0, Modbus_Page::Write), Variable(Int, 0, 2),
         {Rule(1, HR, 0, 2), Rule(2, HR, 0, 2)}, {}},
    };
    // Each context holds just that case's variable, so exactly one line is expected.
    for (const Case& c : cases) {
        Probe_Context context;
        context.Variables = {c.variable};
        const std::vector<Line_Variable> lines = Line_Variables(c.rule, Answer(c.rule), context, c.others);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0].Also_Filled_By, c.also) << c.what;
    }
}

TEST(Probe_Line_Parts, OnlyAnAnswerHasVariables)
{
    const Probe_Rule rule = Rule(1, Read_Holding_Registers, 0, 2);
    Probe_Context context;
    context.Variables = {Variable(Int, 0, 2), Variable(Int, 10, 2)};
    // Only one of the two variables becomes a line, so the one at position 10 falls outside this
    // two-register answer.
    EXPECT_EQ(Line_Variables(rule, Answer(rule), context, {}).size(), 1u);
    // A default result is not an answer: no variables come back, even with the rule itself passed
    // as another rule.
    EXPECT_TRUE(Line_Variables(rule, Probe_Result{}, context, {rule}).empty());
}

TEST(Probe_Line_Parts, NotesAndOverlapWords)
{
    Text_Table texts;
    Load_Default_Texts(texts);
    Probe_Rule swapped = Rule(1, Read_Holding_Registers, 0, 1, 0, Modbus_Page::Write);
    swapped.Swap_Word = true;
    // A write rule with a word swap gets three notes in this order: register order, the swap, then
    // the write rule.
    EXPECT_EQ(Data_Order_Notes(swapped),
              (std::vector<int>{Probe_Text::Order_Registers, Probe_Text::Rule_Swap, Probe_Text::Write_Rule}));
    EXPECT_EQ(Data_Order_Notes(Rule(1, Read_Coils, 0, 1)), std::vector<int>{Probe_Text::Order_Bits});
    // The rule's own row is merged with the others and sorted: 7 with {3} gives "3 and 7", 3 with
    // {9, 7} gives "3, 7, 9", and with no others the text is empty.
    EXPECT_EQ(Overlap_Text(7, {3}, texts), "filled by rules 3 and 7 (overlap)");
    EXPECT_EQ(Overlap_Text(3, {9, 7}, texts), "filled by rules 3, 7, 9 (overlap)");
    EXPECT_EQ(Overlap_Text(3, {}, texts), "");
}

}   // namespace
