// The configurations a fleet command runs over. Each folder it is given is a
// configuration when it holds one of the four configuration files or a
// "bin" folder, and otherwise a folder of configurations (such as PROJECTS):
// every folder in it that is not hidden, as the Open dialog lists them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct Fleet_Configuration {
    std::string name;                // its folder name
    std::filesystem::path folder;
};

struct Fleet_Configurations {
    std::vector<Fleet_Configuration> found;   // by name, then by folder
    std::vector<std::string> problems;        // folders given that are not folders or cannot be listed
};

// Whether `folder` holds a configuration's file or its "bin".
bool Looks_Like_Configuration(const std::filesystem::path& folder);

Fleet_Configurations Find_Configurations(const std::vector<std::filesystem::path>& dirs);
