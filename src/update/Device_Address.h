// The device address as the update dialog shows it: four octet fields that
// join into one dotted text, and the remembered address split back into
// the four fields when it has that form.
#pragma once
#include <array>
#include <optional>
#include <string>

using Octet_Texts = std::array<std::string, 4>;

// The four texts joined with ".", each as typed.
std::string Join_Ip_Address(const Octet_Texts& octets);

// The four trimmed parts of a dotted text when each is a whole number from
// 0 to 255 (" 10 . 0 . 0 . 7 " gives "10", "0", "0", "7"); empty otherwise.
std::optional<Octet_Texts> Split_Ip_Address(const std::string& text);
