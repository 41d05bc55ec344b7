// `cs48210 check` of one configuration: each file read exactly as its dialog
// reads it and checked by the dialog's checks, one line per file: "NAME:
// OK", "NAME: " followed by the message the dialog would show for the first
// fault, or "NAME: not readable: REASON". When every file could be read the
// configuration is also compiled in memory (nothing is written) and the
// compiler's refusal gets a line of its own ("compile: MESSAGE"), so that a
// passing check means the configuration compiles; and rows the compiler
// takes although the dialog never shows them (its next save would drop them)
// are warned about ("NAME: warning: ..."). The exit code is the worst of the
// lines: 0 all pass, 1 a fault, a refusal or a warning, 2 not readable.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "fleet/Command_Output.h"

class Text_Table;

struct Check_Line {
    int exit_code = 0;
    std::string line;
};

// The lines, in the order the steps edit the files, then the warnings and
// the refusal.
std::vector<Check_Line> Check_Lines(const std::filesystem::path& conf_dir, const Text_Table& texts);

// The lines printed one a line, control characters made visible.
Command_Output Check_Configuration(const std::filesystem::path& conf_dir, const Text_Table& texts);

// The lines of the files the dialogs could not read ("NAME: not readable:
// REASON"), for the commands that go on without them.
std::vector<std::string> Not_Readable_Lines(const std::filesystem::path& conf_dir, const Text_Table& texts);
