// Quoting and writing CSV fields and records.
#include "exchange/Csv_Writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "exchange/Csv_Guard.h"
#include "exchange/Csv_Special_Bytes.h"

using namespace Csv_Special_Bytes;

namespace {

bool Must_Quote(std::string_view text, char separator)
{
    for (std::size_t pos = 0; pos < text.size(); pos += 64)
        if (Special_Mask<Specials::Writing>(text.data() + pos, std::min<std::size_t>(64, text.size() - pos), separator))
            return true;
    return false;
}

// With one branch only: it is asked of every field written.
bool Blank_Ends(std::string_view text)
{
    if (text.empty())
        return false;
    const auto blank = [](char ch) { return (ch == ' ') | (ch == '\t'); };
    return blank(text.front()) | blank(text.back());
}

char* Write_Quoted(char* out, std::string_view text, bool guarded)
{
    *out++ = '"';
    if (guarded)
        *out++ = Csv_Guard_Mark;
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        std::memcpy(out, text.data(), quote + 1);
        out += quote + 1;
        *out++ = '"';
    }
    std::memcpy(out, text.data(), text.size());
    out += text.size();
    *out++ = '"';
    return out;
}

} // namespace

char* Write_Csv_Field(char* out, std::string_view text, char separator, bool guarded)
{
    if (Blank_Ends(text) || Must_Quote(text, separator))
        return Write_Quoted(out, text, guarded);
    *out = Csv_Guard_Mark;
    out += guarded ? 1 : 0;
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

void Append_Csv_Field(std::string& out, std::string_view text, char separator, bool guarded)
{
    const std::size_t used = out.size();
    out.resize(used + Csv_Field_Bound(text));
    out.resize(static_cast<std::size_t>(Write_Csv_Field(out.data() + used, text, separator, guarded) - out.data()));
}

namespace {

// Whether the separators are the only special bytes (for writing) of a record
// and there are `separators` of them. The record is followed by sixteen
// readable bytes (see Write_Csv_Record), so it is looked at sixteen bytes at
// a time, the bytes past its end masked off in the last piece.
bool Only_Separators(const char* bytes, std::size_t count, char separator, std::size_t separators)
{
#if defined(__SSE2__)
    alignas(16) static constexpr unsigned char Window[32] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const __m128i separator_bytes = _mm_set1_epi8(separator), zero = _mm_setzero_si128();
    __m128i others = zero, lanes = zero, total = zero;   // lanes: separators per byte lane, up to 255
    auto look_at = [&](std::size_t pos, __m128i inside) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos));
        const __m128i separators = _mm_cmpeq_epi8(chunk, separator_bytes);
        __m128i marks = zero;
        for (char mark : {'"', '\r', '\n', ',', ';', '\t'})
            marks = _mm_or_si128(marks, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark)));
        others = _mm_or_si128(others, _mm_and_si128(_mm_andnot_si128(separators, marks), inside));
        lanes = _mm_sub_epi8(lanes, _mm_and_si128(separators, inside));   // -(-1)
    };
    std::size_t pos = 0;
    for (std::size_t piece = 1; pos + 16 <= count; pos += 16, ++piece) {
        look_at(pos, _mm_cmpeq_epi8(zero, zero));
        if (piece % 255 == 0) {
            total = _mm_add_epi64(total, _mm_sad_epu8(lanes, zero));
            lanes = zero;
        }
    }
    if (pos < count)
        look_at(pos, _mm_loadu_si128(reinterpret_cast<const __m128i*>(Window + 16 - (count - pos))));
    total = _mm_add_epi64(total, _mm_sad_epu8(lanes, zero));
    const auto found = static_cast<std::size_t>(_mm_cvtsi128_si64(total) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
    return _mm_movemask_epi8(others) == 0 && found == separators;
#else
    std::size_t specials = 0;
    for (std::size_t pos = 0; pos < count; pos += 64)
        specials += static_cast<std::size_t>(
            std::popcount(Special_Mask<Specials::Writing>(bytes + pos, std::min<std::size_t>(64, count - pos),
                                                          separator)));
    return specials == separators;
#endif
}

