// Reading comma-separated text as spreadsheet programs write it: CR LF, LF
// or CR as a line end, line breaks inside quoted fields kept exactly,
// doubled quotes undone; what no spreadsheet writes (an unclosed quote, text
// after a closing quote, a quote inside an unquoted field) is refused naming
// the line and the field. The separator (comma, semicolon or tab) is the one
// the header line uses most.
#pragma once
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/Csv_Fault.h"

// ',' ';' or '\t': the one found most often outside quotes in the first
// record; ',' when the first record has none.
char Detect_Csv_Separator(std::string_view text);

// Reads records one by one from decoded text (see Csv_Decoding.h).
class Csv_Reader {
public:
    Csv_Reader(std::string_view text, char separator);

    // Fills `fields` with the next record; `line` is the line it starts on.
    // A field is a view into the text, or into the reader's own buffers for
    // a quoted field with doubled quotes; the views hold until the next
    // call. False at the end of the text, or on a fault (then Fault() is set).
    bool Next_Record(std::vector<std::string_view>& fields, int& line);
    const Csv_Fault& Fault() const { return fault_; }

private:
    // Each reads one field and appends it to `fields`, which it is handed
    // rather than giving the field back: a view the caller copies in would
    // be read back before its two halves were stored, a stall on which perf
    // found a fifth of the import's time (bench_Table_Csv_Bench).
    bool Plain_Field(std::vector<std::string_view>& fields);
    bool Quoted_Field(std::vector<std::string_view>& fields);
    // Sets the fault; false.
    bool Fail(Csv_Fault_Kind kind, int line, int field_number);
    static int Next_Field_Number(const std::vector<std::string_view>& fields)
    {
        return static_cast<int>(fields.size()) + 1;
    }
    std::size_t Next_Special(std::size_t pos) const;
    bool At_Line_End() const;
    void Skip_Line_End();
    std::string& Unquoted_Buffer();

    std::string_view text_;
    char separator_;
    std::array<bool, 256> ends_field_{};   // by byte: the separator, a quote, CR, LF
    std::size_t pos_ = 0;
    int line_ = 1;
    Csv_Fault fault_;
    std::deque<std::string> unquoted_;     // fields whose doubled quotes were undone
    std::size_t unquoted_used_ = 0;        // of them, in the present record
};
