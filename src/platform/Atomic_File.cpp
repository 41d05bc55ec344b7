// Temporary-file-and-rename writing on POSIX systems, with the system's reason
// for any failure so that the user is told why a file was not written.
#include "platform/Atomic_File.h"

#include <cerrno>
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

Write_Result Write_Like(const std::filesystem::path& target, const std::filesystem::path& model, std::string_view bytes)
{
    const std::filesystem::path folder = Folder_Of(target);
    Folder_Lock lock(folder);
    Remove_Stale_Temporaries(folder, lock);
    int error = 0;
    const std::filesystem::path temporary = Write_Temporary(target, model, bytes, error);
    if (temporary.empty())
        return Failure(error);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return Failure(error);
    }
    if (int flushed = Flush_Folder(folder); flushed != 0)
        return Write_Result{false, "written, but the folder could not be flushed to disk: " + Errno_Text(flushed)};
    return {};
}

} // namespace

Write_Result Write_File_Atomic(const std::filesystem::path& target, std::string_view bytes)
{
    return Write_Like(target, target, bytes);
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
