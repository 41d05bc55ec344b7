// Creating, listing and activating configurations.
#include "shell/Configurations.h"

#include "shell/Shell_Texts.h"

namespace fs = std::filesystem;

namespace {

// Only the bytes a to z are changed. Any other byte, including each byte of a multi-byte UTF-8
// letter, passes unchanged.
char Upper_Ascii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool Same_Ignoring_Ascii_Case(const std::string& a, const std::string& b)
{
    // Names of different byte lengths never match, whatever their letters.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper_Ascii(a[i]) != Upper_Ascii(b[i]))
            return false;
    return true;
}

} // namespace

int New_Project_Message(New_Project_Outcome outcome)
{
    switch (outcome) {
    case New_Project_Outcome::Empty_Name: return Shell_Text::New_Name_Empty;
    case New_Project_Outcome::Already_Exists: return Shell_Text::New_Name_Exists;
    case New_Project_Outcome::Not_Valid: return Shell_Text::New_Name_Not_Valid;
    case New_Project_Outcome::Created: break;
    }
    // Reached for Created, and for any value outside the four named outcomes.
    return 0;
}

New_Project_Outcome Create_Configuration(Shell_State& state, const std::string& name)
{
    if (name.empty())
        return New_Project_Outcome::Empty_Name;
    // The name is checked before it is joined to Projects_Dir, so no folder is created outside it.
    if (!Is_Folder_Name_Inside(name))
        return New_Project_Outcome::Not_Valid;
    fs::path folder = state.Projects_Dir / name;
    std::error_code error;
    // Only a folder "already exists"; a plain file of that name makes the
    // creation fail below, as any other name the file system refuses.
    if (fs::is_directory(folder, error))
        return New_Project_Outcome::Already_Exists;
    // create_directory gives false when the folder already exists or cannot be made. The error
    // code is checked as well.
    if (!fs::create_directory(folder, error) || error)
        return New_Project_Outcome::Not_Valid;
    // The outcome does not depend on this call. The configuration becomes active whether or not
    // "bin" could be made.
    fs::create_directories(folder / "bin", error);
    // State changes only here, after the folder exists. Every refused outcome leaves the active
    // configuration as it was.
    state.Configuration.Name = name;
    state.Configuration.Dir = folder;
    Set_Files(state.Configuration);
    return New_Project_Outcome::Created;
}

std::vector<std::string> Load_Existing_Configuration(const fs::path& projects_dir)
{
    std::vector<std::string> names;
    std::error_code error;
    // Listing stops at the first error and keeps the names found so far. A missing or unreadable
    // folder gives an empty list.
    for (fs::directory_iterator it(projects_dir, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        std::error_code kind_error;
        // directory_entry::is_directory follows links, so a link to a folder is listed. An entry
        // whose kind cannot be read is left out.
        if (it->is_directory(kind_error))
            names.push_back(name);
    }
    return names;
}

// The first match wins. For example, with "Plant" and "PLANT" both listed, searching "plant" gives
// the index of whichever the file system listed first.
int Search_Open_Conf(const std::vector<std::string>& names, const std::string& name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (Same_Ignoring_Ascii_Case(names[i], name))
            return static_cast<int>(i);
    return -1;
}

std::string Active_Folder_Name(const Shell_State& state)
{
    if (!Configuration_Active(state.Configuration))
        return {};
    return state.Configuration.Dir.filename().string();
}

void Activate_Configuration(Shell_State& state, const std::string& name)
{
    state.Configuration.Name = name;
    // Unlike Decide_Active_Configuration, this does not check that the folder exists. A refused or
    // empty name keeps Name but clears Dir.
    if (!name.empty() && Is_Folder_Name_Inside(name))
        state.Configuration.Dir = state.Projects_Dir / name;
    else
        state.Configuration.Dir.clear();
    Set_Files(state.Configuration);
}

void Decide_Active_Configuration(Shell_State& state)
{
    const std::string& name = state.Configuration.Name;
    std::error_code error;
    // Set_Files is not called here, unlike in Activate_Configuration and Create_Configuration.
    if (!name.empty() && Is_Folder_Name_Inside(name) && fs::is_directory(state.Projects_Dir / name, error))
        state.Configuration.Dir = state.Projects_Dir / name;
    else
        state.Configuration.Dir.clear();
}
