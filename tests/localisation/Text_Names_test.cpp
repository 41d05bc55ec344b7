// The names of the text-table entries: every name the sources give an index
// (in the subsystems' *_Texts.h headers) stands for an entry that has a
// built-in text, no entry carries two names, and no lookup names an entry
// by a bare number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "localisation/Lang_Text.h"

namespace fs = std::filesystem;

namespace {

struct Source_Line {
    std::string file;   // relative to src/
    int number;
    std::string text;
};

struct Text_Name {
    std::string name;   // Namespace::Name
    int index;
    std::string where;
};

const fs::path Source_Root = fs::path(CONFIGURATOR_SOURCE_DIR) / "src";

bool Is_Source(const fs::path& file)
{
    return file.extension() == ".h" || file.extension() == ".cpp";
}

bool Is_Names_Header(const std::string& file)
{
    return file.size() > 8 && file.ends_with("_Texts.h");
}

const std::vector<Source_Line>& Source_Lines()
{
    static const std::vector<Source_Line> lines = [] {
        std::vector<Source_Line> all;
        for (const auto& entry : fs::recursive_directory_iterator(Source_Root)) {
            if (!entry.is_regular_file() || !Is_Source(entry.path()))
                continue;
            const std::string file = fs::relative(entry.path(), Source_Root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number)
                all.push_back({file, number, text});
        }
        return all;
    }();
    return lines;
}

const std::regex Name_Definition(R"(^\s*inline constexpr Text_Index (\w+) = (\d+);)");
const std::regex Namespace_Opening(R"(^namespace (\w+) \{)");

// Every `inline constexpr Text_Index` in a *_Texts.h header, with the
// namespace it stands in.
std::vector<Text_Name> Text_Names()
{
    std::vector<Text_Name> names;
    std::string space;
    for (const Source_Line& line : Source_Lines()) {
        const bool may_define = line.text.find("namespace") != std::string::npos
                                || line.text.find("Text_Index") != std::string::npos;
        if (!Is_Names_Header(line.file) || !may_define)
            continue;
        std::smatch match;
        if (std::regex_search(line.text, match, Namespace_Opening))
            space = match[1];
        else if (std::regex_search(line.text, match, Name_Definition))
            names.push_back({space + "::" + std::string(match[1]), std::stoi(match[2]),
                             line.file + ":" + std::to_string(line.number)});
    }
    return names;
}

bool Is_Comment(const Source_Line& line)
{
    const std::size_t first = line.text.find_first_not_of(' ');
    return first != std::string::npos && line.text.compare(first, 2, "//") == 0;
}

std::string Where(const Source_Line& line)
{
    return line.file + ":" + std::to_string(line.number) + ": " + line.text;
}

}   // namespace

TEST(Text_Names, TheHeadersNameEntries)
{
    // Guards the test itself: a header it no longer reads would pass all below.
    EXPECT_GT(Text_Names().size(), 300u);
}

TEST(Text_Names, EveryNamedEntryHasABuiltInText)
{
    // Read through the loaded table, as the program does: an entry the
    // defaults hold out of order would come out blank.
    Text_Table texts;
    Load_Default_Texts(texts);
    for (const Text_Name& name : Text_Names())
        EXPECT_NE(texts[name.index], " ") << name.name << " = " << name.index << " at " << name.where;
}

TEST(Text_Names, NoEntryCarriesTwoNames)
{
    std::map<int, Text_Name> first_name;
    for (const Text_Name& name : Text_Names()) {
        auto [at, added] = first_name.emplace(name.index, name);
        EXPECT_TRUE(added) << name.index << " is " << at->second.name << " (" << at->second.where << ") and "
                           << name.name << " (" << name.where << ")";
    }
}

TEST(Text_Names, NamesStandInTheirSubsystemsHeaderOnly)
{
    // A name given outside those headers: any Text_Index constant, and the
    // int constants named like one that the older styles used.
    const std::regex any_index_constant(R"(constexpr (Text_Index \w+|int \w*Text\w*) = \d)");
    const std::regex named_namespace(R"(^namespace (\w+)_Text \{)");
    for (const Source_Line& line : Source_Lines()) {
        if (Is_Names_Header(line.file)) {
            std::smatch match;
            // shell/Shell_Texts.h holds namespace Shell_Text, and so on.
            if (std::regex_search(line.text, match, named_namespace)) {
                EXPECT_TRUE(line.file.ends_with("/" + std::string(match[1]) + "_Texts.h")) << Where(line);
            }
            continue;
        }
        if (line.text.find("constexpr") != std::string::npos && !Is_Comment(line)) {
            EXPECT_FALSE(std::regex_search(line.text, any_index_constant)) << Where(line);
        }
    }
}

TEST(Text_Names, NoLookupByABareNumber)
{
    // texts[316], Lang_Text[active ? 11 : 9], texts.Caption = 900: an index
    // written as a number where a table of texts is read or a dialog's texts
    // are set.
    const std::regex bare_lookup(R"((texts_?|Lang_Text)(\.|->)?(\[|Text\()\s*([0-9]|[^\]]*[?:]\s*[0-9]))");
    const std::regex bare_setting(R"(\btexts\.\w+ = [0-9])");
    for (const Source_Line& line : Source_Lines()) {
        // The CSV writer's `texts` are the fields of one record.
        if ((line.text.find("texts") == std::string::npos && line.text.find("Lang_Text") == std::string::npos)
            || Is_Comment(line) || line.file.ends_with("/Table_Csv.cpp"))
            continue;
        EXPECT_FALSE(std::regex_search(line.text, bare_lookup)) << Where(line);
        EXPECT_FALSE(std::regex_search(line.text, bare_setting)) << Where(line);
    }
}
