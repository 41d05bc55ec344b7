// Loading, attribute reading and error texts of the compiler's readers.
#include "compiler/Reader_Support.h"

#include <algorithm>
#include <stdexcept>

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
    std::size_t cut = std::min(text.size(), shown);
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    std::string quoted(1, '"');
    quoted.append(text.substr(0, cut));
    if (cut < text.size())
        quoted.append("...");
    quoted.push_back('"');
    return quoted;
}

std::string File_Error_Text(const std::filesystem::path& file, std::string_view problem)
{
    return file.string() + ": " + std::string(problem);
}

namespace {

Compile_Error Not_Xml_Error(const std::filesystem::path& file, const std::string& reason)
{
    return Compile_Error(File_Error_Text(file, "cannot be read as XML (" + reason + ")"));
}

} // namespace

// Loaded as the dialogs load it: only "no such file" is missing, anything
// else that keeps the file from being read refuses the compilation.
pugi::xml_node Load_Root(pugi::xml_document& doc, const std::filesystem::path& file,
                         const Rows_Checked_By_Reader* rows)
{
    const Xml_Load_Result loaded = rows ? Load_Xml_File(doc, file, *rows) : Load_Xml_File(doc, file);
    switch (loaded.status) {
    case Xml_Load_Status::Ok: return First_Node(doc);
    case Xml_Load_Status::Missing: return {};
    case Xml_Load_Status::Not_Readable:
        throw Compile_Error(File_Error_Text(file, "cannot be read (" + loaded.reason + ")"));
    case Xml_Load_Status::Not_Well_Formed: break;
    }
    throw Not_Xml_Error(file, loaded.reason);
}

void Refuse_Repeated_Attributes(const pugi::xml_document& doc, const std::filesystem::path& file)
{
    if (std::optional<std::string> fault = Parsed_Xml_Fault(doc))
        throw Not_Xml_Error(file, *fault);
}

bool Is_Item(pugi::xml_node node)
{
    return node.type() == pugi::node_element;
}

// A known name found twice fills its field twice; unknown names, rare in a
// file the tool wrote, are compared among themselves only when there are any.
Item_Attributes::Item_Attributes(pugi::xml_node item, std::span<const std::string_view> names,
                                 std::span<const std::size_t> file_order)
    : names_(names)
{
    if (names.size() > Capacity)
        throw std::logic_error("a reader knows more attribute names than an item holds");
    std::fill_n(values_.begin(), names.size(), nullptr);
    std::size_t position = 0;
    bool unknown = false, repeated = false;
    for (pugi::xml_attribute attribute : item.attributes()) {
        const std::string_view name = attribute.name();
        const bool in_place = position < file_order.size() && name == names_[file_order[position]];
        const std::size_t field = in_place ? file_order[position] : Field_Named(name);
        ++position;
        if (field == names_.size())
            unknown = true;
        else if (values_[field] != nullptr)
            repeated = true;
        else
            values_[field] = attribute.value();
    }
    if (repeated || (unknown && Has_Repeated_Attribute(item)))
        throw Compile_Error(Repeated_Attribute_Fault(item));
}

std::size_t Item_Attributes::Field_Named(std::string_view name) const
{
    return static_cast<std::size_t>(std::find(names_.begin(), names_.end(), name) - names_.begin());
}

void Refuse_Number(const Item_Attributes& item, std::size_t field, const Item_Place& place)
{
    const char* text = item.Value(field);
    if (!text)
        throw Compile_Error(Item_Error_Text(place, item.Name(field), "missing"));
    throw Compile_Error(Item_Error_Text(place, item.Name(field), Quoted(text) + " is not a whole number"));
}

const char* Required_Value(const Item_Attributes& item, std::size_t field, const Item_Place& place)
{
    const char* text = item.Value(field);
    if (!text)
        throw Compile_Error(Item_Error_Text(place, item.Name(field), "missing"));
    return text;
}
