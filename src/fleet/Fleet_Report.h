// How a fleet command reports: as text, one line per configuration (its
// name, its outcome and a count or the first message), one line per fleet
// finding, then a summary line; as JSON Lines, one object per configuration
// ("configuration", "exit", "result": what the single command gives with
// --format json, or its lines; "messages": its lines for standard error),
// one per fleet finding ("finding", "configurations", "text", "severity"),
// then a summary object.
#pragma once
#include <string>
#include <vector>

#include "fleet/Fleet_Findings.h"
#include "fleet/Fleet_Run.h"

class Text_Table;

std::string Configuration_Text_Line(const Fleet_Configuration& configuration, Fleet_Command command,
                                    const Command_Output& output, const Text_Table& texts);
std::string Configuration_Json_Line(const Fleet_Configuration& configuration, Fleet_Command command,
                                    const Command_Output& output);

std::string Finding_Text_Line(const Fleet_Finding& finding, const Text_Table& texts);
std::string Finding_Json_Line(const Fleet_Finding& finding);

// The exit code of the whole run: the worst of the configurations' and,
// with a warning among the fleet findings, at least 1.
int Fleet_Exit_Code(const Fleet_Run_Totals& totals, const std::vector<Fleet_Finding>& findings);

std::string Summary_Text_Line(const Fleet_Run_Totals& totals, const std::vector<Fleet_Finding>& findings,
                              const Text_Table& texts);
std::string Summary_Json_Line(const Fleet_Run_Totals& totals, const std::vector<Fleet_Finding>& findings);
