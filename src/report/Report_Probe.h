// The probe of the report: every enabled rule asked once (reads only), as
// `cs48210 probe` asks them, one line per rule and the summary last. Apart
// from the other sections: the probe's names and the map's share words.
#pragma once
#include <string>
#include <vector>

#include "state/Active_Configuration.h"
#include "tables/ModbusTCPM_SetAccess_Table.h"

class Text_Table;

std::vector<std::string> Report_Probe_Lines(const Modbus_Access_Table& rules, const Configuration_Files& files,
                                            const Text_Table& texts);
