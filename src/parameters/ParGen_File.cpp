// ParGen.xml reader and writer over the key table.
#include "parameters/ParGen_File.h"

#include <optional>

#include "platform/Atomic_File.h"
#include "platform/File_Read.h"
#include "platform/Whole_Number.h"

namespace {

// A key's value after the test of its kind; nullopt when the key counts as
// missing (absent, holding child elements, or a number flag not a number).
std::optional<std::string> Lookup(pugi::xml_node root, std::string_view key, ParGen_Kind kind)
{
    std::optional<std::string> text = Key_Text(root, key);
    if (!text)
        return std::nullopt;
    // A Flag turns any text other than "1" into "0", so a present key of this kind always yields a
    // value and never falls back.
    if (kind == ParGen_Kind::Flag)
        return std::string(*text == Flag_On ? Flag_On : Flag_Off);
    // A parsed number 1 gives "1" and any other number gives "0". Text that is not a number makes
    // the key count as missing, so the older key or the missing-key value applies.
    if (kind == ParGen_Kind::Integer_Flag) {
        std::optional<std::int32_t> number = Parse_Whole_Number(*text);
        if (!number)
            return std::nullopt;
        return std::string(*number == 1 ? Flag_On : Flag_Off);
    }
    return text;
}

void Read_Key(pugi::xml_node root, std::size_t index, ParGen_Values& values)
{
    const ParGen_Key& key = ParGen_Keys[index];
    std::optional<std::string> value = Lookup(root, key.key, key.kind);
    // The older key is tried only when the current key yields nothing, so a file holding both
    // keeps the current key's value.
    if (!value && !key.older_key.empty())
        value = Lookup(root, key.older_key, key.kind);
    if (value)
        values[index] = std::move(*value);
    else if (!key.keep_when_missing)
        values[index] = key.node_missing;
}

void Read_Older_Dns_Keys(pugi::xml_node root, ParGen_Values& values)
{
    // Each older DNS key is tested by the kind of the field it fills and overwrites the pre-set
    // only when it yields a value.
    for (const ParGen_Older_Dns_Key& older : ParGen_Older_Dns_Keys)
        if (std::optional<std::string> value = Lookup(root, older.older_key, ParGen_Keys[older.target].kind))
            values[older.target] = std::move(*value);
}

} // namespace

ParGen_Values Read_ParGen_Root(pugi::xml_node root)
{
    ParGen_Values values;
    // The DNS pre-set: the keys that keep their field when missing start from it.
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i)
        if (ParGen_Keys[i].keep_when_missing)
            values[i] = ParGen_Keys[i].node_missing;
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i) {
        // The Port key (index 13) comes before the DNS keys (indexes 19 to 23). The older DNS keys
        // are therefore read first, and the current DNS keys override them when present.
        if (i == ParGen_Older_Dns_Read_Before)
            Read_Older_Dns_Keys(root, values);
        Read_Key(root, i, values);
    }
    return values;
}

ParGen_Read_Result Read_ParGen_File(const std::filesystem::path& file)
{
    ParGen_Read_Result result;
    pugi::xml_document doc;
    result.load = Load_Xml_File(doc, file);
    // Any failed load, Missing included, yields the "No file" defaults without reading the
    // document.
    result.values = result.load.ok() ? Read_ParGen_Root(First_Node(doc)) : ParGen_No_File_Values();
    return result;
}

std::string ParGen_Not_Readable_Message(const std::string& name, const std::string& reason)
{
    return name + ": not readable: " + reason;
}

std::string ParGen_Text(const ParGen_Values& values)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(std::string(ParGen_Root_Name).c_str());
    // Appended to the document rather than the root, the comment lands after the closing root
    // element.
    doc.append_child(pugi::node_comment).set_value(std::string(Sw_Version_Comment).c_str());
    for (std::size_t i = 0; i < ParGen_Key_Count; ++i) {
        pugi::xml_node element = root.append_child(std::string(ParGen_Keys[i].key).c_str());
        // An empty value still writes its element, so every one of the 51 keys appears in the
        // file.
        if (!values[i].empty())
            element.append_child(pugi::node_pcdata).set_value(values[i].c_str());
    }
    return Xml_To_String(doc);
}

ParGen_Save_Result Save_ParGen_File(const std::filesystem::path& file, const ParGen_Values& values,
                                    bool keep_backup)
{
    // The copy is made only when it is asked for and the file exists; a missing file has nothing
    // to lose.
    if (keep_backup && !Examine_Path(file).missing()) {
        if (Write_Result kept = Keep_Backup_Copy(file); !kept) {
            std::filesystem::path backup = file;
            backup += ".bak";
            return {false, file.string() + ": not saved, because the unreadable file could not be kept as "
                               + backup.string() + ": " + kept.reason};
        }
    }
    if (Write_Result written = Write_File_Atomic(file, ParGen_Text(values)); !written)
        return {false, file.string() + ": " + written.reason};
    // The default result has ok true and an empty message.
    return {};
}
