// pugixml behind the tool's XML conventions.
#include "platform/Xml_Doc.h"

#include <cstring>
#include <sstream>

unsigned int Xml_Parse_Options()
{
    return (pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi
            | pugi::parse_ws_pcdata_single)
           & ~pugi::parse_wconv_attribute;
}

namespace {

Xml_Load_Result Parse_Outcome(const pugi::xml_parse_result& parsed)
{
    if (parsed)
        return {};
    return Xml_Load_Result{Xml_Load_Status::Not_Well_Formed,
                           std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset)};
}

} // namespace

Xml_Load_Result Load_Xml_Text(pugi::xml_document& doc, std::string_view text)
{
    return Parse_Outcome(doc.load_buffer(text.data(), text.size(), Xml_Parse_Options(), pugi::encoding_auto));
}

Xml_Load_Result Load_Xml_File(pugi::xml_document& doc, const std::filesystem::path& file)
{
    doc.reset();
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return Xml_Load_Result{Xml_Load_Status::Missing, "file not found"};
    std::string bytes;
    std::string reason;
    if (!Read_Whole_File(file, bytes, reason))
        return Xml_Load_Result{Xml_Load_Status::Not_Readable, reason};
    // Hand the bytes to the parser without a second copy.
    void* buffer = pugi::get_memory_allocation_function()(bytes.size() ? bytes.size() : 1);
    if (!buffer)
        return Xml_Load_Result{Xml_Load_Status::Not_Readable, "out of memory"};
    std::memcpy(buffer, bytes.data(), bytes.size());
    pugi::xml_parse_result parsed =
        doc.load_buffer_inplace_own(buffer, bytes.size(), Xml_Parse_Options(), pugi::encoding_auto);
    return Parse_Outcome(parsed);
}

pugi::xml_node First_Node(const pugi::xml_document& doc)
{
    return doc.first_child();
}

std::string Element_Text(pugi::xml_node element)
{
    std::string text;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

std::optional<std::string> Key_Text(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element || name != child.name())
            continue;
        if (child.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
            return std::nullopt;
        return Element_Text(child);
    }
    return std::nullopt;
}

std::string Xml_To_String(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

Write_Result Save_Xml_File(const pugi::xml_document& doc, const std::filesystem::path& file)
{
    return Write_File_Atomic(file, Xml_To_String(doc));
}
