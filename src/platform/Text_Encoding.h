// Text encodings. The core holds text as UTF-8; these helpers decode text
// files (byte-order mark, UTF-8, Windows-1252) and convert to and from UTF-16
// where a length, a cut or a byte depends on UTF-16 code units.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

bool Is_Valid_Utf8(std::string_view bytes);

// A byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one the
// bytes are UTF-8 when they are valid UTF-8, otherwise Windows-1252.
std::string Decode_Text_File(std::string_view bytes);

std::string Windows_1252_To_Utf8(std::string_view bytes);

// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8_To_Utf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16_To_Utf8(std::u16string_view utf16);

std::size_t Utf16_Length(std::string_view utf8);

inline constexpr std::string_view Utf8_Bom = "\xEF\xBB\xBF";
