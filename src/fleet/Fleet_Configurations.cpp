// Finding the configurations under the folders a fleet command is given.
#include "fleet/Fleet_Configurations.h"

#include <algorithm>

#include "compiler/Bank_Images.h"
#include "state/Active_Configuration.h"

namespace {

// With an error_code, a failure to query the path counts as not existing instead of throwing.
bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The name shown for a configuration given directly. "plant/A/" normalises to an empty filename,
// so the parent's name "A" is used. "." or "" fall back to the name of the absolute folder, e.g.
// the current directory's name.
std::string Folder_Name(const std::filesystem::path& folder)
{
    const std::filesystem::path clean = folder.lexically_normal();
    std::string name = (clean.has_filename() ? clean.filename() : clean.parent_path().filename()).string();
    if (name.empty() || name == ".")
        name = std::filesystem::absolute(folder).lexically_normal().parent_path().filename().string();
    return name;
}

// The folders inside `dir` that are not hidden, or the reason it cannot be listed.
std::string Add_Folders_In(const std::filesystem::path& dir, std::vector<Fleet_Configuration>& found)
{
    // Only the top level is listed. Iteration order is unspecified, which is why
    // Find_Configurations sorts afterwards.
    std::error_code error;
    std::filesystem::directory_iterator entries(dir, error);
    if (error)
        return dir.string() + ": " + error.message();
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code kind_error;
        // Names starting with '.' are hidden and skipped. An entry whose kind cannot be read
        // counts as not a folder and is skipped too.
        if (!name.empty() && name[0] != '.' && entry.is_directory(kind_error))
            found.push_back({name, entry.path()});
    }
    return {};
}

} // namespace

bool Looks_Like_Configuration(const std::filesystem::path& folder)
{
    const Configuration_Files files = Configuration_Files_In(folder);
    // Any one of these files, or the bank folder, is enough. Existence is all that is checked, not
    // contents.
    return Exists(files.ParGen) || Exists(files.IEC61850_Variables) || Exists(files.ModbusTCPM_SetAccess)
           || Exists(files.TLS_Known_Cert) || Exists(Bank_Folder(folder));
}

Fleet_Configurations Find_Configurations(const std::vector<std::filesystem::path>& dirs)
{
    Fleet_Configurations result;
    for (const std::filesystem::path& dir : dirs) {
        std::error_code error;
        // A path that is missing or not a folder becomes a problem. The text is the system's error
        // message when there is one, otherwise "not a folder".
        if (!std::filesystem::is_directory(dir, error)) {
            result.problems.push_back(dir.string() + ": " + (error ? error.message() : "not a folder"));
        } else if (Looks_Like_Configuration(dir)) {
            result.found.push_back({Folder_Name(dir), dir});
        } else if (std::string problem = Add_Folders_In(dir, result.found); !problem.empty()) {
            result.problems.push_back(std::move(problem));
        }
    }
    // Ties on name, such as two "A" folders under different roots, are broken by path so the order
    // is deterministic.
    std::sort(result.found.begin(), result.found.end(), [](const Fleet_Configuration& a, const Fleet_Configuration& b) {
        return a.name != b.name ? a.name < b.name : a.folder < b.folder;
    });
    return result;
}
