// The commands of cs48210 that report on one configuration, each giving its
// output instead of printing it (see Command_Output.h): the command line
// prints what they give, a fleet run gathers it. `check` has its own file
// (Configuration_Check.h).
#pragma once
#include <ctime>
#include <filesystem>

#include "fleet/Command_Output.h"

class Text_Table;

enum class Output_Format { Text, Json };

// compile: the images of the configuration written as a pair into `out_dir`
// (its "bin" when empty). Warnings when ParGen.xml is missing (the images
// carry the initial parameters) and for each file `check` calls not
// readable (compiled as the compiler reads it); exit 0 written, 1 refused or
// not written.
Command_Output Compile_Configuration(const std::filesystem::path& conf_dir, const std::filesystem::path& out_dir,
                                     const Text_Table& texts);

// map: the data array map's findings, one a line, and the counts; or its
// lanes and findings as JSON. Exit 0 without errors or warnings (notes count
// only when `strict`), 1 with them, 2 when a file cannot be read.
Command_Output Map_Configuration(const std::filesystem::path& conf_dir, Output_Format format, bool strict,
                                 const Text_Table& texts);

// tls: the TLS key and certificates described, the findings and a summary
// line, judged at `now`. Exit 0 nothing found, 1 findings, 2 not readable.
Command_Output Tls_Configuration(const std::filesystem::path& conf_dir, Output_Format format, const Text_Table& texts,
                                 std::time_t now);

// inspect: every field of the images in `dir` (bank files, or a
// configuration's "bin") by name. Exit 0, or 2 when they do not decode.
Command_Output Inspect_Images(const std::filesystem::path& dir, Output_Format format);
