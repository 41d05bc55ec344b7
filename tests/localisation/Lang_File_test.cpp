// The text table: built-in defaults, the language-file line rules, file
// encodings, the fallback to English, and the exported file's round trip.
#include <gtest/gtest.h>

#include "localisation/Default_Texts.h"
#include "localisation/Lang_Text.h"
#include "localisation/Language_Locale.h"
#include "support/Temp_Folder.h"
#include "support/Unreachable_Files.h"

namespace {

Text_Table Defaults()
{
    Text_Table table;
    Load_Default_Texts(table);
    return table;
}

TEST(Default_Texts, FillEveryIndexWithTextOrBlank)
{
    Text_Table table = Defaults();
    EXPECT_EQ(table.Size(), 4100);
    EXPECT_EQ(table.Lang_Text_Count, 4100);
    EXPECT_EQ(table[0], "Begin");
    EXPECT_EQ(table[9], "None Configuration Opened ");
    EXPECT_EQ(table[18], "Error! Project not Valid");
    EXPECT_EQ(table[31], " ");
    EXPECT_EQ(table[4099], " ");
    EXPECT_EQ(table[4100], "");
}

TEST(Default_Texts, AreAscendingAndInRange)
{
    int previous = -1;
    for (const Default_Text& entry : Built_In_Texts()) {
        EXPECT_GT(entry.index, previous);
        EXPECT_LT(entry.index, Text_Table::Capacity);
        previous = entry.index;
    }
}

struct Line_Case {
    const char* line;
    int index;
    const char* expected;   // text of `index` afterwards
};

TEST(Lang_File_Lines, FollowTheReaderRules)
{
    const Line_Case cases[] = {
        {"STR9 = None Configuration Opened", 9, "None Configuration Opened"},
        {"STR12=abc", 1, "abc"},                              // char before '=' never part of the index
        {"STR12=abc", 12, "Information"},
        {"  STR12 = abc", 12, "abc"},                         // leading blanks trimmed
        {"str12 = abc", 12, "Information"},            // upper case only
        {"STR12 = ", 12, "Information"},               // empty text keeps the entry
        {"STR12 = /#/ note", 12, "Information"},
        {"STR4100 = x", 4099, " "},
        {"STR-1 = x", 0, "Begin"},
        {"STR12 = \xC2\xB6  padded  \xC2\xB6", 12, "  padded  "},
        {"STR12 = a\xC2\xB6" "b", 12, "a"},
        {"STR12 = \xC2\xB6", 12, ""},
        {"STR12 = text /#/ comment", 12, "text"},
        {"STR12 = a=b", 12, "a=b"},                           // later '=' belong to the text
        {"STR12 abc", 12, "Information"},              // no '='
        {"STRx2 = abc", 12, "Information"},
        {"\tSTR13 = Optionen\t", 13, "Optionen"},
    };
    for (const Line_Case& c : cases) {
        Text_Table table = Defaults();
        Apply_Lang_Line(table, c.line);
        EXPECT_EQ(table[c.index], c.expected) << "line: " << c.line;
    }
}

TEST(Lang_File, LaterLineWinsAndOtherLinesAreIgnored)
{
    Temp_Folder folder;
    auto file = folder.Write("x.lng", "[Heading]\r\n// comment\r\n\r\nSTR12 = first\r\nSTR12 = second\nSTR13 = last");
    Text_Table table = Defaults();
    ASSERT_TRUE(Read_Lang_File(table, file));
    EXPECT_EQ(table[12], "second");
    EXPECT_EQ(table[13], "last");
}

TEST(Lang_File, EncodingsFollowTheByteOrderMark)
{
    const std::string text = "STR0 = Beginn \xC3\xBC\xE2\x82\xAC";   // "Beginn ü€"
    auto utf16 = [](const std::string& ascii_then_specials, bool big_endian) {
        std::u16string units = u"STR0 = Beginn \u00FC\u20AC";
        (void)ascii_then_specials;
        std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t u : units) {
            char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            bytes += big_endian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    };
    const std::pair<std::string, std::string> files[] = {
        {"utf8 with mark", "\xEF\xBB\xBF" + text},
        {"utf8 without mark", text},
        {"utf16 le", utf16(text, false)},
        {"utf16 be", utf16(text, true)},
        {"windows-1252", "STR0 = Beginn \xFC\x80"},
    };
    for (const auto& [name, bytes] : files) {
        Temp_Folder folder;
        Text_Table table = Defaults();
        ASSERT_TRUE(Read_Lang_File(table, folder.Write("x.lng", bytes))) << name;
        EXPECT_EQ(table[0], "Beginn \xC3\xBC\xE2\x82\xAC") << name;
    }
}

TEST(Load_Lang, FallsBackToEnglishThenToDefaults)
{
    Temp_Folder folder;
    folder.Write("Deutsch.lng", "STR0 = Anfang\nSTR1 = Schritt 1\n");
    folder.Write("Italiano.lng", "STR0 = Inizio\n");
    Text_Table table;
    std::string language = "Deutsch";
    Load_Lang(table, language, folder.Path());
    EXPECT_EQ(table[1], "Schritt 1");

    language = "Italiano";   // lacks entry 1: English again, not German
    Load_Lang(table, language, folder.Path());
    EXPECT_EQ(table[0], "Inizio");
    EXPECT_EQ(table[1], "Step 1");

    language = "Klingon";
    Load_Lang(table, language, folder.Path());
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table[0], "Begin");

