// JSON for other tools: strings quoted and escaped; invalid UTF-8 becomes
// U+FFFD, so the output always parses.
#pragma once
#include <string>
#include <string_view>

// "TEXT" with quotes, backslashes and control characters escaped.
std::string Json_String(std::string_view text);
