// What the readers of the table files share: loading a file and taking its
// root, reading one attribute of an item with or without a fallback, and the
// text comparisons the file formats use (exact, upper case, trimmed).
#pragma once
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

// The attribute's text, or nothing when the item has no such attribute.
std::optional<std::string> Attribute_Text(pugi::xml_node item, const char* name);

// The attribute is present and its text is exactly "Y".
bool Is_Exactly_Y(pugi::xml_node item, const char* name);
// The attribute is present and its text in upper case (not trimmed) is "Y".
bool Upper_Is_Y(pugi::xml_node item, const char* name);
// The attribute is present and its text, trimmed and in upper case, is "Y".
bool Trim_Upper_Is_Y(pugi::xml_node item, const char* name);

// The attribute as a whole decimal number, or `fallback` when it is absent
// or not one.
std::int32_t Number_Attribute_Or(pugi::xml_node item, const char* name, std::int32_t fallback);

// The attribute as a whole decimal number; throws Compile_Error naming the
// place and the attribute when it is absent or not one.
std::int32_t Required_Number(pugi::xml_node item, const char* name, const Item_Place& place);

// The attribute's text; throws Compile_Error when it is absent.
std::string Required_Text(pugi::xml_node item, const char* name, const Item_Place& place);
