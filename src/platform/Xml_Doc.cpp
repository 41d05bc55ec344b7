// pugixml behind the tool's XML conventions.
#include "platform/Xml_Doc.h"

#include <algorithm>
#include <utility>

#include "platform/File_Read.h"
#include "platform/Text_Encoding.h"
#include "platform/Xml_Well_Formed.h"

unsigned int Xml_Parse_Options()
{
    return (pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi
            | pugi::parse_ws_pcdata_single)
           & ~pugi::parse_wconv_attribute;
}

namespace {

Xml_Load_Result Parse_Outcome(const pugi::xml_parse_result& parsed, const pugi::xml_document& doc,
                              const Rows_Checked_By_Reader* rows = nullptr)
{
    if (!parsed)
        return Xml_Load_Result{Xml_Load_Status::Not_Well_Formed,
                               std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset)};
    if (std::optional<std::string> fault = Parsed_Xml_Fault(doc, rows))
        return Xml_Load_Result{Xml_Load_Status::Not_Well_Formed, std::move(*fault)};
    return {};
}

Xml_Load_Result Raw_Outcome(std::string_view text)
{
    if (std::optional<std::string> fault = Raw_Xml_Fault(text))
        return Xml_Load_Result{Xml_Load_Status::Not_Well_Formed, std::move(*fault)};
    return {};
}

// UTF-16 text (with its byte-order mark, or without one but beginning with
// '<'): the checks read UTF-8, so it is converted before anything else.
bool Is_Wide_Text(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    return bytes.size() >= 2 && ((bytes[0] == '<' && bytes[1] == '\0') || (bytes[0] == '\0' && bytes[1] == '<'));
}

std::string Wide_To_Utf8(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return Decode_Text_File(bytes);
    return Decode_Text_File((bytes[0] == '<' ? std::string("\xFF\xFE") : std::string("\xFE\xFF")) + std::string(bytes));
}

} // namespace

Xml_Load_Result Load_Xml_Text(pugi::xml_document& doc, std::string_view text)
{
    doc.reset();
    if (Is_Wide_Text(text))
        return Load_Xml_Text(doc, Wide_To_Utf8(text));
    if (Xml_Load_Result raw = Raw_Outcome(text); !raw.ok())
        return raw;
    return Parse_Outcome(doc.load_buffer(text.data(), text.size(), Xml_Parse_Options(), pugi::encoding_auto), doc);
}

namespace {

// The parser works straight in the buffer the file is read into: the bytes
// are copied once, as in any plain parse, and a table file of a few hundred
// kilobytes is not held twice. Only a regular file is opened (see File_Read).
Xml_Load_Result Load_File(pugi::xml_document& doc, const std::filesystem::path& file,
                          const Rows_Checked_By_Reader* rows)
{
    doc.reset();
    const Raw_Allocator pugi_memory{pugi::get_memory_allocation_function(), pugi::get_memory_deallocation_function()};
    char* data = nullptr;
    std::size_t size = 0;
    File_Read_Result read = Read_Regular_File_Into(file, pugi_memory, data, size);
    if (!read.ok())
        return Xml_Load_Result{read.missing() ? Xml_Load_Status::Missing : Xml_Load_Status::Not_Readable,
                               std::move(read.reason)};
    const std::string_view text(data, size);
    Xml_Load_Result raw = Is_Wide_Text(text) ? Load_Xml_Text(doc, text) : Raw_Outcome(text);
    if (Is_Wide_Text(text) || !raw.ok()) {
        pugi_memory.release(data);
        return raw;
    }
    return Parse_Outcome(doc.load_buffer_inplace_own(data, size, Xml_Parse_Options(), pugi::encoding_auto), doc,
                         rows);
}

} // namespace

Xml_Load_Result Load_Xml_File(pugi::xml_document& doc, const std::filesystem::path& file)
{
    return Load_File(doc, file, nullptr);
}

Xml_Load_Result Load_Xml_File(pugi::xml_document& doc, const std::filesystem::path& file,
                              const Rows_Checked_By_Reader& rows)
{
    return Load_File(doc, file, &rows);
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

namespace {

// A key's text: missing when the key element holds elements instead.
std::optional<std::string> Key_Element_Text(pugi::xml_node key)
{
    if (key.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
        return std::nullopt;
    return Element_Text(key);
}

} // namespace

std::optional<std::string> Key_Text(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && std::string_view(child.name()) == name)
            return Key_Element_Text(child);
    return std::nullopt;
}

// A stable sort keeps the children of one name in file order, so that the
// first of them is the one kept.
Xml_Keys::Xml_Keys(pugi::xml_node parent)
{
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element)
            first_of_name_.emplace_back(child.name(), child);
    auto by_name = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(first_of_name_.begin(), first_of_name_.end(), by_name);
    auto same_name = [](const auto& a, const auto& b) { return a.first == b.first; };
    first_of_name_.erase(std::unique(first_of_name_.begin(), first_of_name_.end(), same_name), first_of_name_.end());
}

std::optional<std::string> Xml_Keys::Text(std::string_view name) const
{
    auto found = std::lower_bound(first_of_name_.begin(), first_of_name_.end(), name,
                                  [](const auto& key, std::string_view wanted) { return key.first < wanted; });
    if (found == first_of_name_.end() || found->first != name)
        return std::nullopt;
    return Key_Element_Text(found->second);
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
