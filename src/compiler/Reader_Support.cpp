// Loading, attribute reading and error texts of the compiler's readers.
#include "compiler/Reader_Support.h"

#include "platform/Whole_Number.h"
#include "platform/Xml_Doc.h"

std::string Item_Error_Text(const Item_Place& place, std::string_view attribute, std::string_view problem)
{
    std::string text = place.file.string() + ": row " + std::to_string(place.row);
    if (!place.section.empty())
        text += " of " + place.section;
    text += ", attribute \"" + std::string(attribute) + "\": " + std::string(problem);
    return text;
}

// An attribute's text as shown in a message: quoted, and cut (at a character
// boundary) when a hand-edited file put a long text where a number belongs.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t shown = 40;
    if (text.size() <= shown)
        return "\"" + std::string(text) + "\"";
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

std::string File_Error_Text(const std::filesystem::path& file, std::string_view problem)
{
    return file.string() + ": " + std::string(problem);
}

pugi::xml_node Load_Root(pugi::xml_document& doc, const std::filesystem::path& file)
{
    Xml_Load_Result loaded = Load_Xml_File(doc, file);
    if (!loaded.ok())
        throw Compile_Error(File_Error_Text(file, "cannot be read as XML (" + loaded.reason + ")"));
    return First_Node(doc);
}

bool Is_Item(pugi::xml_node node)
{
    return node.type() == pugi::node_element;
}

std::string_view Trim(std::string_view text)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string Trim_Upper(std::string_view text)
{
    return Upper(Trim(text));
}

std::optional<std::string> Attribute_Text(pugi::xml_node item, const char* name)
{
    pugi::xml_attribute attribute = item.attribute(name);
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

bool Is_Exactly_Y(pugi::xml_node item, const char* name)
{
    auto text = Attribute_Text(item, name);
    return text && *text == "Y";
}

bool Upper_Is_Y(pugi::xml_node item, const char* name)
{
    auto text = Attribute_Text(item, name);
    return text && Upper(*text) == "Y";
}

bool Trim_Upper_Is_Y(pugi::xml_node item, const char* name)
{
    auto text = Attribute_Text(item, name);
    return text && Trim_Upper(*text) == "Y";
}

std::int32_t Number_Attribute_Or(pugi::xml_node item, const char* name, std::int32_t fallback)
{
    auto text = Attribute_Text(item, name);
    return text ? Number_Or(*text, fallback) : fallback;
}

std::int32_t Required_Number(pugi::xml_node item, const char* name, const Item_Place& place)
{
    auto text = Attribute_Text(item, name);
    if (!text)
        throw Compile_Error(Item_Error_Text(place, name, "missing"));
    auto number = Parse_Whole_Number(*text);
    if (!number)
        throw Compile_Error(Item_Error_Text(place, name, Quoted(*text) + " is not a whole number"));
    return *number;
}

std::string Required_Text(pugi::xml_node item, const char* name, const Item_Place& place)
{
    auto text = Attribute_Text(item, name);
    if (!text)
        throw Compile_Error(Item_Error_Text(place, name, "missing"));
    return *text;
}
