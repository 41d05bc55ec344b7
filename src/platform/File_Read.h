// Reading the files the tool is given. Only a regular file (or a link to one)
// is ever opened for reading: a FIFO or a device named like a configuration
// or language file would block the tool or feed it endless bytes. And only a
// file the system calls absent ("no such file") is missing: a file that is
// there but cannot be reached (a link into a folder the user may not search,
// a link loop, a permission error, a folder in its place) is not readable,
// with the system's reason, so that it is never mistaken for an absent one.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

enum class File_Read_Status { Ok, Missing, Not_Readable };

struct File_Read_Result {
    File_Read_Status status = File_Read_Status::Ok;
    std::string reason;   // the system's reason when not Ok
    bool ok() const { return status == File_Read_Status::Ok; }
    bool missing() const { return status == File_Read_Status::Missing; }
    explicit operator bool() const { return ok(); }
};

// Whether `path` names something at all: Missing only when the system says
// there is no such file; Not_Readable when it cannot even be examined.
// Nothing is opened.
File_Read_Result Examine_Path(const std::filesystem::path& path);

// The most bytes a file read whole may have unless its reader knows a
// tighter bound. The files the tool reads (configuration and language
// files, tables as CSV, images) take a few megabytes at the very most; the
// size is checked before anything is allocated, so that a huge (or sparse)
// file is refused at once instead of filling the memory first.
inline constexpr std::size_t Input_File_Size_Limit = std::size_t{64} << 20;

// Reads a whole regular file into `bytes`; a file of more than `size_limit`
// bytes is not readable, with a reason saying its size and the limit.
File_Read_Result Read_Regular_File(const std::filesystem::path& file, std::string& bytes,
                                   std::size_t size_limit = Input_File_Size_Limit);

// Reads a whole regular file into a buffer taken from `allocate` (at least
// one byte, so that an empty file has a buffer too); on success the caller
// owns `data` with its `size` bytes, on failure nothing is left allocated.
struct Raw_Allocator {
    void* (*allocate)(std::size_t);
    void (*release)(void*);
};
File_Read_Result Read_Regular_File_Into(const std::filesystem::path& file, const Raw_Allocator& allocator,
                                        char*& data, std::size_t& size,
                                        std::size_t size_limit = Input_File_Size_Limit);
