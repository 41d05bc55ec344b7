// Reading CSV records field by field.
#include "exchange/Csv_Reader.h"

#include <algorithm>
#include <bit>

#include "exchange/Csv_Special_Bytes.h"

using namespace Csv_Special_Bytes;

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