    folder.Write("English.lng", "STR0 = Start\n");
    language = "Klingon";
    Load_Lang(table, language, folder.Path());
    EXPECT_EQ(table[0], "Start");
}

// An installed program reads the user's own language folder first, then the
// shipped one: a user's file of the same name takes the place of the shipped.
TEST(Load_Lang, TheUsersFolderComesBeforeTheShippedOne)
{
    Temp_Folder own, shipped;
    shipped.Write("Deutsch.lng", "STR0 = Anfang\n");
    shipped.Write("Italiano.lng", "STR0 = Inizio\n");
    shipped.Write("English.lng", "STR0 = Start\n");
    own.Write("Deutsch.lng", "STR0 = Mein Anfang\n");
    const std::vector<std::filesystem::path> folders{own.Path(), shipped.Path()};
    struct Case {
        const char* chosen;
        const char* language;
        const char* text;
    } cases[] = {
        {"Deutsch", "Deutsch", "Mein Anfang"},
        {"Italiano", "Italiano", "Inizio"},
        {"Klingon", "English", "Start"},
    };
    for (const Case& c : cases) {
        Text_Table table;
        std::string language = c.chosen;
        Load_Lang(table, language, folders);
        EXPECT_EQ(language, c.language) << c.chosen;
        EXPECT_EQ(table[0], c.text) << c.chosen;
    }
}

TEST(Load_Lang, UnreadableFileLeavesTheDefaults)
{
    Temp_Folder folder;
    std::filesystem::create_directory(folder / "Deutsch.lng");   // exists, but cannot be read as a file
    Text_Table table;
    std::string language = "Deutsch";
    Load_Lang(table, language, folder.Path());
    EXPECT_EQ(table.Size(), 4100);
    EXPECT_EQ(table[0], "Begin");
}

// A folder that happens to carry a language file's name is no language file:
// the choice falls back to English as for a missing file.
TEST(Load_Lang, FolderNamedLikeALanguageFileFallsBackToEnglish)
{
    Temp_Folder folder;
    std::filesystem::create_directory(folder / "Deutsch.lng");
    folder.Write("English.lng", "STR0 = Start\n");
    Text_Table table;
    std::string language = "Deutsch";
    Load_Lang(table, language, folder.Path());
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table[0], "Start");

    std::filesystem::remove(folder / "English.lng");
    std::filesystem::create_directory(folder / "English.lng");
    language = "Deutsch";
    Load_Lang(table, language, folder.Path());
    EXPECT_EQ(language, "English");
    EXPECT_EQ(table[0], "Begin");
}

// A FIFO or a link loop named like the chosen language is never opened (a
// FIFO would block start-up for ever): the defaults stay. A name that would
// lead outside the language folder is no language at all: English.
TEST(Load_Lang, NeverOpensAnythingButAFileInTheLanguageFolder)
{
    Temp_Folder folder;
    std::filesystem::create_directories(folder / "LANGUAGE");
    const std::filesystem::path language_dir = folder / "LANGUAGE";
    for (const Unreachable_Case& c : Unreachable_Cases()) {
        if (Needs_Unprivileged(c.kind))
            continue;   // the reading itself is covered by File_Read
        if (c.kind == Unreachable_Kind::Folder)
            continue;   // no language file at all: English, as for a missing one (above)
        const std::string name = std::string("Bad ") + c.name;
        Make_Unreachable(language_dir / (name + ".lng"), c.kind);
        Text_Table table;
        std::string language = name;
        Load_Lang(table, language, language_dir);
        EXPECT_EQ(table[0], "Begin") << c.name;
        EXPECT_EQ(language, name) << c.name;
    }

    folder.Write("elsewhere/Evil.lng", "STR0 = Evil\n");
    folder.Write("LANGUAGE/English.lng", "STR0 = Start\n");
    for (std::string outside : {std::string("../elsewhere/Evil"), "../../" + folder.Path().filename().string() + "/elsewhere/Evil",
                                (folder / "elsewhere/Evil").string(), std::string(".."), std::string("..\\x")}) {
        Text_Table table;
        std::string language = outside;
        Load_Lang(table, language, language_dir);
        EXPECT_EQ(language, "English") << outside;
        EXPECT_EQ(table[0], "Start") << outside;
    }
}

TEST(Lang_File_Text, ReadsBackEveryEntryExactly)
{
    Text_Table table = Defaults();
    table.Set(5, "  blanks kept  ");
    table.Set(6, "");
    table.Set(7, "a=b = c");
    Temp_Folder folder;
    auto file = folder.Write("All.lng", Lang_File_Text(table));
    Text_Table reread;
    Load_Default_Texts(reread);
    for (int i = 0; i < reread.Size(); ++i)
        reread.Set(i, "changed");
    ASSERT_TRUE(Read_Lang_File(reread, file));
    for (int i = 0; i < table.Size(); ++i)
        ASSERT_EQ(reread[i], table[i]) << "entry " << i;
}

} // namespace

TEST(Locale_Of_Language, NamesInTheirOwnLanguageOrInEnglish)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Italiano", "it"}, {"Deutsch", "de"}, {"English", "en"}, {"german", "de"}, {"ITALIANO", "it"},
        {"Français", "fr"}, {"Português", "pt_BR"}, {"Klingon", std::nullopt}, {"", std::nullopt},
        {"Deutsch ", std::nullopt},
    };
    for (const auto& [name, locale] : cases)
        EXPECT_EQ(Locale_Of_Language(name), locale) << name;
}
