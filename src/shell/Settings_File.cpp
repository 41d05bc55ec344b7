// Reader and writer of Verdalis.xml.
#include "shell/Settings_File.h"

namespace {

// Puts every value read from the file back to its fallback, so that a failed or partial load never
// leaves values from an earlier read; Read_Settings clears Configuration.Dir separately.
void Set_Defaults(Shell_State& state)
{
    state.Configuration.Name.clear();
    state.Settings.Last_IP_Address = Default_Ip_Address;
    state.Settings.Language_Name = Default_Language;
    state.Settings.Enable_Internet = false;
    state.Settings.Enable_Update = false;
    state.Settings.Enable_Jump_Field = false;
    state.Settings.Enable_Auto_Size = false;
}

// group / value text, or the fallback when either is missing.
std::string Group_Value(pugi::xml_node root, const char* group, const char* value, const std::string& fallback)
{
    // pugixml returns an empty node when the group element is missing, and that empty node is
    // still handed to Key_Text. Whenever Key_Text yields no value, the fallback is used. For
    // example, a file without <lastipadd> gives Default_Ip_Address.
    return Key_Text(root.child(group), value).value_or(fallback);
}

bool Flag(pugi::xml_node group, const char* name)
{
    // Only the exact text "1" counts as on. "0", "true", " 1" and a missing key all read as off.
    return Key_Text(group, name).value_or("") == "1";
}

void Add_Group_Value(pugi::xml_node root, const char* group, const char* value, const std::string& text)
{
    // Appends a new <group><value>text</value></group> on every call, so each group must be added
    // once to a fresh document or it would appear twice.
    root.append_child(group).append_child(value).text().set(text.c_str());
}

void Add_Flag(pugi::xml_node group, const char* name, bool on)
{
    // Writes "1" or "0", the same texts Flag reads, so a saved flag comes back unchanged on the
    // next read.
    group.append_child(name).text().set(on ? "1" : "0");
}

} // namespace

std::filesystem::path Settings_File_Path(const Shell_State& state)
{
    // The file name is fixed and is joined to Data_Dir, so moving the data folder moves the
    // settings file with it.
    return state.Data_Dir / "Verdalis.xml";
}

Xml_Load_Result Read_Settings(Shell_State& state)
{
    // Defaults go in before loading, so the early return below still leaves every value at its
    // fallback.
    Set_Defaults(state);
    state.Configuration.Dir.clear();
    pugi::xml_document doc;
    Xml_Load_Result loaded = Load_Xml_File(doc, Settings_File_Path(state));
    // The load result is passed back as it is; the state keeps the defaults set above.
    if (!loaded.ok())
        return loaded;
    pugi::xml_node root = First_Node(doc);
    state.Configuration.Name = Group_Value(root, "lastproj", "projectname", "");
    state.Settings.Last_IP_Address = Group_Value(root, "lastipadd", "ipaddress", Default_Ip_Address);
    state.Settings.Language_Name = Group_Value(root, "lastlang", "language", Default_Language);
    // All four flags live under the one group. pugixml matches names case-sensitively, so
    // "Double_Click_Auto_Size" must keep its capitals on both the reading and the writing side.
    pugi::xml_node flags = root.child("lastinternet");
    state.Settings.Enable_Internet = Flag(flags, "enable_internet");
    state.Settings.Enable_Update = Flag(flags, "enable_update");
    state.Settings.Enable_Jump_Field = Flag(flags, "enable_jump_field_tables");
    state.Settings.Enable_Auto_Size = Flag(flags, "Double_Click_Auto_Size");
    return loaded;
}

std::string Settings_Text(const Shell_State& state)
{
    pugi::xml_document doc;
    // The element names written here must match those Read_Settings looks up. Renaming one on only
    // one side makes that value fall back to its default on the next read.
    pugi::xml_node root = doc.append_child("Conf_Settings");
    Add_Group_Value(root, "lastproj", "projectname", state.Configuration.Name);
    Add_Group_Value(root, "lastipadd", "ipaddress", state.Settings.Last_IP_Address);
    Add_Group_Value(root, "lastlang", "language", state.Settings.Language_Name);
    pugi::xml_node flags = root.append_child("lastinternet");
    Add_Flag(flags, "enable_internet", state.Settings.Enable_Internet);
    Add_Flag(flags, "enable_update", state.Settings.Enable_Update);
    Add_Flag(flags, "enable_jump_field_tables", state.Settings.Enable_Jump_Field);
    Add_Flag(flags, "Double_Click_Auto_Size", state.Settings.Enable_Auto_Size);
    return Xml_To_String(doc);
}

Write_Result Save_Setting(const Shell_State& state)
{
    // The whole text is built before anything is written, and Write_File_Atomic then receives it
    // in one piece.
    return Write_File_Atomic(Settings_File_Path(state), Settings_Text(state));
}
