// A fresh temporary folder per test, removed afterwards, with small helpers
// to write and read files in it.
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class Temp_Folder {
public:
    Temp_Folder()
    {
        std::random_device random;
        // Two random numbers in the name keep the folders of parallel test runs apart.
        path_ = std::filesystem::temp_directory_path()
                / ("configurator-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~Temp_Folder()
    {
        // Errors go to `ignored`, so the destructor never throws.
        std::error_code ignored;
        // The owner's permissions are added back to the folder itself first, since a test may have
        // taken them away and remove_all would then fail.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that only one object removes the folder.
    Temp_Folder(const Temp_Folder&) = delete;
    Temp_Folder& operator=(const Temp_Folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::path file = path_ / name;
        // Parent folders are created, so a name such as "a/b.xml" works.
        std::filesystem::create_directories(file.parent_path());
        // Binary mode writes the bytes unchanged.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    std::filesystem::path path_;
};
