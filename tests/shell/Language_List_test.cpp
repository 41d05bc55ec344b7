// The language list: which files are listed, their order, the pages of six
// with their buttons and flag pictures, and the texts built around them.
#include <gtest/gtest.h>

#include "localisation/Lang_Text.h"
#include "shell/Language_List.h"
#include "support/Temp_Folder.h"

namespace fs = std::filesystem;

namespace {

// Collects the names shown in a page's slots, which carry no .lng ending.
std::vector<std::string> Names(const Lang_Page& page)
{
    std::vector<std::string> names;
    for (const Lang_Slot& slot : page.entries)
        names.push_back(slot.name);
    return names;
}

// Writes Lang1.lng up to LangN.lng, each holding one text line.
void Write_Languages(const Temp_Folder& folder, int count)
{
    for (int i = 1; i <= count; ++i)
        folder.Write("Lang" + std::to_string(i) + ".lng", "STR0 = x\n");
}

} // namespace

TEST(Create_Lang_List, ListsWritableLngFilesSortedWithoutRegardToCase)
{
    Temp_Folder folder;
    // Mixed case shows the sort ignores it: alpha, deutsch, English, Italiano, Zulu.
    for (const char* name : {"Italiano.lng", "deutsch.lng", "English.lng", "alpha.lng", "Zulu.lng"})
        folder.Write(name, "STR0 = x\n");
    // None of what follows is listed: another ending, .lng followed by more, the upper-case .LNG,
    // a folder, a symbolic link even to a listed file, and a file without write permission.
    folder.Write("Notes.txt", "");
    folder.Write("Old.lng.bak", "");
    folder.Write("Upper.LNG", "");
    fs::create_directories(folder / "Folder.lng");
    fs::create_symlink(folder / "English.lng", folder / "Link.lng");
    fs::path read_only = folder.Write("Locked.lng", "STR0 = x\n");
    fs::permissions(read_only, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    EXPECT_EQ(Create_Lang_List(folder.Path()),
              (std::vector<std::string>{"alpha.lng", "deutsch.lng", "English.lng", "Italiano.lng", "Zulu.lng"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(Create_Lang_List(folder / "missing").empty());
}

TEST(Lang_Page_Of, PagesOfSixWithTheirButtons)
{
    struct Case {
        int files;
        int page;
        int pages;
        bool prev;
        bool next;
        std::size_t entries;
    } cases[] = {
        {0, 1, 0, false, true, 0},   // 'Page 1 / 0': Next shown, and it leads nowhere
        {1, 1, 1, false, false, 1},
        {6, 1, 1, false, false, 6},
        {7, 1, 2, false, true, 6},
        {7, 2, 2, true, false, 1},
        {13, 2, 3, true, true, 6},
        {13, 3, 3, true, false, 1},
    };
    // Pages hold six names, so 13 files make 13 / 6 rounded up = 3 pages, and the third holds 13 -
    // 12 = 1; Previous shows past page 1 and Next before the last page.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.files) + " files, page " + std::to_string(c.page));
        // A new folder for each case keeps the file counts from adding up.
        Temp_Folder folder;
        Write_Languages(folder, c.files);
        Lang_Page page = Lang_Page_Of(Create_Lang_List(folder.Path()), c.page, folder.Path());
        EXPECT_EQ(page.pages, c.pages);
        EXPECT_EQ(page.prev_visible, c.prev);
        EXPECT_EQ(page.next_visible, c.next);
        EXPECT_EQ(page.entries.size(), c.entries);
    }
}

TEST(Lang_Page_Of, SlotsShowTheNamesOfTheirPageInListOrder)
{
    std::vector<std::string> list{"A.lng", "B.lng", "C.lng", "D.lng", "E.lng", "F.lng", "G.lng"};
    // Names come from the list alone, so a folder that does not exist still gives both pages.
    EXPECT_EQ(Names(Lang_Page_Of(list, 1, "/nowhere")), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(Names(Lang_Page_Of(list, 2, "/nowhere")), (std::vector<std::string>{"G"}));
    // Slots count from 1 within a page: page 2 slot 1 is the seventh name, while page 2 slot 2
    // lies past the list and slot 0 before it, so both give nullopt.
    EXPECT_EQ(Lang_Of_Slot(list, 2, 1), "G");
    EXPECT_EQ(Lang_Of_Slot(list, 1, 6), "F");
    EXPECT_EQ(Lang_Of_Slot(list, 2, 2), std::nullopt);
    EXPECT_EQ(Lang_Of_Slot(list, 1, 0), std::nullopt);
}

TEST(Lang_Page_Of, AFlagIsTheLanguagesOwnPictureElseTheDefaultElseNone)
{
    Temp_Folder folder;
    std::vector<std::string> list{"Deutsch.lng", "Italiano.lng"};
    // At first only Italiano has its own picture and Deutsch gets an empty path; once
    // DefaultFlag.bmp exists Deutsch takes it, while Italiano keeps its own.
    folder.Write("Italiano.bmp", "BM");
    Lang_Page without_default = Lang_Page_Of(list, 1, folder.Path());
    EXPECT_EQ(without_default.entries[0].picture, fs::path());
    EXPECT_EQ(without_default.entries[1].picture, folder / "Italiano.bmp");

    folder.Write("DefaultFlag.bmp", "BM");
    Lang_Page with_default = Lang_Page_Of(list, 1, folder.Path());
    EXPECT_EQ(with_default.entries[0].picture, folder / "DefaultFlag.bmp");
    EXPECT_EQ(with_default.entries[1].picture, folder / "Italiano.bmp");
}

TEST(Create_Lang_List, NamesEachLanguageOfBothFoldersOnceWithTheFirstFlagFound)
{
    Temp_Folder own, shipped;
    own.Write("Deutsch.lng", "STR0 = x\n");
    own.Write("Mine.lng", "STR0 = x\n");
    shipped.Write("Deutsch.lng", "STR0 = x\n");
    shipped.Write("english.lng", "STR0 = x\n");
    shipped.Write("Deutsch.bmp", "BM");
    shipped.Write("DefaultFlag.bmp", "BM");
    own.Write("Mine.bmp", "BM");
    // The missing folder in the middle is skipped; Deutsch.lng sits in both folders but is listed
    // once, and the names sort ignoring case across folders.
    const std::vector<fs::path> folders{own.Path(), own / "missing", shipped.Path()};
    const std::vector<std::string> list = Create_Lang_List(folders);
    EXPECT_EQ(list, (std::vector<std::string>{"Deutsch.lng", "english.lng", "Mine.lng"}));
    const Lang_Page page = Lang_Page_Of(list, 1, folders);
    // Pictures are looked for across the folders in the given order: Deutsch finds its picture
    // only in shipped, english falls back to the shipped default, and Mine takes its picture from
    // own.
    EXPECT_EQ(page.entries[0].picture, shipped / "Deutsch.bmp");
    EXPECT_EQ(page.entries[1].picture, shipped / "DefaultFlag.bmp");
    EXPECT_EQ(page.entries[2].picture, own / "Mine.bmp");
}

TEST(Turn_Lang_Page, StaysWithinTheFirstAndLastPage)
{
    struct Case {
        int page, pages;
        bool forward;
        int result;
    } cases[] = {
        {1, 0, true, 1}, {1, 1, true, 1}, {1, 2, true, 2}, {2, 2, true, 2},
        {1, 2, false, 1}, {2, 2, false, 1}, {1, 0, false, 1},
    };
    // The page moves by one and stays between 1 and pages, and stays at 1 when pages is 0.
    for (const Case& c : cases)
        EXPECT_EQ(Turn_Lang_Page(c.page, c.pages, c.forward), c.result)
            << c.page << "/" << c.pages << (c.forward ? " next" : " previous");
}

TEST(Lang_Change_Question, JoinsTheTextsAroundBothNames)
{
    Text_Table texts;
    Load_Default_Texts(texts);
    EXPECT_EQ(Lang_Change_Question(texts, "English", "Italiano"),
              "Do you want to change the Language from English to Italiano?");
    // With no pages the page line still reads Page 1 / 0.
    EXPECT_EQ(Lang_Page_Line(texts, 1, 0), "Page 1 / 0");
}
