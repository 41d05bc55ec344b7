// The language files of the language folder and their pages of six. The
// folder is read anew each time the Options dialog opens, so files added or
// removed while the tool runs show at the next opening.
#include "shell/Language_List.h"

#include <algorithm>
#include <cctype>

#include "shell/Shell_Texts.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Lang_Extension = ".lng";

bool Listed_Language_File(const fs::directory_entry& entry)
{
    std::error_code error;
    // symlink_status looks at the entry itself, so a link to a language file counts as a link and
    // is not listed.
    fs::file_status status = entry.symlink_status(error);
    if (error || !fs::is_regular_file(status))
        return false;
    // Only the owner's write bit is tested. Group and other permissions do not matter.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return false;
    std::string name = entry.path().filename().string();
    // The ending is compared exactly, so "German.LNG" is not listed.
    return name.size() >= Lang_Extension.size()
           && name.compare(name.size() - Lang_Extension.size(), Lang_Extension.size(), Lang_Extension) == 0;
}

bool Less_Ignoring_Case(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Letters are lowered through unsigned char so that bytes above 127 are valid input to
        // tolower.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::string Without_Extension(const std::string& file_name)
{
    // Four characters are the length of ".lng". For example, "German.lng" gives "German", and a
    // name shorter than four characters gives "".
    return file_name.substr(0, file_name.size() >= 4 ? file_name.size() - 4 : 0);
}

// NAME.bmp from the first folder holding one, else DefaultFlag.bmp likewise.
fs::path Flag_Picture(const std::vector<fs::path>& language_dirs, const std::string& name)
{
    std::error_code error;
    // NAME.bmp is sought in every folder before the default flag is sought in any. A NAME.bmp in
    // the second folder therefore beats DefaultFlag.bmp in the first.
    for (const std::string& file : {name + ".bmp", std::string(Default_Flag_File)})
        for (const auto& folder : language_dirs)
            if (fs::exists(folder / file, error))
                return folder / file;
    return {};
}

} // namespace

std::vector<std::string> Create_Lang_List(const fs::path& language_dir)
{
    return Create_Lang_List(std::vector<fs::path>{language_dir});
}

std::vector<std::string> Create_Lang_List(const std::vector<fs::path>& language_dirs)
{
    std::vector<std::string> list;
    for (const auto& language_dir : language_dirs) {
        std::error_code error;
        // A folder that cannot be read is skipped and the others are still listed. When a name
        // appears in several folders, the first folder's entry is kept.
        for (fs::directory_iterator it(language_dir, error), end; !error && it != end; it.increment(error))
            if (Listed_Language_File(*it)
                && std::find(list.begin(), list.end(), it->path().filename().string()) == list.end())
                list.push_back(it->path().filename().string());
    }
    // The sort is stable, so names equal apart from case, such as "english.lng" and "English.lng",
    // keep the order in which they were found.
    std::stable_sort(list.begin(), list.end(), Less_Ignoring_Case);
    return list;
}

int Lang_Page_Count(std::size_t count)
{
    // For example, 12 files give 2 pages and 13 give 3.
    return static_cast<int>((count + Lang_Slots_Per_Page - 1) / Lang_Slots_Per_Page);
}

Lang_Page Lang_Page_Of(const std::vector<std::string>& list, int page, const fs::path& language_dir)
{
    return Lang_Page_Of(list, page, std::vector<fs::path>{language_dir});
}

Lang_Page Lang_Page_Of(const std::vector<std::string>& list, int page, const std::vector<fs::path>& language_dirs)
{
    Lang_Page shown;
    shown.page = page;
    shown.pages = Lang_Page_Count(list.size());
    shown.prev_visible = page != 1;
    shown.next_visible = page != shown.pages;
    // The first index on page 3 is 12. With 14 names, 2 slots are filled, and a page past the end
    // fills none, because the clamp stops at 0.
    int first = (page - 1) * Lang_Slots_Per_Page;
    int on_page = std::clamp(static_cast<int>(list.size()) - first, 0, Lang_Slots_Per_Page);
    for (int i = 0; i < on_page; ++i) {
        std::string name = Without_Extension(list[static_cast<std::size_t>(first + i)]);
        shown.entries.push_back({name, Flag_Picture(language_dirs, name)});
    }
    return shown;
}

int Turn_Lang_Page(int show_page, int pages, bool forward)
{
    // Forward stops at the last page and back stops at page 1. For example, with 3 pages, Next on
    // page 3 stays on 3.
    if (forward)
        return pages >= show_page + 1 ? show_page + 1 : show_page;
    return show_page - 1 > 0 ? show_page - 1 : show_page;
}

std::optional<std::string> Lang_Of_Slot(const std::vector<std::string>& list, int show_page, int slot)
{
    // Slots count from 1. For example, slot 4 on page 2 is index 6 + 3 = 9.
    int index = (show_page - 1) * Lang_Slots_Per_Page + (slot - 1);
    if (slot < 1 || slot > Lang_Slots_Per_Page || index < 0 || index >= static_cast<int>(list.size()))
        return std::nullopt;
    return Without_Extension(list[static_cast<std::size_t>(index)]);
}

std::string Lang_Change_Question(const Text_Table& texts, const std::string& from, const std::string& to)
{
    // The question is joined from three table texts around the two names, so each language's file
    // can order the words as it needs.
    return texts[Shell_Text::Options_Change_Language] + from + texts[Shell_Text::Options_Change_Language_To] + to
           + texts[Shell_Text::Options_Change_Language_End];
}

std::string Lang_Page_Line(const Text_Table& texts, int page, int pages)
{
    return texts[Shell_Text::Options_Page] + std::to_string(page) + texts[Shell_Text::Options_Page_Of] + std::to_string(pages);
}
