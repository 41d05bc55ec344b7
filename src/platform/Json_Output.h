// JSON for other tools, one way for every report of the command line: the
// report builds its document as a Json value (members keep the order they
// are added in) and Json_Report lays it out. The layout is the report's own
// (where its lines break), because scripts may compare a report's bytes;
// the values are written by nlohmann/json. Texts that are not valid UTF-8
// have their faulty bytes replaced by U+FFFD, so the output always parses;
// control characters are written as \n, \r, \t or \u00XX (capital hex).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// A line break of a report: `before` goes ahead of the value at `path`
// (after the comma that separates it from the one before), `before_close`
// ahead of the bracket that closes the container at `path` when it holds
// something, or always with `close_empty`. A path names the keys and array
// places from the top, "*" standing for any: "/records/*" is every element
// of the top-level "records" array, "" the document itself.
struct Json_Break {
    std::string_view path;
    std::string_view before;
    std::string_view before_close = {};
    bool close_empty = false;
};

struct Json_Layout {
    bool spaced = true;   // ", " and ": " between the items of a line; else "," and ":"
    int decimals = -1;    // digits after the point of fractional numbers; -1: the shortest exact
    std::vector<Json_Break> breaks = {};
};

// The document laid out, and a line break at the end.
std::string Json_Report(const Json& document, const Json_Layout& layout);
