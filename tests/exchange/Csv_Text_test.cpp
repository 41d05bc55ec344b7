// Reading and writing CSV records: quoting, line ends, separators, decoding.
#include <gtest/gtest.h>

#include "exchange/Csv_Decoding.h"
#include "exchange/Csv_Reader.h"
#include "exchange/Csv_Writer.h"

namespace {

// Reads every record of the text and copies each one's fields into owned strings, because each
// Next_Record call fills the same vector of views again. Records read before a fault are kept. The
// fault itself is handed back only when a place for it is given.
std::vector<std::vector<std::string>> Records(std::string_view text, char separator, Csv_Fault* fault = nullptr)
{
    Csv_Reader reader(text, separator);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string_view> fields;
    int line = 0;
    // Next_Record returns false both at the end of the text and on a fault, so the loop alone
    // cannot tell the two apart. line is set to the line the record starts on.
    while (reader.Next_Record(fields, line))
        records.emplace_back(fields.begin(), fields.end());
    if (fault)
        *fault = reader.Fault();
    return records;
}

using Rows = std::vector<std::vector<std::string>>;

// CRLF, bare LF and bare CR each end a record, and a last record without a line end still counts.
// A doubled quote inside quotes gives one quote, and a quoted line break stays in the field.
// Trailing separators give empty fields ("a,," is three), and a lone pair of quotes is one empty
// field rather than none.
TEST(Csv_Text, ReadsWhatSpreadsheetsWrite)
{
    EXPECT_EQ(Records("a,b\r\nc,d\r\n", ','), (Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(Records("a;b\nc;d", ';'), (Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(Records("a\tb\rc\td\r", '\t'), (Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(Records("\"x,y\",\"say \"\"hi\"\"\",\"l1\r\nl2\"\r\n", ','), (Rows{{"x,y", "say \"hi\"", "l1\r\nl2"}}));
    EXPECT_EQ(Records("a,,\r\n,\r\n", ','), (Rows{{"a", "", ""}, {"", ""}}));
    EXPECT_EQ(Records("\"\"\n", ','), (Rows{{""}}));
}

TEST(Csv_Text, QuotedFieldsCountTheirLinesAndFaultsNameLineAndField)
{
    // Line and column are counted from 1, and the column is the field's number in its record.
    struct Case {
        const char* text;
        Csv_Fault_Kind kind;
        int line, column;
    };
    const Case cases[] = {
        {"a,b\n\"open,x\n", Csv_Fault_Kind::Unclosed_Quote, 2, 1},
        {"a,b\n\"l1\nl2\"x,y\n", Csv_Fault_Kind::Text_After_Quote, 3, 1},
        {"a,b\nc,d\"e\n", Csv_Fault_Kind::Quote_In_Field, 2, 2},
        {"\"a\nb\",c\n\"d\n", Csv_Fault_Kind::Unclosed_Quote, 3, 1},
    };
    for (const Case& c : cases) {
        Csv_Fault fault;
        Records(c.text, ',', &fault);
        EXPECT_EQ(fault.Kind, c.kind) << c.text;
        EXPECT_EQ(fault.Line, c.line) << c.text;
        EXPECT_EQ(fault.Column, c.column) << c.text;
    }
}

// Quotes go around a field that holds the separator, a quote, a line break or a leading space.
// They also go around a semicolon or tab while the separator is a comma, but "a-b" stays bare.
// With the guard on, the apostrophe goes inside the quotes, so "0,5" is written as "'0,5" in
// quotes.
TEST(Csv_Text, WritesQuotesOnlyWhereNeeded)
{
    std::string out;
    for (const char* text : {"plain", "a,b", "say \"hi\"", "l1\r\nl2", " lead", "a;b", "a\tb", "a-b"}) {
        Append_Csv_Field(out, text, ',');
        out += '|';
    }
    Append_Csv_Field(out, "0,5", ',', true);
    EXPECT_EQ(out, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"l1\r\nl2\"|\" lead\"|\"a;b\"|\"a\tb\"|a-b|\"'0,5\"");
}

// A character that needs quotes is found at every length and place, and
// fields of every length come back whole, their lines counted.
TEST(Csv_Text, QuotesAreFoundAtEveryLengthAndPlace)
{
    // Every length from 1 to 40 and every position in it is tried, for each character that forces
    // quotes.
    for (std::size_t size = 1; size <= 40; ++size) {
        const std::string plain(size, 'a');
        std::string out;
        Append_Csv_Field(out, plain, ';');
        EXPECT_EQ(out, plain);
        for (std::size_t at = 0; at < size; ++at)
            for (char special : {';', '"', '\r', '\n', ',', '\t'}) {
                std::string text = plain;
                text[at] = special;
                out.clear();
                Append_Csv_Field(out, text, ';');
                EXPECT_EQ(out.front(), '"') << size << " " << at << " " << int(special);
                // Two quotes are added around the field, and a quote inside it is doubled. For
                // example, size 3 with '"' in the middle gives "a""a" in quotes, 6 characters.
                EXPECT_EQ(out.size(), size + 2 + (special == '"' ? 1 : 0)) << size << " " << at;
            }
    }
}

// A record comes out as its fields written one by one would, wherever the
// field that needs quotes (or the guard) sits, and also with more fields
// than 64.
TEST(Csv_Text, RecordsAreWrittenAsTheirFieldsOneByOne)
{
    // The counts include 70 to pass 64 fields. special_field runs up to count itself, so the last
    // pass of each count puts the special text in no field. Field lengths are i * 11 % 40 (field 4
    // has 44 % 40 = 4 characters), and fields 2, 7, 12 and so on are guarded.
    for (std::size_t count : {1, 3, 17, 70})
        for (std::size_t special_field = 0; special_field <= count; ++special_field)
            for (const char* special : {"a,b", "a;b", "a\tb", "say \"hi\"", "l1\nl2", " lead", ""}) {
                std::vector<std::string> texts;
                std::vector<std::string_view> fields;
                std::vector<char> guarded;
                std::string expected;
                for (std::size_t i = 0; i < count; ++i) {
                    texts.push_back(i == special_field ? std::string(special) : std::string(i * 11 % 40, 'x'));
                    guarded.push_back(i % 5 == 2 ? 1 : 0);
                }
                for (std::size_t i = 0; i < count; ++i) {
                    fields.push_back(texts[i]);
                    Append_Csv_Field(expected, texts[i], ',', guarded[i] != 0);
                    // Fields are joined by the separator, and the record ends with CRLF.
                    expected += i + 1 < count ? "," : "\r\n";
                }
                std::string out;
                Append_Csv_Record(out, fields, guarded, ',');
                EXPECT_EQ(out, expected) << count << " " << special_field << " " << special;
            }
}

// A record is written again from its first field that needs quotes on;
// the fields after it, plain or not, come out as written one by one.
TEST(Csv_Text, RecordsWithSeveralFieldsToQuote)
{
    // The expected text is built field by field with Append_Csv_Field, for both separators, with
    // every field guarded or none.
    const std::vector<std::string_view> fields = {"x", "a,b", "y", " lead", "say \"hi\"", "z", "a;b"};
    for (char separator : {',', ';'})
        for (char guard : {0, 1}) {
            const std::vector<char> guarded(fields.size(), guard);
            std::string expected;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                Append_Csv_Field(expected, fields[i], separator, guard != 0);
                expected += i + 1 < fields.size() ? std::string(1, separator) : "\r\n";
            }
            // The record is appended after text already there, which must stay in front of it.
            std::string out = "kept";
            Append_Csv_Record(out, fields, guarded, separator);
            EXPECT_EQ(out, "kept" + expected) << separator << " " << int(guard);
        }
}

// Forty records are written and read back with one reader, checking the fields and each record's
// first line.
TEST(Csv_Text, FieldsAndLinesComeBackAcrossBlocks)
{
    std::vector<std::vector<std::string>> written;
    std::string text;
    for (int record = 0; record < 40; ++record) {
        std::vector<std::string> fields;
        for (int f = 0; f < 3; ++f) {
            // Field lengths run from 0 to 69. For example, record 3, field 2 has (21 + 26) % 70 =
            // 47 characters.
            std::string field(static_cast<std::size_t>((record * 7 + f * 13) % 70), 'x');
            // Records 1, 5, 9 and so on get a quote in the middle of each non-empty field. An
            // empty field is left alone because it has no middle character to replace.
            if (record % 4 == 1 && !field.empty())
                field[field.size() / 2] = '"';
            // Records 2, 6, 10 and so on get a CRLF and an LF inside their middle field, which
            // then spans three lines.
            if (record % 4 == 2 && f == 1)
                field += "\r\nnext line\n";
            if (f > 0)
                text += ',';
            Append_Csv_Field(text, field, ',');
            fields.push_back(field);
        }
        // Records end alternately with CRLF and bare LF.
        text += record % 2 ? "\n" : "\r\n";
        written.push_back(fields);
    }
    Csv_Reader reader(text, ',');
    std::vector<std::string_view> fields;
    int line = 0, expected_line = 1;
    for (const std::vector<std::string>& record : written) {
        ASSERT_TRUE(reader.Next_Record(fields, line));
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), record);
        EXPECT_EQ(line, expected_line);
        // A record takes one line, or three when its middle field holds the "\r\n...\n" pair. So a
        // CRLF inside quotes counts as one line break, not two.
        expected_line += 1 + (record[1].find('\n') != std::string::npos ? 2 : 0);
    }
    // After the last record the reader reports the end, and a false Fault() means it stopped
    // without a fault.
    EXPECT_FALSE(reader.Next_Record(fields, line));
    EXPECT_FALSE(reader.Fault());
}

// In these cases the separator is the one the first line holds most of, outside quotes.
// "Name;Type;Length" gives ';' though the next line holds commas. One comma and one semicolon give
// ','. The semicolons inside quotes do not count, and a line with no separator gives ','.
TEST(Csv_Text, SeparatorComesFromTheHeaderLine)
{
    EXPECT_EQ(Detect_Csv_Separator("Name;Type;Length\r\n1,5;2,5\r\n"), ';');
    EXPECT_EQ(Detect_Csv_Separator("Name,Type;x\n"), ',');
    EXPECT_EQ(Detect_Csv_Separator("Name\tType\tLength\n"), '\t');
    EXPECT_EQ(Detect_Csv_Separator("\"a;b;c\",Name\n"), ',');
    EXPECT_EQ(Detect_Csv_Separator("Name\n"), ',');
}

// A UTF-8 byte-order mark is dropped and valid UTF-8 is kept. A byte that is not UTF-8, such as
// 0xFC, is read as Windows-1252 and becomes U+00FC in UTF-8 (C3 BC). A file starting with FF FE is
// read as UTF-16 LE.
TEST(Csv_Text, DecodesByteOrderMarksUtf8AndWindows1252)
{
    EXPECT_EQ(Decode_Csv_Bytes("\xEF\xBB\xBFN\xC3\xBC").Text(), "N\xC3\xBC");
    EXPECT_EQ(Decode_Csv_Bytes("N\xC3\xBC").Text(), "N\xC3\xBC");
    EXPECT_EQ(Decode_Csv_Bytes("N\xFC").Text(), "N\xC3\xBC");   // Windows-1252
    EXPECT_EQ(Decode_Csv_Bytes(std::string("\xFF\xFEN\0\xFC\0", 6)).Text(), "N\xC3\xBC");   // UTF-16 LE
    // Plain starts of 15 to 130 bytes put the first non-ASCII letter just before, on and after the
    // 16- and 64-byte marks.
    for (std::size_t ascii : {15, 16, 63, 64, 65, 130}) {   // the letter after long plain starts
        const std::string start(ascii, 'a');
        EXPECT_EQ(Decode_Csv_Bytes(start + "N\xFC").Text(), start + "N\xC3\xBC") << ascii;
        EXPECT_EQ(Decode_Csv_Bytes(start + "N\xC3\xBC").Text(), start + "N\xC3\xBC") << ascii;
    }
    Csv_Fault fault = Decode_Csv_Bytes("\xEF\xBB\xBF" "a,b\nc,d\xFC\n").Fault;
    EXPECT_EQ(fault.Kind, Csv_Fault_Kind::Not_Utf8);
    EXPECT_EQ(fault.Line, 2);
    EXPECT_EQ(fault.Column, 2);
}

} // namespace
