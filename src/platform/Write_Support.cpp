// POSIX side of the writing pieces: flock on the folder, O_EXCL creation
// with mode 0666 (the kernel applies the umask), fchown/fchmod from the
// replaced file, fsync on a folder descriptor.
#include "platform/Write_Support.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::string_view Own_Prefix = ".cs48210-";
constexpr std::string_view Own_File_Suffix = ".tmp";
constexpr std::size_t Own_Random_Letters = 16;
constexpr char Own_Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr auto Lock_Wait = std::chrono::seconds(2);

std::string Random_Letters(std::size_t count)
{
    static constexpr std::string_view letters = Own_Letters;
    std::random_device random;
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text.push_back(letters[random() % letters.size()]);
    return text;
}

} // namespace

std::string Errno_Text(int error)
{
    return std::strerror(error);
}

std::filesystem::path Folder_Of(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

Folder_Lock::Folder_Lock(const std::filesystem::path& folder)
{
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    const auto give_up = std::chrono::steady_clock::now() + Lock_Wait;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        if (std::chrono::steady_clock::now() >= give_up)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Folder_Lock::~Folder_Lock()
{
    if (fd_ >= 0)
        ::close(fd_);   // releases the lock
}

std::filesystem::path Own_Temporary_Name(const std::filesystem::path& folder, const std::string& suffix)
{
    return folder / (std::string(Own_Prefix) + Random_Letters(Own_Random_Letters) + suffix);
}

// Exactly what Own_Temporary_Name makes for a file: the prefix, sixteen of
// its letters, ".tmp". Nothing else is ever taken for a leftover of ours.
bool Is_Own_Temporary_File_Name(const std::string& name)
{
    if (name.size() != Own_Prefix.size() + Own_Random_Letters + Own_File_Suffix.size() || !name.starts_with(Own_Prefix)
        || !name.ends_with(Own_File_Suffix))
        return false;
    const std::string_view letters = std::string_view(name).substr(Own_Prefix.size(), Own_Random_Letters);
    return letters.find_first_not_of(Own_Letters) == std::string_view::npos;
}

void Remove_Stale_Temporaries(const std::filesystem::path& folder, const Folder_Lock& lock)
{
    if (!lock.Held())
        return;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code type_error;
        if (Is_Own_Temporary_File_Name(it->path().filename().string()) && it->is_regular_file(type_error)
            && !it->is_symlink(type_error))
            ::unlink(it->path().c_str());
    }
}

int Create_New_File(const std::filesystem::path& file)
{
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
}

void Take_Over_Owner_And_Mode(int fd, const std::filesystem::path& model)
{
    struct stat info {};
    if (::stat(model.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // The owner first: changing it may clear the set-id bits the mode then restores.
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0) {
        // neither can be kept: the mode below still keeps the file as private as it was
    }
    ::fchmod(fd, info.st_mode & 07777);
}

int Write_And_Flush(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return ::fsync(fd) != 0 ? errno : 0;
}

int Flush_Folder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int result = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    return result == EINVAL || result == EROFS ? 0 : result;
}
