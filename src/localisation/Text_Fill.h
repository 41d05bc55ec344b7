// Texts with values in them: a text-table entry holds %1, %2 ... where a
// value goes, so that each language puts the values where its grammar wants.
#pragma once
#include <string>
#include <vector>

// `text` with every %1 ... %9 replaced by the value of that number; a
// number without a value, and any other %, stay as written.
std::string Fill_Text(const std::string& text, const std::vector<std::string>& values);
