// The pieces every file the tool writes is built from: the folder lock that
// keeps two writers of one folder apart, the tool's temporary names (short
// and fixed in length, so that they never make a legal name too long) and
// the removal of temporaries a killed writer left behind, new files created
// with the mode the user's umask gives, a replaced file's mode and owner
// taken over, and the folder flushed after a rename so that the new name
// survives a power cut as well.
#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>

// The system's text for an error number.
std::string Errno_Text(int error);

// An exclusive advisory lock on a folder, held while the object lives. Taken
// with a bounded wait; a folder that cannot be locked (a file system without
// locks, a writer that hangs) is written without it, and only what needs the
// lock (removing another writer's leftovers) is then skipped.
class Folder_Lock {
public:
    explicit Folder_Lock(const std::filesystem::path& folder);
    ~Folder_Lock();
    Folder_Lock(const Folder_Lock&) = delete;
    Folder_Lock& operator=(const Folder_Lock&) = delete;
    bool Held() const { return held_; }
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// A fresh name of the tool's own in `folder`: ".cs48210-" then random
// letters and digits, then `suffix` (".tmp" for a file, ".new"/".old" for
// a folder being exchanged, after a key of the folder it stands for).
std::filesystem::path Own_Temporary_Name(const std::filesystem::path& folder, const std::string& suffix);

// True only for a name the tool gives its temporary files (".cs48210-",
// sixteen letters or digits, ".tmp"): a file of any other name, whatever it
// looks like ("report.tmp-a1B2c3"), belongs to someone else and stays.
bool Is_Own_Temporary_File_Name(const std::string& name);

// Removes the tool's temporary files from `folder`. Only under the folder's
// lock: a temporary is then never one that another writer is still filling.
void Remove_Stale_Temporaries(const std::filesystem::path& folder, const Folder_Lock& lock);

// Creates `file` anew (it must not exist) for writing, with the mode a plain
// create gives under the umask; -1 and errno on failure.
int Create_New_File(const std::filesystem::path& file);

// Gives the open file `fd` the owner, group and mode of `model` when that is
// a regular file (a replaced file keeps them; the owner only where the
// system allows). Nothing when `model` does not exist.
void Take_Over_Owner_And_Mode(int fd, const std::filesystem::path& model);

// Writes all bytes and flushes them to the disk; 0 or the error number.
int Write_And_Flush(int fd, std::string_view bytes);

// Flushes a folder's entries (a rename done in it) to the disk; 0 or the
// error number. File systems that cannot flush a folder count as done.
int Flush_Folder(const std::filesystem::path& folder);

// The folder a file lies in ("." for a bare name).
std::filesystem::path Folder_Of(const std::filesystem::path& file);
