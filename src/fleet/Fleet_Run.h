// A command of cs48210 run over many configurations inside one process, on
// several threads, with exactly the results of the single-configuration
// command (each calls the same function, see Configuration_Commands.h).
// Configurations are read, run and released one by one: what a run keeps
// of each is its result until it has been reported (in the order of the
// configurations, whatever order the threads finish in) and, when asked,
// its small Fleet_Facts. A configuration that cannot be read gives exit
// code 2 and does not stop the others.
#pragma once
#include <atomic>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "fleet/Command_Output.h"
#include "fleet/Configuration_Commands.h"
#include "fleet/Fleet_Configurations.h"
#include "fleet/Fleet_Facts.h"

class Text_Table;

enum class Fleet_Command { Check, Compile, Map, Tls, Inspect };

struct Fleet_Command_Name {
    Fleet_Command command;
    const char* name;
    bool has_json;   // the single command takes --format json
};
inline constexpr Fleet_Command_Name Fleet_Commands[] = {
    {Fleet_Command::Check, "check", false},   {Fleet_Command::Compile, "compile", false},
    {Fleet_Command::Map, "map", true},        {Fleet_Command::Tls, "tls", true},
    {Fleet_Command::Inspect, "inspect", true},
};
const Fleet_Command_Name& Name_Of(Fleet_Command command);

struct Fleet_Run_Options {
    Fleet_Command command = Fleet_Command::Check;
    Output_Format format = Output_Format::Text;
    int jobs = 1;
    bool gather_facts = false;   // the facts for the fleet findings, beside each result
    bool with_map_counts = false;   // and the data array map's counts among them (for the Fleet window)
    std::time_t now = 0;         // the time certificates are judged at
};

// What the single-configuration command gives for `folder`.
Command_Output Run_For_Configuration(const std::filesystem::path& folder, const Fleet_Run_Options& options,
                                     const Text_Table& texts);

struct Fleet_Run_Totals {
    int worst = 0;
    int counts[3] = {0, 0, 0};         // of exit codes 0, 1, 2
    std::vector<Fleet_Facts> facts;    // with gather_facts, in the order of the configurations
    int reported = 0;                  // configurations reported (fewer than given when stopped)
};

using Fleet_Reporter = std::function<void(const Fleet_Configuration&, const Command_Output&)>;
using Fleet_Facts_Reporter =
    std::function<void(const Fleet_Configuration&, const Command_Output&, const Fleet_Facts&)>;

// Runs over `configurations` on options.jobs threads; `report` is called on
// the calling thread for each result in the order of `configurations`. When
// `stop` turns true no further configuration starts; those under way end
// and are reported. With `report_facts` (and gather_facts) each result's
// facts go to it, after `report`, instead of into the totals.
Fleet_Run_Totals Run_Fleet(const std::vector<Fleet_Configuration>& configurations, const Fleet_Run_Options& options,
                           const Text_Table& texts, const Fleet_Reporter& report,
                           const std::atomic<bool>* stop = nullptr, const Fleet_Facts_Reporter& report_facts = {});

// The machine's cores, at least 1.
int Default_Jobs();
