// Decoding a CSV file's bytes and finding what an XML file cannot hold.
#include "exchange/Csv_Decoding.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "exchange/Csv_Reader.h"
#include "platform/Text_Encoding.h"

namespace {

// The line and field of the first field that `is_faulty`, as a fault of
// `kind` (naming what `is_faulty` gives); the reader's own fault where it
// stops before; line 1 as a whole when no field is.
template <typename Check>
Csv_Fault Locate_Field(std::string_view text, char separator, Csv_Fault_Kind kind, Check is_faulty)
{
    Csv_Reader reader(text, separator);
    std::vector<std::string_view> fields;
    int line = 0;
    std::string name;
    while (reader.Next_Record(fields, line))
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (is_faulty(fields[i], name))
                return {kind, line, static_cast<int>(i) + 1, name, 0};
    if (reader.Fault())
        return reader.Fault();
    return {kind, 1, 0, {}, 0};
}

// The first field whose bytes are not UTF-8, for the fault of a file that
// claims UTF-8 with its byte-order mark.
Csv_Fault Locate_Bad_Utf8(std::string_view text)
{
    return Locate_Field(text, Detect_Csv_Separator(text), Csv_Fault_Kind::Not_Utf8,
                        [](std::string_view field, std::string&) { return !Is_Valid_Utf8(field); });
}

// The code point of an unsavable character that begins at `pos`, or -1.
long Unsavable_At(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(pos);
    if (first < 0x20)
        return first == '\t' || first == '\n' || first == '\r' ? -1 : first;
    if (first == 0xEF && pos + 2 < text.size() && byte(pos + 1) == 0xBF && (byte(pos + 2) & 0xFE) == 0xBE)
        return 0xFFFE + (byte(pos + 2) & 1);   // U+FFFE, U+FFFF
    return -1;
}

// Where the first unsavable character may begin: sixteen bytes at a time
// where SSE2 is there (a control byte other than tab, LF and CR, or 0xEF,
// which begins U+FFFE and U+FFFF and other characters too), then byte by
// byte. Every file imported is looked at whole, mostly plain text.
std::size_t First_Unsavable(std::string_view text)
{
    std::size_t pos = 0;
#if defined(__SSE2__)
    const __m128i top_control = _mm_set1_epi8(0x1F);
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, top_control), top_control);
        __m128i allowed = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t'));
        allowed = _mm_or_si128(allowed, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')));
        allowed = _mm_or_si128(allowed, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
        const __m128i suspect = _mm_or_si128(_mm_andnot_si128(allowed, control),
                                             _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(0xEF))));
        if (_mm_movemask_epi8(suspect) == 0)
            continue;
        for (std::size_t at = pos; at < pos + 16; ++at)
            if (Unsavable_At(text, at) >= 0)
                return at;
    }
#endif
    for (; pos < text.size(); ++pos)
        if (Unsavable_At(text, pos) >= 0)
            return pos;
    return std::string_view::npos;
}

std::string Code_Point_Name(long code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04lX", code);
    return name;
}

// UTF-16 without its byte-order mark: text whose first character is plain
// ASCII comes as that byte and a zero, in either order.
bool Is_Utf16_Without_Bom(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return false;
    return (bytes[0] == '\0') != (bytes[1] == '\0');
}


// The length of the plain ASCII start of the bytes, which needs no
// decoding; checked 64 bytes at a time where SSE2 is there, then sixteen.
std::size_t Ascii_Length(std::string_view bytes)
{
    std::size_t pos = 0;
#if defined(__SSE2__)
    for (; pos + 64 <= bytes.size(); pos += 64) {
        const auto* chunks = reinterpret_cast<const __m128i*>(bytes.data() + pos);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(chunks), _mm_loadu_si128(chunks + 1)),
                                         _mm_or_si128(_mm_loadu_si128(chunks + 2), _mm_loadu_si128(chunks + 3)));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
#endif
    for (; pos + 16 <= bytes.size(); pos += 16) {
        std::uint64_t words[2];
        std::memcpy(words, bytes.data() + pos, 16);
        if ((words[0] | words[1]) & 0x8080808080808080ULL)
            break;
    }
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80)
        ++pos;
    return pos;
}


} // namespace

// No code point spans the end of the ASCII start, so only the rest is
// checked as UTF-8: every byte is looked at once.
Csv_Decoded Decode_Csv_Bytes(std::string_view bytes)
{
    Csv_Decoded decoded;
    if (Is_Utf16_Without_Bom(bytes)) {
        decoded.Fault = {Csv_Fault_Kind::Utf16_Without_Bom, 1, 0, {}, 0};
        return decoded;
    }
    const bool bom = bytes.substr(0, Utf8_Bom.size()) == Utf8_Bom;
    const std::string_view rest = bom ? bytes.substr(Utf8_Bom.size()) : bytes;
    const std::size_t ascii = Ascii_Length(rest);
    if (ascii == rest.size() || Is_Valid_Utf8(rest.substr(ascii))) {
        decoded.Bytes = rest;
        return decoded;
    }
    if (bom) {
        decoded.Fault = Locate_Bad_Utf8(rest);
        return decoded;
    }
    decoded.Converted = Decode_Text_File(bytes);   // UTF-16 with its mark, or Windows-1252
    decoded.Is_Converted = true;
    return decoded;
}

Csv_Fault Find_Unsavable_Character(std::string_view text, char separator)
{
    if (First_Unsavable(text) == std::string_view::npos)
        return {};
    const auto holds_one = [](std::string_view field, std::string& name) {
        const std::size_t at = First_Unsavable(field);
        if (at != std::string_view::npos)
            name = Code_Point_Name(Unsavable_At(field, at));
        return at != std::string_view::npos;
    };
    return Locate_Field(text, separator, Csv_Fault_Kind::Unsavable_Character, holds_one);
}
