// The language files shipped with the tool: every STRn line is read as meant
// (it sets exactly its own entry), names an index that has a built-in text,
// appears once, and keeps the leading and trailing blanks that the English
// text has where messages are joined from pieces. Every built-in text is
// translated, and every language has its flag beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "localisation/Default_Texts.h"
#include "localisation/Lang_Text.h"
#include "platform/Atomic_File.h"
#include "platform/Text_Encoding.h"
#include "support/Temp_Folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path Shipped_Languages = fs::path(CONFIGURATOR_SOURCE_DIR) / "shipped" / "LANGUAGE";
const std::string Untouched = "\x01";

std::vector<fs::path> Shipped_Language_Files()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Shipped_Languages))
        if (entry.path().extension() == ".lng")
            files.push_back(entry.path());
    return files;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A table whose every entry is a marker, to see which entry a line sets.
Text_Table Marked_Table()
{
    Text_Table table;
    Load_Default_Texts(table);
    for (int i = 0; i < table.Size(); ++i)
        table.Set(i, Untouched);
    return table;
}

std::vector<int> Changed_Entries(const Text_Table& table)
{
    std::vector<int> changed;
    for (int i = 0; i < table.Size(); ++i)
        if (table[i] != Untouched)
            changed.push_back(i);
    return changed;
}

// The n of a line written exactly as "STRn = text" with a text, else none.
std::optional<int> Strict_Index(const std::string& line)
{
    std::size_t digits_end = line.find_first_not_of("0123456789", 3);
    if (digits_end == 3 || digits_end == std::string::npos || line.compare(digits_end, 3, " = ") != 0
        || line.size() == digits_end + 3)
        return std::nullopt;
    return std::stoi(line.substr(3, digits_end - 3));
}

// The entries each STRn line of `file` sets, checked line by line.
std::map<int, std::string> Read_Checked(const fs::path& file)
{
    std::string bytes = Temp_Folder::Read(file);
    EXPECT_EQ(bytes.substr(0, Utf8_Bom.size()), Utf8_Bom) << "language files carry the UTF-8 byte-order mark";
    std::map<int, std::string> entries;
    Text_Table table = Marked_Table();
    for (const std::string& line : Lines(Decode_Text_File(bytes))) {
        if (line.rfind("STR", 0) != 0)
            continue;
        SCOPED_TRACE(line);
        std::optional<int> index = Strict_Index(line);
        if (!index) {
            ADD_FAILURE() << "not of the form 'STRn = text'";
            continue;
        }
        Apply_Lang_Line(table, line);
        std::vector<int> changed = Changed_Entries(table);
        std::string text = table[*index];
        for (int entry : changed)
            table.Set(entry, Untouched);
        if (changed != std::vector<int>{*index}) {
            ADD_FAILURE() << "does not set entry " << *index << " alone";
            continue;
        }
        EXPECT_TRUE(entries.emplace(*index, text).second) << "entry given twice";
    }
    return entries;
}

} // namespace

TEST(Translation_Check, EveryShippedLineSetsABuiltInEntryAndAllAreTranslated)
{
    std::map<int, std::string_view> built_in;
    for (const Default_Text& text : Built_In_Texts())
        built_in.emplace(text.index, text.text);
    std::vector<fs::path> files = Shipped_Language_Files();
    ASSERT_GE(files.size(), 2u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::map<int, std::string> entries = Read_Checked(file);
        for (const auto& [index, english] : built_in) {
            auto found = entries.find(index);
            if (found == entries.end()) {
                ADD_FAILURE() << "no text for entry " << index << " \"" << english << '"';
                continue;
            }
            const std::string& text = found->second;
            EXPECT_FALSE(text.empty()) << index;
            if (english.front() == ' ') {
                EXPECT_EQ(text.front(), ' ') << "entry " << index << " must keep its leading blank";
            }
            if (english.back() == ' ') {
                EXPECT_EQ(text.back(), ' ') << "entry " << index << " must keep its trailing blank";
            }
        }
        for (const auto& entry : entries)
            EXPECT_TRUE(built_in.count(entry.first)) << "entry " << entry.first << " has no built-in text";

        Text_Table whole;
        Load_Default_Texts(whole);
        EXPECT_TRUE(Read_Lang_File(whole, file));
    }
}

TEST(Translation_Check, EveryLanguageHasItsFlagAndThereIsADefaultFlag)
{
    std::vector<fs::path> pictures{Shipped_Languages / "DefaultFlag.bmp"};
    for (const fs::path& file : Shipped_Language_Files())
        pictures.push_back(fs::path(file).replace_extension(".bmp"));
    for (const fs::path& picture : pictures) {
        SCOPED_TRACE(picture.filename().string());
        std::string bytes = Temp_Folder::Read(picture);
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        auto number = [&](std::size_t at) {
            return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
        };
        EXPECT_EQ(number(18), 48);   // width
        EXPECT_EQ(number(22), 32);   // height
    }
}

// A text that names a grid column spells it as the column's header does in
// the same language, so that the reader finds the column it means.
TEST(Translation_Check, TextsThatNameAColumnUseItsHeader)
{
    const struct {
        int text;
        std::vector<int> headers;   // the column headers the text names
    } cases[] = {
        {2237, {1319}},         // the rule test's note on bits: Start Bit
        {2238, {1320, 1400}},   // the rule test's note on swapping: Swap, Swap Word
        {2239, {1320, 1400}},
    };
    for (const fs::path& file : Shipped_Language_Files()) {
        SCOPED_TRACE(file.filename().string());
        Text_Table texts;
        Load_Default_Texts(texts);
        ASSERT_TRUE(Read_Lang_File(texts, file));
        for (const auto& c : cases)
            for (int header : c.headers) {
                std::string text = texts[c.text], name = texts[header];
                std::transform(text.begin(), text.end(), text.begin(), ::tolower);
                std::transform(name.begin(), name.end(), name.begin(), ::tolower);
                EXPECT_NE(text.find(name), std::string::npos) << texts[c.text] << " names " << texts[header];
            }
    }
}
