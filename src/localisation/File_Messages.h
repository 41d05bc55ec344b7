// Messages about a configuration file that the dialogs show, from the text
// table: a file that exists but cannot be read.
#pragma once
#include <filesystem>
#include <string>

#include "localisation/Lang_Text.h"

// The file is named with its whole path, the reason as the reader gave it.
std::string File_Not_Readable_Text(const Text_Table& texts, const std::filesystem::path& file,
                                   const std::string& reason);
