// Writing and reading comma-separated records; decoding a CSV file's bytes.
#include "exchange/Csv_Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "exchange/Csv_Guard.h"
#include "platform/Text_Encoding.h"

namespace {

#if defined(__SSE2__)
// Bit i set: bytes[i] (i < 16, all sixteen readable) is the separator, a
// quote, CR or LF.
unsigned Chunk_Special(const char* bytes, char separator)
{
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    __m128i hits = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(separator));
    for (char mark : {'"', '\r', '\n'})
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark)));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// Bit i set: bytes[i] (i < count <= 64) is the separator, a quote, CR or LF,
// the bytes that end a plain field and make a written field quoted. Sixteen
// at a time where SSE2 is there; byte by byte for the rest.
std::uint64_t Special_Mask(const char* bytes, std::size_t count, char separator)
{
    std::uint64_t mask = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16)
        mask |= static_cast<std::uint64_t>(Chunk_Special(bytes + i, separator)) << i;
#endif
    for (; i < count; ++i) {
        const char ch = bytes[i];
        if (ch == separator || ch == '"' || ch == '\r' || ch == '\n')
            mask |= std::uint64_t{1} << i;
    }
    return mask;
}

// Nonzero when one of the eight bytes of `word` is the separator, a quote,
// CR or LF (a byte equal to the mark leaves a zero byte after the xor).
std::uint64_t Word_Special(std::uint64_t word, char separator)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    auto zero_byte = [&](unsigned char mark) {
        const std::uint64_t v = word ^ (ones * mark);
        return (v - ones) & ~v & highs;
    };
    return zero_byte('"') | zero_byte('\r') | zero_byte('\n') | zero_byte(static_cast<unsigned char>(separator));
}

template <typename Word>
Word Load(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

template <typename Word>
void Store(char* bytes, Word word)
{
    std::memcpy(bytes, &word, sizeof word);
}

// Copies a text of at most sixteen bytes the way small copies are done, as
// two words that cover it between them (overlapping where it is shorter),
// and looks at the same words for bytes that need quotes. True: it has one.
bool Copy_Short(char* out, std::string_view text, char separator)
{
    const char* in = text.data();
    const std::size_t size = text.size();
    std::uint64_t first = 0, last = 0;
    if (size >= 8) {
        first = Load<std::uint64_t>(in);
        last = Load<std::uint64_t>(in + size - 8);
        Store(out, first);
        Store(out + size - 8, last);
    } else if (size >= 4) {
        first = Load<std::uint32_t>(in);
        last = Load<std::uint32_t>(in + size - 4);
        Store(out, static_cast<std::uint32_t>(first));
        Store(out + size - 4, static_cast<std::uint32_t>(last));
    } else if (size > 0) {
        for (std::size_t i : {std::size_t{0}, size / 2, size - 1}) {
            out[i] = in[i];
            first = (first << 8) | static_cast<unsigned char>(in[i]);   // zero bytes above: never special
        }
    }
    return (Word_Special(first, separator) | Word_Special(last, separator)) != 0;
}

// A longer text: copied whole, looked at sixteen bytes at a time (the last
// piece overlapping the one before).
bool Copy_Long(char* out, std::string_view text, char separator)
{
    std::memcpy(out, text.data(), text.size());
#if defined(__SSE2__)
    for (std::size_t pos = 0;; pos += 16) {
        const std::size_t at = std::min(pos, text.size() - 16);
        if (Chunk_Special(text.data() + at, separator))
            return true;
        if (at == text.size() - 16)
            return false;
    }
#else
    for (std::size_t pos = 0; pos < text.size(); pos += 64)
        if (Special_Mask(text.data() + pos, std::min<std::size_t>(64, text.size() - pos), separator))
            return true;
    return false;
#endif
}

bool Blank_Ends(std::string_view text)
{
    return !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t');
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

// The first field whose bytes are not UTF-8, for the fault of a file that
// claims UTF-8 with its byte-order mark.
Csv_Fault Locate_Bad_Utf8(std::string_view text)
{
    Csv_Reader reader(text, Detect_Csv_Separator(text));
    std::vector<std::string_view> fields;
    int line = 0;
    while (reader.Next_Record(fields, line))
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!Is_Valid_Utf8(fields[i]))
                return {Csv_Fault_Kind::Not_Utf8, line, static_cast<int>(i) + 1, {}, 0};
    if (reader.Fault())
        return reader.Fault();
    return {Csv_Fault_Kind::Not_Utf8, 1, 0, {}, 0};
}

} // namespace

// The text is copied and looked at in one go; the rare field that must be
// quoted is written again over the copy.
char* Write_Csv_Field(char* out, std::string_view text, char separator, bool guarded)
{
    char* const start = out;
    *out = Csv_Guard_Mark;
    out += guarded ? 1 : 0;
    const bool special = text.size() <= 16 ? Copy_Short(out, text, separator) : Copy_Long(out, text, separator);
    if (!special && !Blank_Ends(text))
        return out + text.size();
    return Write_Quoted(start, text, guarded);
}

void Append_Csv_Field(std::string& out, std::string_view text, char separator, bool guarded)
{
    const std::size_t used = out.size();
    out.resize(used + Csv_Field_Bound(text));
    out.resize(static_cast<std::size_t>(Write_Csv_Field(out.data() + used, text, separator, guarded) - out.data()));
}

namespace {

// The length of the plain ASCII start of the bytes, which needs no
// decoding; checked sixteen bytes at a time.
std::size_t Ascii_Length(std::string_view bytes)
{
    std::size_t pos = 0;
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
    return Special_Mask(text_.data() + block, std::min<std::size_t>(64, text_.size() - block), separator_);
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

std::string_view Csv_Reader::Plain_Field()
{
    const std::size_t start = pos_;
    pos_ = Next_Special(pos_);
    if (pos_ < text_.size() && text_[pos_] == '"')
        fault_ = {Csv_Fault_Kind::Quote_In_Field, line_, 0, {}, 0};
    return text_.substr(start, pos_ - start);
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

bool Csv_Reader::Next_Record(std::vector<std::string_view>& fields, int& line)
{
    fields.clear();
    unquoted_used_ = 0;
    if (fault_ || pos_ >= text_.size())
        return false;
    line = line_;
    for (;;) {
        std::string_view& field = fields.emplace_back();
        const int number = static_cast<int>(fields.size());
        if (pos_ < text_.size() && text_[pos_] == '"') {
            if (!Quoted_Field(field, number))
                return false;
        } else {
            field = Plain_Field();
            if (fault_) {
                fault_.Column = number;
                return false;
            }
        }
        if (pos_ >= text_.size())
            break;
        if (text_[pos_] == separator_) {
            ++pos_;
            continue;
        }
        Skip_Line_End();
        break;
    }
    return true;
}
