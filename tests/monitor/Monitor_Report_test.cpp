// The monitor's CSV record: the header, a line per poll with the values as
// registers and each variable in its own column, the guard on texts from
// the rules file, and a recording that takes the target's name only when
// it ends.
#include <gtest/gtest.h>

#include "localisation/Lang_Text.h"
#include "monitor/Monitor_Report.h"
#include "monitor/Monitor_Test_Support.h"
#include "support/Temp_Folder.h"

namespace {

Text_Table Default_Texts()
{
    Text_Table texts;
    Load_Default_Texts(texts);
    return texts;
}

}   // namespace

TEST(Monitor_Csv, OneLinePerPollWithRegistersAndEachVariableInItsColumn)
{
    const Text_Table texts = Default_Texts();
    const std::vector<TIEC61850_Var> variables = {Variable("Temp", 4, 0, 2), Variable("=cmd", 4, 40, 2),
                                                  Variable("Level,1", 6, 2, 4)};
    // A name starting with = gets a leading apostrophe and a name with a comma is quoted; the
    // columns before the names are fixed.
    EXPECT_EQ(Monitor_Csv_Header(variables), "time,rule,result,round_trip_ms,registers,Temp,'=cmd,\"Level,1\"\r\n");

    Monitor_Rule rule = Monitored(Rule(502, Read_Holding_Registers, 300, 3), 100);
    // The rule column shows the Row, here as "read 3".
    rule.Rule.Row = 3;
    rule.Variables = {0, 2};
    Probe_Result result;
    result.Outcome = Probe_Outcome::Ok;
    result.Values = {250, 0x41C8, 0};
    result.Round_Trip_Ms = 0.4567;
    Variable_Value temp, level;
    temp.Value = "250";
    level.Value = "25";
    const std::vector<Variable_Value> values = {temp, level};
    // Only variables 0 and 2 belong to the rule, so the middle =cmd column stays empty. Registers
    // print in decimal (0x41C8 is 16840), the result rounds 0.4567 ms to 0.5, and the round-trip
    // column keeps three decimals.
    const std::string line = Monitor_Csv_Record(rule, Monitor_Poll{0, Wall_Clock::now(), result, values},
                                                variables.size(), texts, 1000);
    const std::string after_time = line.substr(line.find(','));
    EXPECT_EQ(after_time, ",read 3,OK 0.5 ms,0.457,250 16840 0,250,,25\r\n");
    // The time field holds date, time and milliseconds, 23 characters before the first comma.
    EXPECT_EQ(line.find(','), std::string("2026-12-13 14:50:01.123").size());

    Probe_Result exception;
    exception.Outcome = Probe_Outcome::Exception;
    exception.Exception_Code = 2;
    exception.Round_Trip_Ms = 1;
    const std::string refused = Monitor_Csv_Record(rule, Monitor_Poll{0, Wall_Clock::now(), exception, {}},
                                                   variables.size(), texts, 1000);
    // An exception gives its code and name, an empty registers column and an empty column for each
    // of the three variables.
    EXPECT_EQ(refused.substr(refused.find(',')), ",read 3,exception 2 illegal data address,1.000,,,,\r\n");
}

TEST(Monitor_Csv, ARecordingTakesTheTargetsNameOnlyWhenItEnds)
{
    Temp_Folder folder;
    const std::filesystem::path target = folder.Write("record.csv", "older recording\r\n");
    Csv_Recording recording;
    // Open and Append leave the target alone: the older recording stays until Finish puts the
    // header and lines in its place, and only one file is left in the folder.
    ASSERT_TRUE(recording.Open(target, "header\r\n"));
    recording.Append("line 1\r\n");
    EXPECT_EQ(Temp_Folder::Read(target), "older recording\r\n");
    ASSERT_TRUE(recording.Finish());
    EXPECT_EQ(Temp_Folder::Read(target), "header\r\nline 1\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    Csv_Recording nowhere;
    // Opening in a folder that does not exist fails and gives a reason.
    Write_Result refused = nowhere.Open(folder / "missing" / "record.csv", "header\r\n");
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.reason.empty());
}
