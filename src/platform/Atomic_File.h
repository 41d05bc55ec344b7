// Writing a file so that a crash, a full disk or a refused write never leaves
// a half-written target: the bytes go to a temporary file in the same folder,
// are flushed to disk, the temporary file is renamed over the target and the
// folder is flushed. A replaced file keeps its mode (and owner and group
// where the system allows): ParGen.xml holds a private key. A new file gets
// the mode the user's umask gives. Temporaries that a killed writer left in
// the folder are removed by the next write into it.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/File_Read.h"
#include "platform/Outcome.h"

struct Write_Result {
    bool ok = true;
    std::string reason;   // the system's reason when !ok
    explicit operator bool() const { return ok; }
};

Write_Result Write_File_Atomic(const std::filesystem::path& target, std::string_view bytes);

// Several files that must change together: each is written to its temporary
// file first; only when every one is complete are they renamed in order. A
// crash between the renames leaves some replaced: files that must never be
// seen apart go through Write_Files_Together (Folder_Exchange.h).
struct File_Bytes {
    std::filesystem::path target;
    std::string bytes;
};
Write_Result Write_Files_Atomic(const std::vector<File_Bytes>& files);

// Reads a whole regular file of at most `size_limit` bytes (checked before
// reading): its bytes, or the system's reason, or the size, when it cannot
// be read (Read_Regular_File in File_Read.h tells missing from unreadable).
Outcome<std::string> Read_Whole_File(const std::filesystem::path& file,
                                     std::size_t size_limit = Input_File_Size_Limit);

// Keeps an unreadable file beside itself as NAME.bak (replacing an older
// .bak), with the mode of the file it copies.
Write_Result Keep_Backup_Copy(const std::filesystem::path& file);

// The same without ever replacing a backup that is there: NAME.bak when that
// name is free, else NAME.2.bak, NAME.3.bak and on. `kept` names the copy.
Write_Result Keep_New_Backup_Copy(const std::filesystem::path& file, std::filesystem::path& kept);
