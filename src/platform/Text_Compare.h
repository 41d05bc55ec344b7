// The text comparisons the table files and their readers share: trimming as
// the files mean it and comparing in ASCII upper case, both without copying.
#pragma once
#include <cstddef>
#include <string_view>

// Trim as the table files mean it: every character up to the blank (control
// characters included) is removed from both ends. Inline with the next: the
// rule table asks them some ten thousand times.
inline std::string_view Trim(std::string_view text)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// `text` in ASCII upper case (other characters kept as they are) equals
// `upper`, which is given in upper case.
inline bool Upper_Equals(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}
