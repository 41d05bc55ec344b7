// The text table: 4100 numbered texts that label every form and message. It
// is filled with the built-in English defaults, then a language file may
// replace any entry. Texts are fetched by index when they are needed.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/File_Read.h"

class Text_Table {
public:
    static constexpr int Capacity = 4100;

    // A copy of the entry; an index outside the table gives an empty text.
    std::string Text(int index) const;
    std::string operator[](int index) const { return Text(index); }

    void Clear();
    void Append(std::string text);
    void Set(int index, std::string text);
    int Size() const { return static_cast<int>(entries_.size()); }

    // Bounds the indexes a language file may set; set once the defaults are in.
    int Lang_Text_Count = 0;

private:
    std::vector<std::string> entries_;
};

// Empties the table, appends the 4100 defaults in index order and sets
// Lang_Text_Count to 4100.
void Load_Default_Texts(Text_Table& table);

// Applies one language file. Not ok when it is missing or cannot be read
// (only a regular file is opened); the table is then left as it was.
File_Read_Result Read_Lang_File(Text_Table& table, const std::filesystem::path& file);

// Applies one decoded line of a language file.
void Apply_Lang_Line(Text_Table& table, std::string_view line);

// Fills the table for `language_name`: the defaults, then NAME.lng from
// `language_dir`, else English.lng (and `language_name` becomes "English").
// A name that would lead outside `language_dir` counts as no such file. A
// file that is there but cannot be read leaves the defaults.
void Load_Lang(Text_Table& table, std::string& language_name, const std::filesystem::path& language_dir);

// The same over several language folders: each file is taken from the first
// folder that holds it (a user's own folder before the shipped one).
void Load_Lang(Text_Table& table, std::string& language_name,
               const std::vector<std::filesystem::path>& language_dirs);

// The first of `folders` holding `file_name` (not as a folder), else the
// first folder's path for it; empty without folders.
std::filesystem::path First_Holding(const std::vector<std::filesystem::path>& folders, const std::string& file_name);

// The whole table as a language file: UTF-8 with a byte-order mark, one
// "STRn = ¶text¶" line per entry in index order.
std::string Lang_File_Text(const Text_Table& table);
