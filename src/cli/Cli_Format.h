// Shared by the subcommands that report for other tools: their arguments (a
// fixed number of folders and "--format text|json") and the text output's
// escaping of control characters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct Format_Args {
    std::vector<std::string> dirs;
    bool json = false;
};

// Returns 0, or the usage error's exit code after printing it.
int Parse_Format_Args(const std::vector<std::string>& args, std::size_t dir_count, const std::string& missing,
                      Format_Args& parsed);

// `text` with every control character shown as an escape: C0 controls and
// DEL as "\x1b", the C1 controls U+0080 ... U+009F (a CSI among them) as
// "\u009b". Names and texts come from files a user may have edited by hand;
// printed raw, an ESC or OSC sequence in them could clear the screen or set
// the window title. Line ends ("\n", "\r\n") stay as they are; everything
// else is left byte for byte. JSON output escapes control characters itself.
std::string Visible_Text(std::string_view text);

// Whether standard output is a terminal (and not a file or a pipe).
bool Stdout_Is_Terminal();
