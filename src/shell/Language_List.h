// The language list of the Options dialog: the language files found in the
// language folder, in pages of six slots, each slot with the language's name
// and its flag picture, and the question asked before the language changes.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "localisation/Lang_Text.h"

inline constexpr int Lang_Slots_Per_Page = 6;
inline constexpr const char* Default_Flag_File = "DefaultFlag.bmp";

// The names (with ".lng") of the language files in `language_dir`, sorted
// without regard to letter case. Only plain files the owner may write are
// listed: read-only files, folders and links are left out. A missing folder
// gives an empty list.
std::vector<std::string> Create_Lang_List(const std::filesystem::path& language_dir);
// The same over several folders (the user's own and the shipped ones): each
// name once.
std::vector<std::string> Create_Lang_List(const std::vector<std::filesystem::path>& language_dirs);

// (count + 5) / 6: 0 for an empty list.
int Lang_Page_Count(std::size_t count);

struct Lang_Slot {
    std::string name;                 // the file name without its extension
    std::filesystem::path picture;    // NAME.bmp, else DefaultFlag.bmp, else empty
};

struct Lang_Page {
    int page = 1;
    int pages = 0;
    bool prev_visible = false;
    bool next_visible = false;
    std::vector<Lang_Slot> entries;   // the visible slots of the page, in order
};

// What the dialog shows for `page` (counted from 1).
Lang_Page Lang_Page_Of(const std::vector<std::string>& list, int page, const std::filesystem::path& language_dir);
// The same with each flag from the first of `language_dirs` holding it.
Lang_Page Lang_Page_Of(const std::vector<std::string>& list, int page,
                       const std::vector<std::filesystem::path>& language_dirs);

// The page after Next (`forward`) or Previous; it stays when there is none.
int Turn_Lang_Page(int show_page, int pages, bool forward);

// The language of slot `slot` (1 to 6) on `show_page`; none for an empty slot.
std::optional<std::string> Lang_Of_Slot(const std::vector<std::string>& list, int show_page, int slot);

// "Do you want to change the Language from OLD to NEW?" in the current texts.
std::string Lang_Change_Question(const Text_Table& texts, const std::string& from, const std::string& to);

// "Page 2 / 3" in the current texts.
std::string Lang_Page_Line(const Text_Table& texts, int page, int pages);
