// Writing and reading comma-separated records; decoding a CSV file's bytes.
#include "exchange/Csv_Text.h"

#include <cstdint>
#include <cstring>

#include "exchange/Csv_Guard.h"
#include "platform/Text_Encoding.h"

namespace {

// The characters that make a field quoted are all below 64: one bit each.
std::uint64_t Special_Bits(char separator)
{
    std::uint64_t bits = (1ULL << '"') | (1ULL << '\r') | (1ULL << '\n');
    if (static_cast<unsigned char>(separator) < 64)
        bits |= 1ULL << separator;
    return bits;
}

bool Must_Quote(std::string_view text, char separator)
{
    if (text.empty())
        return false;
    if (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t')
        return true;
    const std::uint64_t special = Special_Bits(separator);
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 64 && ((special >> byte) & 1U))
            return true;
    }
    return static_cast<unsigned char>(separator) >= 64 && text.find(separator) != std::string_view::npos;
}

// Line breaks in a piece of text: CR LF, LF and a lone CR count once each.
int Line_Breaks(std::string_view text)
{
    int breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++breaks;
    return breaks;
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

void Append_Csv_Field(std::string& out, std::string_view text, char separator, bool guarded)
{
    if (!Must_Quote(text, separator)) {
        if (guarded)
            out += Csv_Guard_Mark;
        out += text;
        return;
    }
    out += '"';
    if (guarded)
        out += Csv_Guard_Mark;
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        out.append(text.substr(0, quote + 1));
        out += '"';
    }
    out += text;
    out += '"';
}

namespace {

// Plain ASCII needs no decoding; checked eight bytes at a time.
bool Is_Ascii(std::string_view bytes)
{
    std::size_t pos = 0;
    for (; pos + 8 <= bytes.size(); pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + pos, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; pos < bytes.size(); ++pos)
        if (static_cast<unsigned char>(bytes[pos]) >= 0x80)
            return false;
    return true;
}

} // namespace

Csv_Decoded Decode_Csv_Bytes(std::string_view bytes)
{
    Csv_Decoded decoded;
    const bool bom = bytes.substr(0, Utf8_Bom.size()) == Utf8_Bom;
    const std::string_view rest = bom ? bytes.substr(Utf8_Bom.size()) : bytes;
    if (Is_Ascii(rest) || Is_Valid_Utf8(rest)) {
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

Csv_Reader::Csv_Reader(std::string_view text, char separator) : text_(text), separator_(separator)
{
    for (char ch : {separator, '"', '\r', '\n'})
        ends_plain_[static_cast<unsigned char>(ch)] = true;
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
    while (pos_ < text_.size() && !ends_plain_[static_cast<unsigned char>(text_[pos_])])
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '"')
        fault_ = {Csv_Fault_Kind::Quote_In_Field, line_, 0, {}, 0};
    return text_.substr(start, pos_ - start);
}

bool Csv_Reader::Quoted_Field(std::string_view& field, int field_number)
{
    const int first_line = line_;
    const std::size_t start = ++pos_;   // after the opening quote
    std::string* unquoted = nullptr;    // only once a doubled quote shows up
    for (;;) {
        const std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos) {
            fault_ = {Csv_Fault_Kind::Unclosed_Quote, first_line, field_number, {}, 0};
            return false;
        }
        line_ += Line_Breaks(text_.substr(pos_, quote - pos_));
        const bool doubled = quote + 1 < text_.size() && text_[quote + 1] == '"';
        if (doubled && !unquoted) {
            if (unquoted_used_ == unquoted_.size())
                unquoted_.emplace_back();
            unquoted = &unquoted_[unquoted_used_++];
            unquoted->assign(text_.substr(start, quote - start));
        } else if (unquoted) {
            unquoted->append(text_.substr(pos_, quote - pos_));
        }
        if (!doubled) {
            field = unquoted ? std::string_view(*unquoted) : text_.substr(start, quote - start);
            pos_ = quote + 1;
            break;
        }
        *unquoted += '"';
        pos_ = quote + 2;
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
