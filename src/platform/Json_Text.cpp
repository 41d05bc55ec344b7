// JSON string escaping.
#include "platform/Json_Text.h"

#include <cstdio>

#include "platform/Text_Encoding.h"

std::string Json_String(std::string_view text)
{
    const std::string valid = Is_Valid_Utf8(text) ? std::string(text) : Utf16_To_Utf8(Utf8_To_Utf16(text));
    std::string out = "\"";
    for (unsigned char c : valid) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}
