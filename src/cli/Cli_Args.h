// The pieces of argument reading that the commands asking a configuration's
// slaves (probe, monitor, simulate) share: an option's value, --format, the
// configuration folder as the one plain word. Each returns 0 or, after
// printing the usage error, 2.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tables/ModbusTCPM_SetAccess_File.h"

// The value after the option args[i] (i then points at it), or nothing when
// the option is the last word; the caller reports the usage error.
std::optional<std::string> Option_Value(const std::vector<std::string>& args, std::size_t& i);

// "--format text|json" at args[i]: sets `json`.
int Parse_Format(const std::vector<std::string>& args, std::size_t& i, bool& json);

// A plain word is the configuration folder, once; any other word is an
// unexpected argument.
int Take_Conf_Dir(const std::string& arg, std::filesystem::path& conf_dir);

// The configuration folder given must be a folder.
int Require_Conf_Folder(const std::filesystem::path& conf_dir);

// Reads the Modbus rules file of `conf_dir` into `table` (a missing file
// leaves it empty); an unreadable one is said on stderr, and 2 returned.
int Read_Modbus_Rules(const std::filesystem::path& conf_dir, Modbus_Access_Table& table);
