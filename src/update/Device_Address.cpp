// Splitting takes the text before each of the first three dots, trimming
// both the part and the rest at every step, so blanks around the dots do not
// matter; the parts keep their digits as written ("050" stays "050").
#include "update/Device_Address.h"

#include "platform/Whole_Number.h"

namespace {

// Removes blanks and control characters at both ends.
std::string Trim(const std::string& text)
{
    std::size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    std::size_t last = text.size();
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

bool Is_Octet(const std::string& part)
{
    std::optional<std::int32_t> value = Parse_Whole_Number(part);
    return value && *value >= 0 && *value <= 255;
}

} // namespace

std::string Join_Ip_Address(const Octet_Texts& octets)
{
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

std::optional<Octet_Texts> Split_Ip_Address(const std::string& text)
{
    Octet_Texts parts;
    std::string rest = Trim(text);
    for (std::size_t i = 0; i < 3; ++i) {
        std::size_t dot = rest.find('.');
        if (dot == std::string::npos)
            return std::nullopt;
        parts[i] = Trim(rest.substr(0, dot));
        rest = Trim(rest.substr(dot + 1));
    }
    parts[3] = rest;
    for (const std::string& part : parts)
        if (!Is_Octet(part))
            return std::nullopt;
    return parts;
}
