// What the readers of the table files share: loading a file and taking its
// root, reading one attribute of an item with or without a fallback, and the
// text comparisons the file formats use (exact, upper case, trimmed).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "compiler/Compile_Error.h"
#include "platform/Text_Compare.h"
#include "platform/Whole_Number.h"
#include "platform/Xml_Well_Formed.h"

// Loads `file` and returns its first top-level node (the root, whatever its
// name), or a null node when there is no such file: its reader then leaves
// its part in the reset state. Throws Compile_Error naming the file and the
// reason when it is there but cannot be read or is not well-formed XML.
// With `rows`, their repeated attributes are left to the reader (see
// Read_Rows_Of).
pugi::xml_node Load_Root(pugi::xml_document& doc, const std::filesystem::path& file,
                         const Rows_Checked_By_Reader* rows = nullptr);

// Throws the error of a file that is not well-formed XML when an element of
// `doc` names an attribute twice.
void Refuse_Repeated_Attributes(const pugi::xml_document& doc, const std::filesystem::path& file);

// Loads `file` as Load_Root does and calls `read` with its root; `read` takes
// every row of `rows` through Item_Attributes, which refuses a repeated
// attribute as it sorts them. When `read` ends early with an error, the
// rows it did not reach are checked before the error goes on: a file that
// is not XML is refused as such, whatever else it holds.
template <typename Read>
void Read_Rows_Of(const std::filesystem::path& file, const Rows_Checked_By_Reader& rows, Read&& read)
{
    pugi::xml_document doc;
    pugi::xml_node root = Load_Root(doc, file, &rows);
    try {
        read(root);
    } catch (...) {
        Refuse_Repeated_Attributes(doc, file);
        throw;
    }
}

// True when `node` is an element, the only kind of child taken as an item.
bool Is_Item(pugi::xml_node node);

// The attributes of one item, sorted in one pass into the fields a reader
// knows. A reader numbers its fields and names them in `names`; `file_order`
// lists the fields in the order the dialog writes them, so that each
// attribute is first compared with the one expected at its place, and only
// an item written otherwise is searched name by name (measured with
// bench_Compile_Bench: without it compiling the largest configuration takes
// 2.6 times its parse instead of 2.15, past the 2.5 allowed). Unknown
// attributes are ignored. An item naming an attribute twice is not XML: it throws
// Compile_Error (Read_Rows_Of turns that into the file's refusal).
class Item_Attributes {
public:
    static constexpr std::size_t Capacity = 20;   // fields a reader may know

    Item_Attributes(pugi::xml_node item, std::span<const std::string_view> names,
                    std::span<const std::size_t> file_order);

    // The field's text, or nothing when the item has no such attribute.
    std::optional<std::string_view> Text(std::size_t field) const
    {
        if (field >= names_.size() || values_[field] == nullptr)
            return std::nullopt;
        return std::string_view(values_[field]);
    }
    // The same as the zero-terminated text pugixml holds, or null.
    const char* Value(std::size_t field) const { return field < names_.size() ? values_[field] : nullptr; }
    std::string_view Name(std::size_t field) const { return names_[field]; }

private:
    std::size_t Field_Named(std::string_view name) const;

    std::span<const std::string_view> names_;
    std::array<const char*, Capacity> values_;   // the first names_.size() are set
};

// The three "Y" tests look at the attribute's own zero-terminated text
// first: the dialogs write exactly "Y" or "N", and the rule table alone asks
// some five thousand of them. Anything else goes the measured way. Inline
// for that reason.
namespace Y_Test_Detail {
inline bool Is_Just(const char* text, char c)
{
    return text[0] == c && text[1] == '\0';
}
} // namespace Y_Test_Detail

// The field is present and its text is exactly "Y".
inline bool Is_Exactly_Y(const Item_Attributes& item, std::size_t field)
{
    const char* text = item.Value(field);
    return text && Y_Test_Detail::Is_Just(text, 'Y');
}
// The field is present and its text in upper case (not trimmed) is "Y".
inline bool Upper_Is_Y(const Item_Attributes& item, std::size_t field)
{
    const char* text = item.Value(field);
    return text && (Y_Test_Detail::Is_Just(text, 'Y') || Y_Test_Detail::Is_Just(text, 'y'));
}
// The field is present and its text, trimmed and in upper case, is "Y".
inline bool Trim_Upper_Is_Y(const Item_Attributes& item, std::size_t field)
{
    const char* text = item.Value(field);
    if (!text || Y_Test_Detail::Is_Just(text, 'N'))
        return false;
    return Y_Test_Detail::Is_Just(text, 'Y') || Upper_Equals(Trim(text), "Y");
}

// The field as a whole decimal number, or `fallback` when it is absent or
// not one.
inline std::int32_t Number_Attribute_Or(const Item_Attributes& item, std::size_t field, std::int32_t fallback)
{
    std::int32_t value = fallback;   // kept when the text is not a number
    if (const char* text = item.Value(field))
        Read_Whole_Number_At(text, value);
    return value;
}

// Throws the Compile_Error of a required number that is absent or not one.
[[noreturn]] void Refuse_Number(const Item_Attributes& item, std::size_t field, const Item_Place& place);

// The field as a whole decimal number; throws Compile_Error naming the place
// and the attribute when it is absent or not one. Inline with the one
// above: the rule table alone reads some ten thousand numbers.
inline std::int32_t Required_Number(const Item_Attributes& item, std::size_t field, const Item_Place& place)
{
    std::int32_t value = 0;
    const char* text = item.Value(field);
    if (!text || !Read_Whole_Number_At(text, value))
        Refuse_Number(item, field, place);
    return value;
}

// The field's zero-terminated text; throws Compile_Error when it is absent.
const char* Required_Value(const Item_Attributes& item, std::size_t field, const Item_Place& place);
// The same as a view.
inline std::string_view Required_Text(const Item_Attributes& item, std::size_t field, const Item_Place& place)
{
    return Required_Value(item, field, place);
}
