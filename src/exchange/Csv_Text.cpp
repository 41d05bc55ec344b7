// Writing and reading comma-separated records; decoding a CSV file's bytes.
#include "exchange/Csv_Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "exchange/Csv_Guard.h"
#include "platform/Text_Encoding.h"

namespace {

// The bytes that end a plain field when reading: the separator, a quote, CR
// or LF. Writing quotes a field for these and also for ',', ';' and tab
// whatever the separator, so that a spreadsheet that splits on another of
// them than the file uses keeps the field whole where it can.
enum class Specials { Reading, Writing };

template <Specials Kind>
bool Is_Special(char ch, char separator)
{
    if (ch == separator || ch == '"' || ch == '\r' || ch == '\n')
        return true;
    return Kind == Specials::Writing && (ch == ',' || ch == ';' || ch == '\t');
}

#if defined(__SSE2__)
// Bit i set: bytes[i] (i < 16, all sixteen readable) is special.
template <Specials Kind>
unsigned Chunk_Special(const char* bytes, char separator)
{
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    __m128i hits = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(separator));
    for (char mark : {'"', '\r', '\n'})
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark)));
    if constexpr (Kind == Specials::Writing)
        for (char mark : {',', ';', '\t'})
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark)));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// Bit i set: bytes[i] (i < count <= 64) is special. Sixteen at a time where
// SSE2 is there; byte by byte for the rest.
template <Specials Kind>
std::uint64_t Special_Mask(const char* bytes, std::size_t count, char separator)
{
    std::uint64_t mask = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16)
        mask |= static_cast<std::uint64_t>(Chunk_Special<Kind>(bytes + i, separator)) << i;
#endif
    for (; i < count; ++i)
        if (Is_Special<Kind>(bytes[i], separator))
            mask |= std::uint64_t{1} << i;
    return mask;
}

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

namespace {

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

char Detect_Csv_Separator(std::string_view text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char ch : text) {
        if (ch == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (ch == '\r' || ch == '\n')
            break;
        else if (ch == ',')
            ++commas;
        else if (ch == ';')
            ++semicolons;
        else if (ch == '\t')
            ++tabs;
    }
    if (tabs > commas && tabs >= semicolons)
        return '\t';
    if (semicolons > commas)
        return ';';
    return ',';
}

Csv_Reader::Csv_Reader(std::string_view text, char separator) : text_(text), separator_(separator) {}

std::uint64_t Csv_Reader::Block_Mask(std::size_t block) const
{
    return Special_Mask<Specials::Reading>(text_.data() + block, std::min<std::size_t>(64, text_.size() - block),
                                           separator_);
}

// The first separator, quote, CR or LF at or after `pos`; the text's size
// when there is none. Fields are short: most calls stay in the block at hand.
std::size_t Csv_Reader::Next_Special(std::size_t pos)
{
    while (pos < text_.size()) {
        const std::size_t block = pos & ~std::size_t{63};
        if (block != mask_block_) {
            mask_ = Block_Mask(block);
            mask_block_ = block;
        }
        if (const std::uint64_t ahead = mask_ & (~std::uint64_t{0} << (pos - block)))
            return block + static_cast<std::size_t>(std::countr_zero(ahead));
        pos = block + 64;
    }
    return text_.size();
}

bool Csv_Reader::At_Line_End() const
{
    return text_[pos_] == '\r' || text_[pos_] == '\n';
}

void Csv_Reader::Skip_Line_End()
{
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
        ++pos_;
    ++pos_;
    ++line_;
}

std::string& Csv_Reader::Unquoted_Buffer()
{
    if (unquoted_used_ == unquoted_.size())
        unquoted_.emplace_back();
    std::string& buffer = unquoted_[unquoted_used_++];
    buffer.clear();
    return buffer;
}

// Line breaks inside count as in the rest of the text: CR LF, LF and a lone
// CR once each. The field is a view into the text unless a doubled quote
// makes a copy necessary.
bool Csv_Reader::Quoted_Field(std::string_view& field, int field_number)
{
    const int first_line = line_;
    const std::size_t start = ++pos_;   // after the opening quote
    std::size_t piece = start;          // text not yet copied into `unquoted`
    std::string* unquoted = nullptr;    // only once a doubled quote shows up
    for (;;) {
        const std::size_t at = Next_Special(pos_);
        if (at == text_.size()) {
            fault_ = {Csv_Fault_Kind::Unclosed_Quote, first_line, field_number, {}, 0};
            return false;
        }
        const char ch = text_[at];
        const auto next_is = [&](char next) { return at + 1 < text_.size() && text_[at + 1] == next; };
        pos_ = at + 1;
        if (ch == '\n' || (ch == '\r' && !next_is('\n')))
            ++line_;
        if (ch != '"')
            continue;
        if (!next_is('"')) {
            field = unquoted ? std::string_view(unquoted->append(text_.substr(piece, at - piece)))
                             : text_.substr(start, at - start);
            break;
        }
        if (!unquoted)
            unquoted = &Unquoted_Buffer();
        unquoted->append(text_.substr(piece, at + 1 - piece));   // up to and with one quote
        piece = pos_ = at + 2;
    }
    if (pos_ < text_.size() && text_[pos_] != separator_ && !At_Line_End()) {
        fault_ = {Csv_Fault_Kind::Text_After_Quote, line_, field_number, {}, 0};
        return false;
    }
    return true;
}

// Plain fields (the most of them) are found inline: the next special byte
// ends them, a quote in them is a fault. The text and the position are
// locals in the loop, so that storing a field does not make the compiler
// read them again.
bool Csv_Reader::Next_Record(std::vector<std::string_view>& fields, int& line)
{
    fields.clear();
    unquoted_used_ = 0;
    if (fault_ || pos_ >= text_.size())
        return false;
    line = line_;
    const char* const text = text_.data();
    const std::size_t size = text_.size();
    const char separator = separator_;
    std::size_t pos = pos_;
    for (;;) {
        if (pos < size && text[pos] == '"') {
            std::string_view quoted;
            pos_ = pos;
            if (!Quoted_Field(quoted, static_cast<int>(fields.size()) + 1))
                return false;
            fields.push_back(quoted);
            pos = pos_;
        } else {
            const std::size_t end = Next_Special(pos);
            if (end < size && text[end] == '"') {
                fault_ = {Csv_Fault_Kind::Quote_In_Field, line_, static_cast<int>(fields.size()) + 1, {}, 0};
                return false;
            }
            // Built in place: a view put together on the stack and copied
            // whole would be read back before its two halves are stored.
            fields.emplace_back(text + pos, end - pos);
            pos = end;
        }
        if (pos < size && text[pos] == separator) {
            ++pos;
            continue;
        }
        pos_ = pos;
        if (pos < size)
            Skip_Line_End();
        return true;
    }
}
