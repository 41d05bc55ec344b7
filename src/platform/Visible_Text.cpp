// Control characters made visible.
#include "platform/Visible_Text.h"

namespace {

// "\x1b" or "\u009b": the code in two lower-case hexadecimal digits.
void Append_Escape(std::string& out, const char* prefix, unsigned char code)
{
    // Each nibble indexes a digit, so 0x1B gives "1b".
    static constexpr char Digits[] = "0123456789abcdef";
    out += prefix;
    out += Digits[code >> 4];
    out += Digits[code & 0x0F];
}

} // namespace

std::string Visible_Text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A lone '\r' counts as a control and is escaped; only a '\r' directly before '\n' is
        // kept.
        const bool line_end = byte == '\n' || (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if ((byte < 0x20 && !line_end) || byte == 0x7F) {
            Append_Escape(out, "\\x", byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
                   && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            Append_Escape(out, "\\u00", static_cast<unsigned char>(text[++i]));
        } else {
            // All other bytes, invalid UTF-8 included, are copied unchanged.
            out += text[i];
        }
    }
    return out;
}
