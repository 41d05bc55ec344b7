// How the monitor is told: a rule's counts, the summary of a run, a line of
// the decoded log, and the CSV record of the polls (one line per poll: the
// time stamp, the rule, its result, the values as registers and the decoded
// value of each variable, in a column per variable, so that a spreadsheet
// plots any of them against the time), written to a file beside the target
// that takes its name only when the recording ends, so a crash or a full
// disk leaves an older file of that name whole.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "monitor/Live_Monitor.h"
#include "platform/Atomic_File.h"

class Text_Table;

// "2026-12-13 14:50:01.123", local time.
std::string Time_Stamp(Wall_Clock::time_point time);

// "polls 10, answers 9, ...; last: OK 0.4 ms"
std::string Rule_Counts_Text(const Monitor_Rule& rule, const Rule_Status& status, const Text_Table& texts,
                             int timeout_ms);
std::string Counts_Text(const std::vector<Rule_Status>& states, const Text_Table& texts);
// "read 1 192.0.2.10:502 id 1 HR 100+4: polls 10, ...; last: OK 0.4 ms"
std::string Monitor_Rule_Line(const Monitor_Rule& rule, const Rule_Status& status, const Text_Table& texts,
                              int timeout_ms);
// A run as the commissioning report shows it: a line per rule, the counts
// of all of them last.
std::vector<std::string> Monitor_Lines(const std::vector<Monitor_Rule>& rules, const std::vector<Rule_Status>& states,
                                       const Text_Table& texts, int timeout_ms);

// "14:50:01.123 request: unit 1, function 3 (HR), address 300, count 2 →
// answer: 0x0001 0x00F1 (1 241), 0.4 ms"; an exception by its name.
std::string Log_Line(const Monitor_Rule& rule, const Log_Entry& entry, const Text_Table& texts, int timeout_ms);

// The header: time, rule, result, round-trip, registers, then each variable.
std::string Monitor_Csv_Header(const std::vector<TIEC61850_Var>& variables);
std::string Monitor_Csv_Record(const Monitor_Rule& rule, const Monitor_Poll& poll, std::size_t variable_count,
                               const Text_Table& texts, int timeout_ms);

class Csv_Recording {
public:
    ~Csv_Recording();
    // Starts a recording with its header; false with the reason when the
    // file beside the target cannot be made.
    Write_Result Open(const std::filesystem::path& target, const std::string& header);
    bool Is_Open() const { return out_.is_open(); }
    void Append(const std::string& record);
    // Writes out and gives the recording the target's name.
    Write_Result Finish();
    const std::filesystem::path& Target() const { return target_; }

private:
    std::filesystem::path target_, partial_;
    std::ofstream out_;
};
