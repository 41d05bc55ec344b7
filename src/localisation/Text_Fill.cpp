// Filling the places of a text.
#include "localisation/Text_Fill.h"

std::string Fill_In(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : values.size();
        if (pattern[i] == '%' && n < values.size()) {
            text += *(values.begin() + n);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
