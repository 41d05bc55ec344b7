// The exchange of a folder for a new one: renameat2 with RENAME_EXCHANGE
// where the file system has it, two renames where it has not. The new and
// the old folder are named after the target (a short key of its name), so
// that the next write into the same place finds and settles them; all of it
// happens under the lock of the folder that holds the target.
#include "platform/Folder_Exchange.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Write_Support.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Own_Prefix = ".cs48210-";

// "-" and eight hexadecimal digits of the folder's name (FNV-1a).
std::string Folder_Key(const fs::path& folder)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : folder.filename().string())
        hash = (hash ^ c) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "-%08x", hash);
    return text;
}

struct Exchange_Names {
    fs::path fresh;   // the new folder, ".new"
    fs::path old;     // where the old one goes in two renames, ".old"
};

Exchange_Names Names_For(const fs::path& folder)
{
    const fs::path base = Own_Temporary_Name(Folder_Of(folder), Folder_Key(folder));
    return {fs::path(base.string() + ".new"), fs::path(base.string() + ".old")};
}

struct Exchange_Failure {
    std::string step;
    int error;
};

Write_Result Failed(const Exchange_Failure& failure)
{
    return Write_Result{false, failure.step + ": " + Errno_Text(failure.error)};
}

class Exchange {
public:
    Exchange(const fs::path& folder, const Exchange_Hook& hook) : folder_(folder), names_(Names_For(folder)), hook_(hook) {}

    // False (with Failure() filled) when a step failed.
    bool Build(const std::vector<Named_Bytes>& files, bool replacing);
    bool Put_In_Place(bool replacing);
    const Exchange_Failure& Failure() const { return failure_; }
    void Discard_New() const
    {
        std::error_code ignored;
        fs::remove_all(names_.fresh, ignored);
    }

private:
    bool Step(Exchange_Step step, const char* what, int result_or_errno);
    int Ask(Exchange_Step step) const { return hook_ ? hook_(step) : 0; }
    bool Write_One(const Named_Bytes& file);
    bool Carry_Over(const std::vector<Named_Bytes>& files);
    bool Exchange_In_Two_Renames();

    fs::path folder_;
    Exchange_Names names_;
    const Exchange_Hook& hook_;
    Exchange_Failure failure_{};
};

// Records a failed step: `result_or_errno` is 0 for success, else an error number.
bool Exchange::Step(Exchange_Step, const char* what, int result_or_errno)
{
    if (result_or_errno == 0)
        return true;
    failure_ = {what, result_or_errno};
    return false;
}

int Errno_Of(int result)
{
    return result == 0 ? 0 : errno;
}

bool Exchange::Write_One(const Named_Bytes& file)
{
    const fs::path path = names_.fresh / file.name;
    const std::string what = "cannot write " + (folder_ / file.name).string();
    if (int asked = Ask(Exchange_Step::Write_File))
        return Step(Exchange_Step::Write_File, what.c_str(), asked);
    int fd = Create_New_File(path);
    if (fd < 0)
        return Step(Exchange_Step::Write_File, what.c_str(), errno);
    Take_Over_Owner_And_Mode(fd, folder_ / file.name);
    int error = Write_And_Flush(fd, file.bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return Step(Exchange_Step::Write_File, what.c_str(), error);
}

bool Is_Written(const std::string& name, const std::vector<Named_Bytes>& files)
{
    for (const Named_Bytes& file : files)
        if (file.name == name)
            return true;
    return false;
}

bool Exchange::Carry_Over(const std::vector<Named_Bytes>& files)
{
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (Is_Written(name, files) || Is_Own_Temporary_File_Name(name))
            continue;
        const std::string what = "cannot carry " + it->path().string() + " into the new folder";
        std::error_code type_error;
        if (it->symlink_status(type_error).type() == fs::file_type::directory)
            return Step(Exchange_Step::Carry_Over, what.c_str(), EISDIR);
        int asked = Ask(Exchange_Step::Carry_Over);
        if (!Step(Exchange_Step::Carry_Over, what.c_str(),
                  asked ? asked : Errno_Of(::linkat(AT_FDCWD, it->path().c_str(), AT_FDCWD,
                                                    (names_.fresh / name).c_str(), 0))))
            return false;
    }
    return Step(Exchange_Step::Carry_Over, "cannot list the folder", error.value());
}

bool Exchange::Build(const std::vector<Named_Bytes>& files, bool replacing)
{
    int asked = Ask(Exchange_Step::Create_New_Folder);
    if (!Step(Exchange_Step::Create_New_Folder, "cannot create a folder beside it",
              asked ? asked : Errno_Of(::mkdir(names_.fresh.c_str(), 0777))))
        return false;
    struct stat info {};
    if (replacing && ::stat(folder_.c_str(), &info) == 0) {
        if (::chown(names_.fresh.c_str(), info.st_uid, info.st_gid) != 0) {
            // not the owner: the mode still keeps the folder as closed as it was
        }
        ::chmod(names_.fresh.c_str(), info.st_mode & 07777);
    }
    for (const Named_Bytes& file : files)
        if (!Write_One(file))
            return false;
    if (replacing && !Carry_Over(files))
        return false;
    asked = Ask(Exchange_Step::Flush_New_Folder);
    return Step(Exchange_Step::Flush_New_Folder, "cannot flush the new folder",
                asked ? asked : Flush_Folder(names_.fresh));
}

