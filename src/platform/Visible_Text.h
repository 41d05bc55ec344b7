// Text shown to a person from files a user may have edited by hand, with
// every control character made visible, so that printing it cannot drive
// the terminal.
#pragma once
#include <string>
#include <string_view>

// `text` with every control character shown as an escape: C0 controls and
// DEL as "\x1b", the C1 controls U+0080 ... U+009F (a CSI among them) as
// "\u009b". Names and texts come from files a user may have edited by hand;
// printed raw, an ESC or OSC sequence in them could clear the screen or set
// the window title. Line ends ("\n", "\r\n") stay as they are; everything
// else is left byte for byte. JSON output escapes control characters itself.
std::string Visible_Text(std::string_view text);
