// What the readers of the table files share: loading a file and taking its
// root, reading one attribute of an item with or without a fallback, and the
// text comparisons the file formats use (exact, upper case, trimmed).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "compiler/Compile_Error.h"

// Loads `file` and returns its first top-level node (the root, whatever its
// name). Throws Compile_Error naming the file when it cannot be loaded.
pugi::xml_node Load_Root(pugi::xml_document& doc, const std::filesystem::path& file);

// True when `node` is an element, the only kind of child taken as an item.
bool Is_Item(pugi::xml_node node);

// Trim as the table files mean it: every character up to the blank (control
// characters included) is removed from both ends.
std::string_view Trim(std::string_view text);
// ASCII upper case; other characters are kept as they are.
std::string Upper(std::string_view text);
std::string Trim_Upper(std::string_view text);
// `text` in ASCII upper case equals `upper` (which is given in upper case).
bool Upper_Equals(std::string_view text, std::string_view upper);

// The attributes of one item, gathered in one pass so that looking up the
// dozen attributes of a rule costs no more than reading them once. The first
// attribute of a name counts, as in any attribute lookup by name.
class Item_Attributes {
public:
    explicit Item_Attributes(pugi::xml_node item);
    // The attribute's text, or nothing when the item has no such attribute.
    std::optional<std::string_view> Text(std::string_view name) const;

private:
    static constexpr std::size_t Gathered = 24;
    struct Entry {
        const char* name;
        const char* value;
    };
    pugi::xml_node item_;
    std::array<Entry, Gathered> entries_{};
    std::size_t count_ = 0;
    bool more_ = false;   // an item with more attributes falls back to pugixml's lookup
};

// The attribute's text, or nothing when the item has no such attribute.
std::optional<std::string_view> Attribute_Text(const Item_Attributes& item, std::string_view name);

// The attribute is present and its text is exactly "Y".
bool Is_Exactly_Y(const Item_Attributes& item, std::string_view name);
// The attribute is present and its text in upper case (not trimmed) is "Y".
bool Upper_Is_Y(const Item_Attributes& item, std::string_view name);
// The attribute is present and its text, trimmed and in upper case, is "Y".
bool Trim_Upper_Is_Y(const Item_Attributes& item, std::string_view name);

// The attribute as a whole decimal number, or `fallback` when it is absent
// or not one.
std::int32_t Number_Attribute_Or(const Item_Attributes& item, std::string_view name, std::int32_t fallback);

// The attribute as a whole decimal number; throws Compile_Error naming the
// place and the attribute when it is absent or not one.
std::int32_t Required_Number(const Item_Attributes& item, std::string_view name, const Item_Place& place);

// The attribute's text; throws Compile_Error when it is absent.
std::string_view Required_Text(const Item_Attributes& item, std::string_view name, const Item_Place& place);