bool Exchange::Exchange_In_Two_Renames()
{
    int asked = Ask(Exchange_Step::Move_Old_Aside);
    if (!Step(Exchange_Step::Move_Old_Aside, "cannot move the old folder aside",
              asked ? asked : Errno_Of(std::rename(folder_.c_str(), names_.old.c_str()))))
        return false;
    asked = Ask(Exchange_Step::Move_New_In);
    if (Step(Exchange_Step::Move_New_In, "cannot move the new folder in",
             asked ? asked : Errno_Of(std::rename(names_.fresh.c_str(), folder_.c_str()))))
        return true;
    if (std::rename(names_.old.c_str(), folder_.c_str()) != 0)   // undo; else the next write settles it
        failure_.step += " (the old folder waits as " + names_.old.filename().string() + ")";
    return false;
}

bool Exchange::Put_In_Place(bool replacing)
{
    const fs::path parent = Folder_Of(folder_);
    if (!replacing) {
        int asked = Ask(Exchange_Step::Move_New_In);
        if (!Step(Exchange_Step::Move_New_In, "cannot move the new folder in",
                  asked ? asked : Errno_Of(std::rename(names_.fresh.c_str(), folder_.c_str()))))
            return false;
    } else {
        int asked = Ask(Exchange_Step::Exchange_Names);
        int error = asked ? asked
                          : Errno_Of(::renameat2(AT_FDCWD, names_.fresh.c_str(), AT_FDCWD, folder_.c_str(),
                                                 RENAME_EXCHANGE));
        const bool two_renames = error == EINVAL || error == ENOSYS || error == ENOTSUP;
        if (two_renames ? !Exchange_In_Two_Renames() : !Step(Exchange_Step::Exchange_Names, "cannot exchange the folders", error))
            return false;
        // The old content now lies under the name of the new folder or of the old one.
        Flush_Folder(parent);
        if (Ask(Exchange_Step::Remove_Old) == 0) {
            std::error_code ignored;
            fs::remove_all(two_renames ? names_.old : names_.fresh, ignored);
        }
    }
    return Step(Exchange_Step::Move_New_In, "the new folder is in place, but its parent could not be flushed",
                Flush_Folder(parent));
}

// The folder as written into: a link to a folder is followed, so that the
// exchange happens where the folder really is.
fs::path Real_Folder(const fs::path& folder)
{
    fs::path normal = folder.lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(normal, error))) {
        fs::path resolved = fs::canonical(normal, error);
        if (!error)
            return resolved;
    }
    return normal;
}

// Why `folder` cannot take the files (not a folder; a written name held by a
// folder), or 0.
int Refusal(const fs::path& folder, const std::vector<Named_Bytes>& files, bool& replacing)
{
    struct stat info {};
    replacing = ::lstat(folder.c_str(), &info) == 0;
    if (!replacing)
        return errno == ENOENT ? 0 : errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    for (const Named_Bytes& file : files)
        if (::lstat((folder / file.name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return EISDIR;
    return 0;
}

void Settle_Locked(const fs::path& folder)
{
    const std::string key = Folder_Key(folder);
    std::map<std::string, std::pair<fs::path, fs::path>> found;   // id -> (new, old)
    std::error_code error;
    for (fs::directory_iterator it(Folder_Of(folder), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool fresh = name.ends_with(key + ".new"), old = name.ends_with(key + ".old");
        if (!name.starts_with(Own_Prefix) || (!fresh && !old))
            continue;
        auto& pair = found[name.substr(0, name.size() - 4)];
        (fresh ? pair.first : pair.second) = it->path();
    }
    struct stat info {};
    bool missing = ::lstat(folder.c_str(), &info) != 0 && errno == ENOENT;
    for (auto& [id, pair] : found) {
        if (!missing || pair.second.empty())
            continue;
        // Moved aside, the new one not yet in: finish (the new folder was
        // complete before the old one moved), else undo.
        fs::path& back = pair.first.empty() ? pair.second : pair.first;
        if (std::rename(back.c_str(), folder.c_str()) == 0) {
            back.clear();
            missing = false;
        } else {
            pair = {};   // leave both for a later try rather than lose one
        }
    }
    for (auto& [id, pair] : found)
        for (const fs::path& leftover : {pair.first, pair.second})
            if (!leftover.empty())
                fs::remove_all(leftover, error);
    Flush_Folder(Folder_Of(folder));
}

} // namespace

void Settle_Folder_Exchange(const fs::path& target)
{
    const fs::path folder = Real_Folder(target);
    Folder_Lock lock(Folder_Of(folder));
    if (lock.Held())
        Settle_Locked(folder);
}

Write_Result Write_Files_Together(const fs::path& target, const std::vector<Named_Bytes>& files,
                                  const Exchange_Hook& hook)
{
    const fs::path folder = Real_Folder(target);
    Folder_Lock lock(Folder_Of(folder));
    if (lock.Held())
        Settle_Locked(folder);
    bool replacing = false;
    if (int refused = Refusal(folder, files, replacing))
        return Failed({refused == EISDIR ? "a file's name is taken by a folder" : "cannot write into it", refused});
    Exchange exchange(folder, hook);
    if (!exchange.Build(files, replacing) || !exchange.Put_In_Place(replacing)) {
        exchange.Discard_New();
        return Failed(exchange.Failure());
    }
    return {};
}
