// UTF-8, UTF-16 and Windows-1252 conversions, written out so that the result
// never depends on the process's locale.
#include "platform/Text_Encoding.h"

#include <array>

namespace {

// Windows-1252 0x80..0x9F; the five undefined bytes map to their C1 code points.
constexpr std::array<char16_t, 32> Cp1252_High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes the code point in 1 to 4 bytes; U+20AC gives E2 82 AC. Surrogates are not filtered here,
// so callers replace them first.
void Append_Code_Point(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`; returns false (and advances one byte)
// for an invalid, overlong, surrogate or truncated sequence.
bool Next_Code_Point(std::string_view s, std::size_t& pos, char32_t& cp)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    }
    // 110xxxxx leads one continuation byte, 1110xxxx two and 11110xxx three; continuation bytes
    // and F8..FF as leads get -1.
    int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    // The last continuation byte is at pos + extra, which must be below s.size(); a sequence cut
    // off at the end fails here.
    if (extra < 0 || pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return false;
    }
    // 0x3F >> extra keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes.
    char32_t value = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (c & 0x3F);
    }
    // An overlong form decodes below its length's minimum; C0 80 gives 0, which is under 0x80, and
    // is rejected.
    constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (value < minimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        // Only one byte is skipped, so the next byte is tried as a lead again, and each bad byte
        // becomes one U+FFFD in Utf8_To_Utf16.
        ++pos;
        return false;
    }
    cp = value;
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

std::string Utf16_Bytes_To_Utf8(std::string_view bytes, bool big_endian)
{
    std::u16string units;
    // An odd last byte has no partner and is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto lo = static_cast<unsigned char>(bytes[big_endian ? i + 1 : i]);
        auto hi = static_cast<unsigned char>(bytes[big_endian ? i : i + 1]);
        units += static_cast<char16_t>(lo | (hi << 8));
    }
    return Utf16_To_Utf8(units);
}

} // namespace

bool Is_Valid_Utf8(std::string_view bytes)
{
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < bytes.size())
        if (!Next_Code_Point(bytes, pos, cp))
            return false;
    return true;
}

std::string Windows_1252_To_Utf8(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        // Bytes below 0x80 and from 0xA0 up equal their code points; only 0x80..0x9F use the
        // table, so 0x80 becomes U+20AC.
        char32_t cp = (b >= 0x80 && b < 0xA0) ? Cp1252_High[b - 0x80] : b;
        Append_Code_Point(out, cp);
    }
    return out;
}

std::string Decode_Text_File(std::string_view bytes)
{
    // substr is safe on inputs shorter than three bytes, so an empty file ends up as an empty
    // string.
    if (bytes.substr(0, 3) == Utf8_Bom)
        return std::string(bytes.substr(3));
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return Utf16_Bytes_To_Utf8(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return Utf16_Bytes_To_Utf8(bytes.substr(2), true);
    // The byte-order marks are tested first; without one, any invalid sequence sends the whole
    // file through Windows-1252.
    if (Is_Valid_Utf8(bytes))
        return std::string(bytes);
    return Windows_1252_To_Utf8(bytes);
}

std::u16string Utf8_To_Utf16(std::string_view utf8)
{
    std::u16string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!Next_Code_Point(utf8, pos, cp))
            cp = 0xFFFD;
        // Code points above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
        // which gives D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16_To_Utf8(std::u16string_view utf16)
{
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        bool high = cp >= 0xD800 && cp <= 0xDBFF;
        // A pair counts only as a high surrogate followed at once by a low one.
        bool low_follows = i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
        if (high && low_follows) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A lone high surrogate, or a low one without a high one before it, becomes U+FFFD.
            cp = 0xFFFD;
        }
        Append_Code_Point(out, cp);
    }
    return out;
}

std::size_t Utf16_Length(std::string_view utf8)
{
    // Builds the whole UTF-16 string just to count its units; "€😀" counts 1 + 2 = 3.
    return Utf8_To_Utf16(utf8).size();
}
