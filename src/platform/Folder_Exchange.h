// Files that must change together (the two images of one configuration) are
// replaced as a pair: both are written into a new folder beside the target
// folder, which then takes the target's place by an exchange of names. At
// every moment the target folder holds the old pair or the new pair, never
// one of each; a crash halfway through an exchange done in two renames is
// finished (or, before the new folder was complete, undone) by the next
// write into the same place, which also removes what a crash left over.
// Entries of the target folder other than the written files are carried
// into the new folder by hard links; a folder among them cannot be, and
// refuses the write.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Atomic_File.h"

struct Named_Bytes {
    std::string name;   // a file name inside the target folder
    std::string bytes;
};

// The steps of one exchange, in order. A test hook is asked before each; a
// non-zero answer (an error number) makes that step fail as the system
// would. Without the exchange of names (a file system that lacks it), the
// old folder is first moved aside and the new one moved in.
enum class Exchange_Step {
    Create_New_Folder,
    Write_File,       // asked once per file
    Carry_Over,       // asked once per entry carried into the new folder
    Flush_New_Folder,
    Exchange_Names,   // answering EINVAL takes the two-rename way
    Move_Old_Aside,
    Move_New_In,
    Remove_Old,
};
using Exchange_Hook = std::function<int(Exchange_Step)>;

// Writes `files` into `folder` as one (the folder is created when missing;
// its parent must exist). A failure names the step and gives the system's
// reason; the folder then holds what it held before.
Write_Result Write_Files_Together(const std::filesystem::path& folder, const std::vector<Named_Bytes>& files,
                                  const Exchange_Hook& hook = {});

// Finishes or undoes an exchange for `folder` that a crash interrupted, and
// removes what one left over. Write_Files_Together does this first; exposed
// for a reader that wants a settled folder.
void Settle_Folder_Exchange(const std::filesystem::path& folder);