// A copy of a text; up to sixteen bytes as the two words that cover it
// (overlapping where it is shorter), as small copies are done. Inline in
// the loops over a record's fields.
[[gnu::always_inline]] inline char* Copy_Text(char* out, std::string_view text)
{
    const char* in = text.data();
    const std::size_t size = text.size();
    auto copy_ends = [&](auto word) {
        std::memcpy(&word, in, sizeof word);
        std::memcpy(out, &word, sizeof word);
        std::memcpy(&word, in + size - sizeof word, sizeof word);
        std::memcpy(out + size - sizeof word, &word, sizeof word);
    };
    if (size > 16)
        std::memcpy(out, in, size);
    else if (size >= 8)
        copy_ends(std::uint64_t{});
    else if (size >= 4)
        copy_ends(std::uint32_t{});
    else if (size > 0) {
        out[0] = in[0];
        out[size / 2] = in[size / 2];
        out[size - 1] = in[size - 1];
    }
    return out + size;
}

} // namespace

namespace {

// Bit i set: field i (of the first 64) of a record written as it stands at
// `out` (`length` bytes, each field followed by its separator) needs quotes
// after all: a blank at an end, or a special byte inside. The record's
// special bytes are found 64 at a time, as the reader finds them.
std::uint64_t Fields_To_Quote(const char* out, std::size_t length, const std::vector<std::string_view>& fields,
                              const std::vector<char>& guarded, char separator)
{
    const std::size_t count = std::min<std::size_t>(fields.size(), 64);
    std::size_t block = static_cast<std::size_t>(-1);
    std::uint64_t mask = 0, quote = 0;
    for (std::size_t i = 0, pos = 0; i < count; ++i) {
        pos += guarded[i] ? 1 : 0;
        const std::size_t end = pos + fields[i].size();
        bool special = Blank_Ends(fields[i]);
        for (std::size_t at = pos; at < end && !special; at = (at | 63) + 1) {
            const std::size_t start = at & ~std::size_t{63};
            if (start != block) {
                mask = Special_Mask<Specials::Writing>(out + start, std::min<std::size_t>(64, length - start),
                                                       separator);
                block = start;
            }
            const std::size_t span = std::min<std::size_t>(end - at, 64 - (at - start));
            const std::uint64_t bits = mask >> (at - start);
            special = (span < 64 ? bits & ((std::uint64_t{1} << span) - 1) : bits) != 0;
        }
        quote |= static_cast<std::uint64_t>(special) << i;
        pos = end + 1;
    }
    return quote;
}

[[gnu::always_inline]] inline char* Copy_Field(char* out, std::string_view text, bool guarded)
{
    *out = Csv_Guard_Mark;
    return Copy_Text(out + (guarded ? 1 : 0), text);
}

} // namespace

// Most records need no quotes at all: the fields are copied as they stand
// and the record is looked at once as a whole. When the separators written
// are not its only special bytes, or a field has blanks at an end, the
// fields that need quotes are found in that copy and the record is written
// again from the first of them on (the fields before stand as copied).
char* Write_Csv_Record(char* out, const std::vector<std::string_view>& fields, const std::vector<char>& guarded,
                       char separator)
{
    // Locals, not the vectors: every byte stored through `end` could alias
    // their insides and would make the compiler read them again.
    const std::string_view* const field = fields.data();
    const char* const guard = guarded.data();
    const std::size_t count = fields.size();
    char* end = out;
    bool blank_ends = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = field[i];
        end = Copy_Field(end, text, guard[i] != 0);
        *end++ = separator;
        blank_ends |= Blank_Ends(text);
    }
    if (blank_ends || !Only_Separators(out, static_cast<std::size_t>(end - out), separator, count)) {
        const std::uint64_t quote
            = Fields_To_Quote(out, static_cast<std::size_t>(end - out), fields, guarded, separator);
        const std::size_t first
            = quote ? static_cast<std::size_t>(std::countr_zero(quote)) : std::min<std::size_t>(count, 64);
        end = out;
        for (std::size_t i = 0; i < first; ++i)
            end += (guard[i] ? 1 : 0) + field[i].size() + 1;
        for (std::size_t i = first; i < count; ++i) {
            if (i >= 64)
                end = Write_Csv_Field(end, fields[i], separator, guarded[i]);
            else if ((quote >> i) & 1U)
                end = Write_Quoted(end, fields[i], guarded[i]);
            else
                end = Copy_Field(end, fields[i], guarded[i]);
            *end++ = separator;
        }
    }
    end[-1] = '\r';   // in place of the last separator
    *end++ = '\n';
    return end;
}
