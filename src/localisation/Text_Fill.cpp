// Placing values into a text-table entry.
#include "localisation/Text_Fill.h"

std::string Fill_Text(const std::string& text, const std::vector<std::string>& values)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool marker = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t number = marker ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        if (marker && number < values.size()) {
            out += values[number];
            ++i;   // the digit is consumed with the marker
        } else {
            out += text[i];
        }
    }
    return out;
}
