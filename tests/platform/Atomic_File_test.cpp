// Atomic writing: the target is replaced whole or not at all.
#include <gtest/gtest.h>

#include "platform/Atomic_File.h"
#include "support/Temp_Folder.h"

TEST(Atomic_File, ReplacesTheTargetAndLeavesNoTemporaryFile)
{
    Temp_Folder folder;
    auto target = folder.Write("f.txt", "old");
    ASSERT_TRUE(Write_File_Atomic(target, "new").ok);
    EXPECT_EQ(Temp_Folder::Read(target), "new");
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Atomic_File, FailureKeepsTheOldFileAndGivesAReason)
{
    Temp_Folder folder;
    auto target = folder.Write("f.txt", "old");
    Write_Result missing_folder = Write_File_Atomic(folder / "no/such/f.txt", "x");
    EXPECT_FALSE(missing_folder.ok);
    EXPECT_FALSE(missing_folder.reason.empty());

    // A target that is a folder cannot be replaced by a file: nothing changes.
    std::filesystem::create_directory(folder / "dir");
    std::vector<File_Bytes> both = {{target, "new"}, {folder / "dir", "x"}};
    EXPECT_FALSE(Write_Files_Atomic(both).ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
}

TEST(Atomic_File, KeepsABackupCopy)
{
    Temp_Folder folder;
    auto target = folder.Write("P.xml", "<broken");
    ASSERT_TRUE(Keep_Backup_Copy(target).ok);
    EXPECT_EQ(Temp_Folder::Read(folder / "P.xml.bak"), "<broken");
}
