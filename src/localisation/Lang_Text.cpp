// The text table, its defaults and the language-file reader and writer.
#include "localisation/Lang_Text.h"

#include "localisation/Default_Texts.h"
#include "platform/Path_Names.h"
#include "platform/Text_Encoding.h"
#include "platform/Whole_Number.h"

namespace {

// The pilcrow ¶ in UTF-8. It brackets each text in a language file, so blanks at either end of a
// text survive Trim.
constexpr std::string_view Pilcrow = "\xC2\xB6";
// Everything from this mark to the end of the line is ignored, and so are the blanks before it.
constexpr std::string_view Comment_Mark = "/#/";

// Leading and trailing blanks and control characters, as the reader trims.
std::string_view Trim(std::string_view text)
{
    // Every byte at or below the blank counts as space. It is read as unsigned, so the bytes of a
    // UTF-8 character such as the pilcrow are never trimmed.
    auto is_space = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The index text runs from the fourth character up to the character before
// the '=' (which the format fills with a blank), so 'STR12=abc' names entry 1.
std::optional<int> Line_Index(std::string_view line, std::size_t equals)
{
    // With the blank the writer puts before '=', 'STR12 = ¶x¶' has '=' at 6, so the index text is
    // characters 3 to 4, '12'. An index text that is empty or not a whole number gives none.
    std::size_t end = equals == 0 ? 0 : equals - 1;
    std::string_view index_text = end > 3 ? line.substr(3, end - 3) : std::string_view();
    return Parse_Whole_Number(Trim(index_text));
}

// An empty or comment-only text gives none, so the entry keeps its default. '¶abc¶ /#/ note' gives
// 'abc', and '¶¶' gives an empty text, which does replace the entry.
std::optional<std::string> Line_Text(std::string_view line, std::size_t equals)
{
    std::string_view text = Trim(line.substr(equals + 1));
    if (text.empty())
        return std::nullopt;
    if (std::size_t comment = text.find(Comment_Mark); comment != std::string_view::npos) {
        text = Trim(text.substr(0, comment));
        if (text.empty())
            return std::nullopt;
    }
    if (text.substr(0, Pilcrow.size()) == Pilcrow)
        text.remove_prefix(Pilcrow.size());
    if (std::size_t closing = text.find(Pilcrow); closing != std::string_view::npos)
        text = text.substr(0, closing);
    return std::string(text);
}

} // namespace

std::string Text_Table::Text(int index) const
{
    if (index < 0 || index >= Size())
        return {};
    return entries_[static_cast<std::size_t>(index)];
}

// Lang_Text_Count drops to 0, so no language line is applied until Load_Default_Texts has refilled
// the table.
void Text_Table::Clear()
{
    entries_.clear();
    // A table is always filled to its capacity: room for all of it at once
    // spares the copies (and the memory of both copies) of a growing vector.
    entries_.reserve(Capacity);
    Lang_Text_Count = 0;
}

void Text_Table::Append(std::string text)
{
    entries_.push_back(std::move(text));
}

// An index outside the filled entries is ignored; the table never grows here.
void Text_Table::Set(int index, std::string text)
{
    if (index >= 0 && index < Size())
        entries_[static_cast<std::size_t>(index)] = std::move(text);
}

// The defaults are walked once, alongside the index, so they must come in ascending order. An
// index with no default, say 7, gets ' ', and only a language file line can give it a text.
void Load_Default_Texts(Text_Table& table)
{
    table.Clear();
    const auto& defaults = Built_In_Texts();
    auto next = defaults.begin();
    for (int index = 0; index < Text_Table::Capacity; ++index) {
        if (next != defaults.end() && next->index == index) {
            table.Append(std::string(next->text));
            ++next;
        } else {
            table.Append(" ");
        }
    }
    table.Lang_Text_Count = Text_Table::Capacity;
}

// A line is skipped silently, leaving its entry as it was, when it does not start with STR, has no
// '=', has a bad or out-of-range index, or has no text.
void Apply_Lang_Line(Text_Table& table, std::string_view raw_line)
{
    std::string_view line = Trim(raw_line);
    if (line.substr(0, 3) != "STR")
        return;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    std::optional<int> index = Line_Index(line, equals);
    if (!index || *index < 0 || *index >= table.Lang_Text_Count)
        return;
    if (std::optional<std::string> text = Line_Text(line, equals))
        table.Set(*index, std::move(*text));
}

// Lines end at CR, LF or CR LF, and a last line without an end is applied too. A read failure
// returns before any entry changes.
File_Read_Result Read_Lang_File(Text_Table& table, const std::filesystem::path& file)
{
    std::string bytes;
    if (File_Read_Result read = Read_Regular_File(file, bytes); !read)
        return read;
    std::string text = Decode_Text_File(bytes);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        Apply_Lang_Line(table, std::string_view(text).substr(start, end - start));
        // A CR directly followed by LF is one line end, so 'a', CR, LF, 'b' gives the lines 'a'
        // and 'b' with no empty line between them.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return {};
}

void Load_Lang(Text_Table& table, std::string& language_name, const std::filesystem::path& language_dir)
{
    Load_Lang(table, language_name, std::vector<std::filesystem::path>{language_dir});
}

// The error_code overloads keep an unreadable folder from throwing: it just counts as not holding
// the file.
std::filesystem::path First_Holding(const std::vector<std::filesystem::path>& folders, const std::string& file_name)
{
    std::error_code error;
    for (const auto& folder : folders)
        if (std::filesystem::exists(folder / file_name, error) && !std::filesystem::is_directory(folder / file_name, error))
            return folder / file_name;
    return folders.empty() ? std::filesystem::path() : folders.front() / file_name;
}

void Load_Lang(Text_Table& table, std::string& language_name,
               const std::vector<std::filesystem::path>& language_dirs)
{
    Load_Default_Texts(table);
    // A folder that carries a language file's name is no language file: as
    // for a missing file, English is used.
    if (Is_Folder_Name_Inside(language_name)) {
        const std::filesystem::path chosen = First_Holding(language_dirs, language_name + ".lng");
        std::error_code error;
        // A file that is found but cannot be read is not missing, so the name is kept and the
        // defaults stay.
        if (!chosen.empty() && !std::filesystem::is_directory(chosen, error)
            && !Read_Lang_File(table, chosen).missing())
            return;
    }
    // Reached for a name that fails the check or whose file is missing. English.lng is optional:
    // without it the built-in texts stay.
    language_name = "English";
    if (const std::filesystem::path english = First_Holding(language_dirs, "English.lng"); !english.empty())
        Read_Lang_File(table, english);
}

std::string Lang_File_Text(const Text_Table& table)
{
    // The pilcrows keep the blanks at a text's ends: the default ' ' is written as '¶ ¶' and read
    // back as ' '.
    std::string out(Utf8_Bom);
    for (int index = 0; index < table.Size(); ++index) {
        out += "STR" + std::to_string(index) + " = ";
        out += Pilcrow;
        out += table.Text(index);
        out += Pilcrow;
        out += "\r\n";
    }
    return out;
}
