// Temporary-file-and-rename writing on POSIX systems, with the system's reason
// for any failure so that the user is told why a file was not written.
#include "platform/Atomic_File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Describe_Errno(int error) { return std::strerror(error); }

struct Temp_File {
    std::string path;
    bool Create(const std::filesystem::path& target, std::string& reason)
    {
        path = target.string() + ".tmp-XXXXXX";
        int fd = ::mkstemp(path.data());
        if (fd < 0) {
            reason = Describe_Errno(errno);
            path.clear();
            return false;
        }
        ::fchmod(fd, 0644);
        descriptor = fd;
        return true;
    }
    bool Write_All(std::string_view bytes, std::string& reason)
    {
        const char* data = bytes.data();
        std::size_t left = bytes.size();
        while (left > 0) {
            ssize_t written = ::write(descriptor, data, left);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                reason = Describe_Errno(errno);
                return false;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        if (::fsync(descriptor) != 0) {
            reason = Describe_Errno(errno);
            return false;
        }
        int fd = descriptor;
        descriptor = -1;
        if (::close(fd) != 0) {
            reason = Describe_Errno(errno);
            return false;
        }
        return true;
    }
    void Discard()
    {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
        if (!path.empty())
            ::unlink(path.c_str());
        path.clear();
    }
    int descriptor = -1;
};

Write_Result Failure(const std::filesystem::path& file, const std::string& reason)
{
    (void)file;
    return Write_Result{false, reason};
}

} // namespace

Write_Result Write_File_Atomic(const std::filesystem::path& target, std::string_view bytes)
{
    return Write_Files_Atomic({File_Bytes{target, std::string(bytes)}});
}

Write_Result Write_Files_Atomic(const std::vector<File_Bytes>& files)
{
    std::vector<Temp_File> temps(files.size());
    std::string reason;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!temps[i].Create(files[i].target, reason) || !temps[i].Write_All(files[i].bytes, reason)) {
            for (auto& temp : temps)
                temp.Discard();
            return Failure(files[i].target, reason);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temps[i].path.c_str(), files[i].target.c_str()) != 0) {
            reason = Describe_Errno(errno);
            for (std::size_t j = i; j < files.size(); ++j)
                temps[j].Discard();
            return Failure(files[i].target, reason);
        }
        temps[i].path.clear();
    }
    return {};
}

bool Read_Whole_File(const std::filesystem::path& file, std::string& bytes, std::string& reason)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = Describe_Errno(errno);
        return false;
    }
    struct stat info {};
    int refused = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : !S_ISREG(info.st_mode) ? EINVAL : 0;
    if (refused != 0) {
        reason = Describe_Errno(refused);
        ::close(fd);
        return false;
    }
    std::string content;
    content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size())
            content.resize(content.size() + 4096);   // the file grew since fstat
        ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = Describe_Errno(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    content.resize(filled);
    bytes = std::move(content);
    return true;
}

Write_Result Keep_Backup_Copy(const std::filesystem::path& file)
{
    std::string bytes;
    std::string reason;
    if (!Read_Whole_File(file, bytes, reason))
        return Write_Result{false, reason};
    std::filesystem::path backup = file;
    backup += ".bak";
    return Write_File_Atomic(backup, bytes);
}
