// The texts of the device update that are built around a name: a
// configuration whose communication parameters were never saved, and a
// program (the updater) that could not be started. Each is one entry of the
// text table with the name placed where the language wants it.
#pragma once
#include <filesystem>
#include <string>

#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "update/Ethernet_Update_Job.h"

// True for the options that write bank 1 and bank 2 into the device.
bool Writes_Configuration(Update_Option option);

// The configuration has no ParGen.xml: writing its images would leave the
// device unreachable on its IEC 61850 side (address 0.0.0.0, no server name).
std::string No_Parameters_Text(const Text_Table& texts, const std::filesystem::path& file_pargen);

std::string Program_Not_Started_Text(const Text_Table& texts, const std::filesystem::path& program,
                                     const std::string& reason);
