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

// Loads `file` and returns its first top-level node (the root, whatever its
// name), or a null node when there is no such file: its reader then leaves
// its part in the reset state. Throws Compile_Error naming the file and the
// reason when it is there but cannot be read or is not well-formed XML.
pugi::xml_node Load_Root(pugi::xml_document& doc, const std::filesystem::path& file);

// True when `node` is an element, the only kind of child taken as an item.
bool Is_Item(pugi::xml_node node);

// The attributes of one item, sorted in one pass into the fields a reader
// knows. A reader numbers its fields and names them in `names`; `file_order`
// lists the fields in the order the dialog writes them, so that each
// attribute is first compared with the one expected at its place, and only
// an item written otherwise is searched name by name. The first attribute of
// a name counts, as in any attribute lookup by name; unknown ones are ignored.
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
    std::size_t Field_Named(const char* name) const;

    std::span<const std::string_view> names_;
    std::array<const char*, Capacity> values_{};
};

// The field is present and its text is exactly "Y".
bool Is_Exactly_Y(const Item_Attributes& item, std::size_t field);
// The field is present and its text in upper case (not trimmed) is "Y".
bool Upper_Is_Y(const Item_Attributes& item, std::size_t field);
// The field is present and its text, trimmed and in upper case, is "Y".
bool Trim_Upper_Is_Y(const Item_Attributes& item, std::size_t field);

// The field as a whole decimal number, or `fallback` when it is absent or
// not one.
std::int32_t Number_Attribute_Or(const Item_Attributes& item, std::size_t field, std::int32_t fallback);

// The field as a whole decimal number; throws Compile_Error naming the place
// and the attribute when it is absent or not one.
std::int32_t Required_Number(const Item_Attributes& item, std::size_t field, const Item_Place& place);

// The field's text; throws Compile_Error when it is absent.
std::string_view Required_Text(const Item_Attributes& item, std::size_t field, const Item_Place& place);
