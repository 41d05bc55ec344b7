// The version check and the reading of version texts. Versions are compared
// as the four digits of "d.ddd" read as one number; characters are counted
// in UTF-16 code units, as the server's answers have always been measured.
#include "shell/Version_Check.h"

#include <algorithm>

#include "platform/Text_Encoding.h"
#include "platform/Whole_Number.h"

namespace {

// Leading and trailing blanks and control characters.
template <typename Text>
Text Trim(Text text)
{
    auto is_space = [](auto c) { return static_cast<unsigned>(c) <= ' '; };
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Upper_Ascii(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

} // namespace

std::string Version_Query_Url(const std::string& server)
{
    return server + "/home/download/GetversionSW.asp?nomesw=" + Software_Code;
}

std::string Download_Page_Url(const std::string& server)
{
    return server + "/Home/download/download.asp#GD48210";
}

int Conv_Version(std::string_view text)
{
    std::u16string whole = Utf8_To_Utf16(text);
    std::u16string_view part = whole;
    if (std::size_t blank = part.find(u' '); blank != std::u16string_view::npos)
        part = part.substr(blank + 1);
    part = Trim(part);
    if (part.size() < 5)
        return -1;
    std::u16string digits{part[0], part[2], part[3], part[4]};
    return Number_Or_Minus_One(Utf16_To_Utf8(digits));
}

bool Newer_Version_Offered(std::string_view answer)
{
    std::string shown = Upper_Ascii(Trim(answer));
    if (shown.empty() || shown == "VER. 0.000")
        return false;
    int own = Conv_Version(Own_Version);
    int offered = Conv_Version(Trim(answer));
    return own != -1 && offered != -1 && offered > own;
}

bool Check_Version(const Http_Client& http, const std::string& server)
{
    Http_Response response = http.Get(Version_Query_Url(server));
    return response.ok && Newer_Version_Offered(response.body);
}
