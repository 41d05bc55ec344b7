// Reading CSV records field by field.
#include "exchange/Csv_Reader.h"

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
        ends_field_[static_cast<unsigned char>(ch)] = true;
}

// The first separator, quote, CR or LF at or after `pos`; the text's size
// when there is none.
std::size_t Csv_Reader::Next_Special(std::size_t pos) const
{
    while (pos < text_.size() && !ends_field_[static_cast<unsigned char>(text_[pos])])
        ++pos;
    return pos;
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

bool Csv_Reader::Fail(Csv_Fault_Kind kind, int line, int field_number)
{
    fault_ = {kind, line, field_number, {}, 0};
    return false;
}

// Up to the next separator or line end; a quote inside is a fault. Most
// fields are plain, so this is inlined into Next_Record, which the compiler
// does not do of itself: measured with bench_Table_Csv_Bench (import and
// export against parsing the table's XML, at most 3), 2.7 so, 2.85 not.
[[gnu::always_inline]] inline bool Csv_Reader::Plain_Field(std::vector<std::string_view>& fields)
{
    const std::size_t end = Next_Special(pos_);
    if (end < text_.size() && text_[end] == '"')
        return Fail(Csv_Fault_Kind::Quote_In_Field, line_, Next_Field_Number(fields));
    fields.emplace_back(text_.data() + pos_, end - pos_);
    pos_ = end;
    return true;
}

// Line breaks inside count as in the rest of the text: CR LF, LF and a lone
// CR once each. The field is a view into the text unless a doubled quote
// makes a copy necessary.
bool Csv_Reader::Quoted_Field(std::vector<std::string_view>& fields)
{
    const int field_number = Next_Field_Number(fields);
    const int first_line = line_;
    const std::size_t start = ++pos_;   // after the opening quote
    std::size_t piece = start;          // text not yet copied into `unquoted`
    std::string* unquoted = nullptr;    // only once a doubled quote shows up
    for (;;) {
        const std::size_t at = Next_Special(pos_);
        if (at == text_.size())
            return Fail(Csv_Fault_Kind::Unclosed_Quote, first_line, field_number);
        const char ch = text_[at];
        const auto next_is = [&](char next) { return at + 1 < text_.size() && text_[at + 1] == next; };
        pos_ = at + 1;
        if (ch == '\n' || (ch == '\r' && !next_is('\n')))
            ++line_;
        if (ch != '"')
            continue;
        if (!next_is('"')) {
            fields.push_back(unquoted ? std::string_view(unquoted->append(text_.substr(piece, at - piece)))
                                      : text_.substr(start, at - start));
            break;
        }
        if (!unquoted)
            unquoted = &Unquoted_Buffer();
        unquoted->append(text_.substr(piece, at + 1 - piece));   // up to and with one quote
        piece = pos_ = at + 2;
    }
    if (pos_ < text_.size() && text_[pos_] != separator_ && !At_Line_End())
        return Fail(Csv_Fault_Kind::Text_After_Quote, line_, field_number);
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
        const bool read = pos_ < text_.size() && text_[pos_] == '"' ? Quoted_Field(fields) : Plain_Field(fields);
        if (!read)
            return false;
        if (pos_ < text_.size() && text_[pos_] == separator_) {
            ++pos_;
            continue;
        }
        if (pos_ < text_.size())
            Skip_Line_End();
        return true;
    }
}
