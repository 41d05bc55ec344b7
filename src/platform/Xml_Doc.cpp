// pugixml behind the tool's XML conventions.
#include "platform/Xml_Doc.h"

#include <cerrno>
#include <cstring>
#include <utility>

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

// The parser reads a regular file straight into its own buffer: the bytes
// are copied once, as in any plain parse, and a table file of a few hundred
// kilobytes is not held twice. Anything else (a folder would pass for a file
// of endless size) is refused before.
Xml_Load_Result Load_Xml_File(pugi::xml_document& doc, const std::filesystem::path& file)
{
    doc.reset();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return Xml_Load_Result{Xml_Load_Status::Missing, "file not found"};
    if (!std::filesystem::is_regular_file(status))
        return Xml_Load_Result{Xml_Load_Status::Not_Readable,
                               std::strerror(std::filesystem::is_directory(status) ? EISDIR : EINVAL)};
    errno = 0;
    pugi::xml_parse_result parsed = doc.load_file(file.c_str(), Xml_Parse_Options(), pugi::encoding_auto);
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error
        || parsed.status == pugi::status_out_of_memory) {
        const int reason = errno;
        return Xml_Load_Result{Xml_Load_Status::Not_Readable,
                               reason != 0 ? std::strerror(reason) : parsed.description()};
    }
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

namespace {

// Collects what pugixml writes straight into a string (a string stream would
// copy the whole text once more).
struct String_Writer : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

} // namespace

std::string Xml_To_String(const pugi::xml_document& doc)
{
    String_Writer out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(out.bytes);
}

Write_Result Save_Xml_File(const pugi::xml_document& doc, const std::filesystem::path& file)
{
    return Write_File_Atomic(file, Xml_To_String(doc));
}
