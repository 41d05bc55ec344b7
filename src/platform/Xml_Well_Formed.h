// What the XML parser lets through although the text is not well-formed
// XML: text or a second element beside the root (a merge-conflict tail, two
// documents run together), a broken or undefined character or entity
// reference, an element with the same attribute twice, a declaration that
// is not the document's first node. Each would be read as if it were fine
// and dropped by the next save without a word.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// Checks of the raw UTF-8 text, made before parsing (parsing decodes in
// place): text outside the root and its neighbouring markup, and every '&'
// outside comments, CDATA sections and processing instructions. The first
// fault with its offset, or nothing.
std::optional<std::string> Raw_Xml_Fault(std::string_view text);

// The rows of a table file whose attributes their reader sorts one by one
// anyway, and so checks for a repeated name in the same pass: the element
// children of the document's first top-level node, or, when `Sections` names
// any, of that node's first child of each name. Elements below a row are no
// rows.
struct Rows_Checked_By_Reader {
    std::span<const char* const> Sections;
};

// Checks of the parsed document: exactly one top-level element, a
// declaration only as the first node, no attribute twice in an element
// (with `rows`, in an element that is not one of those rows).
std::optional<std::string> Parsed_Xml_Fault(const pugi::xml_document& doc,
                                            const Rows_Checked_By_Reader* rows = nullptr);

// The element names an attribute more than once, and how a check says so.
bool Has_Repeated_Attribute(pugi::xml_node element);
std::string Repeated_Attribute_Fault(pugi::xml_node element);
