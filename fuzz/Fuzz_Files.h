// What every fuzz target shares: the readers take paths, so each input is
// written into a private folder (made once per process, removed at exit)
// and read back from there exactly as the tool reads a file the user keeps.
// A whole configuration arrives as one input cut into its four files at a
// separator line; the seed corpora are built the same way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline const std::filesystem::path& Work_Folder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "configurator-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    static const struct Remover {
        ~Remover()
        {
            std::error_code ignored;
            std::filesystem::remove_all(Work_Folder(), ignored);
        }
    } remover;
    return folder;
}

// Writes `bytes` as `name` in the work folder and returns its path.
inline std::filesystem::path Put_File(const std::string& name, std::string_view bytes)
{
    std::filesystem::path file = Work_Folder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

inline std::string_view As_Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The line that separates the files of one input.
inline constexpr std::string_view File_Separator = "\n=====FILE=====\n";

// Cuts an input into `count` parts at the separator; missing parts are empty.
inline std::vector<std::string_view> Split_Files(std::string_view input, std::size_t count)
{
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        std::size_t at = input.find(File_Separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + File_Separator.size());
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

} // namespace fuzz
