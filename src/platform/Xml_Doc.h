// XML document access for every file the tool reads and writes. Loading keeps
// declarations, comments and processing instructions, so "the first top-level
// node is the root" holds literally; saving is raw (no declaration, no
// indentation) and goes through the atomic writer.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/Atomic_File.h"
#include "platform/Xml_Well_Formed.h"

enum class Xml_Load_Status { Ok, Missing, Not_Readable, Not_Well_Formed };

struct Xml_Load_Result {
    Xml_Load_Status status = Xml_Load_Status::Ok;
    std::string reason;   // parser's or system's reason when not Ok
    bool ok() const { return status == Xml_Load_Status::Ok; }
};

// Parse options used for every file: whitespace-only element texts are kept
// when they are the element's only content, attribute line breaks are kept.
unsigned int Xml_Parse_Options();

Xml_Load_Result Load_Xml_File(pugi::xml_document& doc, const std::filesystem::path& file);
// The same for a reader that checks the attributes of `rows` itself, as it
// sorts them: they are left out of the check of repeated attributes here.
// The reader must look at every one of them before it takes the file as
// read (or run Parsed_Xml_Fault on the whole document).
Xml_Load_Result Load_Xml_File(pugi::xml_document& doc, const std::filesystem::path& file,
                              const Rows_Checked_By_Reader& rows);
Xml_Load_Result Load_Xml_Text(pugi::xml_document& doc, std::string_view text);

// The document's first top-level node, whatever its kind (an element, but
// also a declaration or a comment when the file begins with one).
pugi::xml_node First_Node(const pugi::xml_document& doc);

// The text of the first child element named exactly `name`. Missing when
// there is no such element or when it holds child elements instead of text.
std::optional<std::string> Key_Text(pugi::xml_node parent, std::string_view name);

// The same lookup for a reader that asks for many keys of one parent: the
// children are gone through once, and each key is then found by its name
// instead of by a search of all the children. The parent's document must
// outlive it.
class Xml_Keys {
public:
    explicit Xml_Keys(pugi::xml_node parent);
    std::optional<std::string> Text(std::string_view name) const;

private:
    std::vector<std::pair<std::string_view, pugi::xml_node>> first_of_name_;   // sorted by name
};

// The element's own text (concatenated text and CDATA children).
std::string Element_Text(pugi::xml_node element);

std::string Xml_To_String(const pugi::xml_document& doc);
Write_Result Save_Xml_File(const pugi::xml_document& doc, const std::filesystem::path& file);

// The comment every configuration file carries after its root element.
inline constexpr std::string_view Sw_Version_Comment = "SW_VERSION = 1.003";
