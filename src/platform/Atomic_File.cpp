// Temporary-file-and-rename writing on POSIX systems, with the system's reason
// for any failure so that the user is told why a file was not written.
#include "platform/Atomic_File.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <cstdio>
#include <unistd.h>

#include "platform/File_Read.h"
#include "platform/Write_Support.h"

namespace {

Write_Result Failure(int error)
{
    return Write_Result{false, Errno_Text(error)};
}

// Writes `bytes` into a new temporary file beside `target` that takes over
// the mode of `model`; the temporary's path, or empty with `error` set.
std::filesystem::path Write_Temporary(const std::filesystem::path& target, const std::filesystem::path& model,
                                      std::string_view bytes, int& error)
{
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = Own_Temporary_Name(Folder_Of(target), ".tmp");
        fd = Create_New_File(temporary);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = errno;
        return {};
    }
    Take_Over_Owner_And_Mode(fd, model);
    error = Write_And_Flush(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

// Temporary files beside their targets, each complete and flushed before
// any is renamed; on a failure none is renamed and all are removed.
struct Pending {
    std::filesystem::path target;
    std::filesystem::path temporary;
};

Write_Result Write_All_Like(const std::vector<File_Bytes>& files, const std::vector<std::filesystem::path>& models)
{
    // Each folder locked once (a second lock of it would wait for the
    // first) and held until the renames are done, so that no other writer
    // takes these temporaries for stale ones.
    std::vector<std::filesystem::path> folders;
    std::vector<std::unique_ptr<Folder_Lock>> locks;
    for (const File_Bytes& file : files) {
        const std::filesystem::path folder = Folder_Of(file.target);
        if (std::find(folders.begin(), folders.end(), folder) != folders.end())
            continue;
        folders.push_back(folder);
        locks.push_back(std::make_unique<Folder_Lock>(folder));
        Remove_Stale_Temporaries(folder, *locks.back());
    }
    std::vector<Pending> pending;
    auto discard = [&pending] {
        for (const Pending& p : pending)
            ::unlink(p.temporary.c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        int error = 0;
        std::filesystem::path temporary = Write_Temporary(files[i].target, models[i], files[i].bytes, error);
        if (temporary.empty()) {
            discard();
            return Failure(error);
        }
        pending.push_back({files[i].target, temporary});
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (std::rename(pending[i].temporary.c_str(), pending[i].target.c_str()) != 0) {
            const int error = errno;
            for (std::size_t j = i; j < pending.size(); ++j)
                ::unlink(pending[j].temporary.c_str());
            return Failure(error);
        }
    }
    for (const std::filesystem::path& folder : folders)
        if (int flushed = Flush_Folder(folder); flushed != 0)
            return Write_Result{false, "written, but the folder could not be flushed to disk: " + Errno_Text(flushed)};
    return {};
}

Write_Result Write_Like(const std::filesystem::path& target, const std::filesystem::path& model, std::string_view bytes)
{
    return Write_All_Like({File_Bytes{target, std::string(bytes)}}, {model});
}

} // namespace

Write_Result Write_File_Atomic(const std::filesystem::path& target, std::string_view bytes)
{
    return Write_Like(target, target, bytes);
}

Write_Result Write_Files_Atomic(const std::vector<File_Bytes>& files)
{
    std::vector<std::filesystem::path> models;
    for (const File_Bytes& file : files)
        models.push_back(file.target);
    return Write_All_Like(files, models);
}

Outcome<std::string> Read_Whole_File(const std::filesystem::path& file, std::size_t size_limit)
{
    std::string bytes;
    if (File_Read_Result read = Read_Regular_File(file, bytes, size_limit); !read)
        return Error{read.reason};
    return bytes;
}

Write_Result Keep_Backup_Copy(const std::filesystem::path& file)
{
    std::string bytes;
    if (File_Read_Result read = Read_Regular_File(file, bytes); !read)
        return Write_Result{false, read.reason};
    std::filesystem::path backup = file;
    backup += ".bak";
    return Write_Like(backup, file, bytes);
}

namespace {

constexpr int Backup_Names = 999;   // NAME.bak, NAME.2.bak ... NAME.999.bak

std::filesystem::path Backup_Name(const std::filesystem::path& file, int number)
{
    std::filesystem::path backup = file;
    backup += number == 1 ? std::string(".bak") : "." + std::to_string(number) + ".bak";
    return backup;
}

} // namespace

// The complete temporary file is linked under the first free name: a link,
// unlike a rename, never replaces what is there, even when another writer
// takes the name in between.
Write_Result Keep_New_Backup_Copy(const std::filesystem::path& file, std::filesystem::path& kept)
{
    std::string bytes;
    if (File_Read_Result read = Read_Regular_File(file, bytes); !read)
        return Write_Result{false, read.reason};
    const std::filesystem::path folder = Folder_Of(file);
    Folder_Lock lock(folder);
    int error = 0;
    const std::filesystem::path temporary = Write_Temporary(file, file, bytes, error);
    if (temporary.empty())
        return Failure(error);
    error = EEXIST;
    for (int number = 1; number <= Backup_Names && error == EEXIST; ++number) {
        kept = Backup_Name(file, number);
        error = ::link(temporary.c_str(), kept.c_str()) == 0 ? 0 : errno;
    }
    ::unlink(temporary.c_str());
    if (error != 0)
        return Failure(error);
    if (int flushed = Flush_Folder(folder); flushed != 0)
        return Write_Result{false, "written, but the folder could not be flushed to disk: " + Errno_Text(flushed)};
    return {};
}
