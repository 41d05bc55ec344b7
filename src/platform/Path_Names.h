// Names that stand for one entry of a folder the tool owns (a configuration
// under PROJECTS, a language file under LANGUAGE): a name from a settings
// file or typed by the user must never lead outside that folder.
#pragma once
#include <string_view>

// False for names holding '/' or '\\' or a zero character, and for "." and
// "..". An empty name passes: the callers give it a meaning of its own.
inline bool Is_Folder_Name_Inside(std::string_view name)
{
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos && name != "."
           && name != "..";
}
