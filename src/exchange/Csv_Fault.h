// What can be wrong with a CSV file offered for import, where (line and
// field, both from 1; column 0 when the fault is the line's as a whole), and
// the message the user sees, built from the text table.
#pragma once
#include <string>
#include <string_view>

class Text_Table;

enum class Csv_Fault_Kind {
    None,
    Not_Utf8,               // a UTF-8 byte-order mark, then bytes that are not UTF-8
    Unclosed_Quote,         // a quoted field runs to the end of the file
    Text_After_Quote,       // a closing quote not followed by a separator or a line end
    Quote_In_Field,         // a quote inside a field that does not begin with one
    No_Header,              // nothing to read: the first line must name the columns
    Unknown_Column,         // a header name that is no column of the table
    Duplicate_Column,       // a header name given twice
    Missing_Column,         // a column the table's file cannot do without
    Too_Many_Fields,        // a row with more fields than the header
    Too_Many_Rows,          // more rows than the table holds (Limit)
    Bad_Section,            // a Section that is neither Read nor Write
    Foreign_Column,         // a value in a column the row's section does not have
    Blank_Key,              // a row with data but a blank key column
    Unsavable_Character,    // a character an XML file cannot hold (Name: "U+001B")
    Utf16_Without_Bom,      // every second byte zero, but no byte-order mark
    Table_Check,            // the table's own check refused a row (Name: its message)
};

struct Csv_Fault {
    Csv_Fault_Kind Kind = Csv_Fault_Kind::None;
    int Line = 0;
    int Column = 0;
    std::string Name;   // the column concerned, where there is one (see above for others)
    int Limit = 0;      // Too_Many_Rows: the rows the table holds

    explicit operator bool() const { return Kind != Csv_Fault_Kind::None; }
};

// "Line 4, column 3: unknown column "Adress"" in the language of `texts`.
std::string Csv_Fault_Message(const Csv_Fault& fault, const Text_Table& texts);

// A field of the file as a fault quotes it: at most its first
// Csv_Quoted_Characters characters, then "…" where it goes on (a header of
// megabytes must not become a message of megabytes).
inline constexpr std::size_t Csv_Quoted_Characters = 60;
std::string Csv_Quoted_Field(std::string_view field);
