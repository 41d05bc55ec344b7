// Opening without blocking (a FIFO opened for reading waits for a writer),
// then deciding by the opened file's own type, so that nothing can be
// swapped in between the test and the read.
#include "platform/File_Read.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

File_Read_Result From_Errno(int error)
{
    return File_Read_Result{error == ENOENT ? File_Read_Status::Missing : File_Read_Status::Not_Readable,
                            std::strerror(error)};
}

// The reason a non-regular file is refused: a folder says so, anything else
// (FIFO, socket, device) is "not a regular file".
File_Read_Result Refused_Type(mode_t mode)
{
    if (S_ISDIR(mode))
        return From_Errno(EISDIR);
    return File_Read_Result{File_Read_Status::Not_Readable, "not a regular file"};
}

File_Read_Result Too_Large(std::uintmax_t size, std::size_t size_limit)
{
    return File_Read_Result{File_Read_Status::Not_Readable,
                            "the file is " + std::to_string(size) + " bytes long, more than the "
                                + std::to_string(size_limit) + " bytes such a file can hold"};
}

// An open descriptor of a regular file with its size, closed on leaving.
// A file larger than the limit is refused by its size, before any read.
class Regular_File {
public:
    File_Read_Result Open(const std::filesystem::path& file, std::size_t size_limit)
    {
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0)
            return From_Errno(errno);
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            return From_Errno(errno);
        if (!S_ISREG(info.st_mode))
            return Refused_Type(info.st_mode);
        if (static_cast<std::uintmax_t>(info.st_size) > size_limit)
            return Too_Large(static_cast<std::uintmax_t>(info.st_size), size_limit);
        size_ = static_cast<std::size_t>(info.st_size);
        return {};
    }
    // Reads up to `room` bytes into `data` until the end of the file; the
    // count read, or the failure.
    File_Read_Result Read(char* data, std::size_t room, std::size_t& filled)
    {
        filled = 0;
        while (filled < room) {
            ssize_t got = ::read(fd_, data + filled, room - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return From_Errno(errno);
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        return {};
    }
    std::size_t Size() const { return size_; }
    ~Regular_File()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_ = -1;
    std::size_t size_ = 0;
};

} // namespace

File_Read_Result Examine_Path(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return From_Errno(errno);
    return {};
}

File_Read_Result Read_Regular_File(const std::filesystem::path& file, std::string& bytes, std::size_t size_limit)
{
    Regular_File opened;
    if (File_Read_Result result = opened.Open(file, size_limit); !result.ok())
        return result;
    std::string content(opened.Size(), '\0');
    std::size_t filled = 0;
    for (;;) {
        std::size_t got = 0;
        if (File_Read_Result result = opened.Read(content.data() + filled, content.size() - filled, got);
            !result.ok())
            return result;
        filled += got;
        if (filled < content.size())
            break;
        if (content.size() >= size_limit) {   // at the limit: one more byte means it grew past it
            char probe = 0;
            std::size_t extra = 0;
            if (File_Read_Result result = opened.Read(&probe, 1, extra); !result.ok())
                return result;
            if (extra == 0)
                break;
            return Too_Large(content.size() + extra, size_limit);
        }
        content.resize(std::min(content.size() + 4096, size_limit));   // the file grew since it was opened
    }
    content.resize(filled);
    bytes = std::move(content);
    return {};
}

File_Read_Result Read_Regular_File_Into(const std::filesystem::path& file, const Raw_Allocator& allocator,
                                        char*& data, std::size_t& size, std::size_t size_limit)
{
    data = nullptr;
    size = 0;
    Regular_File opened;
    if (File_Read_Result result = opened.Open(file, size_limit); !result.ok())
        return result;
    const std::size_t room = opened.Size() + 1;   // one more to see the end, or a file that grew
    char* buffer = static_cast<char*>(allocator.allocate(room));
    if (!buffer)
        return From_Errno(ENOMEM);
    std::size_t got = 0;
    File_Read_Result result = opened.Read(buffer, room, got);
    if (result.ok() && got == room)
        result = File_Read_Result{File_Read_Status::Not_Readable, "the file changed while it was read"};
    if (!result.ok()) {
        allocator.release(buffer);
        return result;
    }
    data = buffer;
    size = got;
    return {};
}
