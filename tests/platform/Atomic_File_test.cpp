// Atomic writing: the target is replaced whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Atomic_File.h"
#include "platform/Write_Support.h"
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
    EXPECT_FALSE(Write_File_Atomic(folder / "dir", "x").ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
    EXPECT_EQ(Temp_Folder::Read(target), "old");
}

TEST(Atomic_File, KeepsABackupCopy)
{
    Temp_Folder folder;
    auto target = folder.Write("P.xml", "<broken");
    ASSERT_TRUE(Keep_Backup_Copy(target).ok);
    EXPECT_EQ(Temp_Folder::Read(folder / "P.xml.bak"), "<broken");
}

// A new backup never replaces one that is there (a file or anything else of
// that name): it takes the next free name and says which; nothing else is left.
TEST(Atomic_File, ANewBackupCopyTakesTheNextFreeName)
{
    Temp_Folder folder;
    auto target = folder.Write("P.xml", "<first");
    std::filesystem::path kept;
    ASSERT_TRUE(Keep_New_Backup_Copy(target, kept).ok);
    EXPECT_EQ(kept, folder / "P.xml.bak");
    folder.Write("P.xml", "<second");
    std::filesystem::create_directory(folder / "P.xml.2.bak");
    ASSERT_TRUE(Keep_New_Backup_Copy(target, kept).ok);
    EXPECT_EQ(kept, folder / "P.xml.3.bak");
    EXPECT_EQ(Temp_Folder::Read(folder / "P.xml.bak"), "<first");
    EXPECT_EQ(Temp_Folder::Read(folder / "P.xml.3.bak"), "<second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 4);
}

namespace {

mode_t Mode_Of(const std::filesystem::path& file)
{
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

// Sets the umask for one scope.
struct Umask_Scope {
    mode_t before;
    explicit Umask_Scope(mode_t mask) : before(::umask(mask)) {}
    ~Umask_Scope() { ::umask(before); }
};

} // namespace

// A new file gets what a plain create gives under the umask; a replaced file
// keeps its mode, so that a private key stays private; a backup copy is as
// private as the file it copies.
TEST(Atomic_File, NewFilesFollowTheUmaskReplacedFilesKeepTheirMode)
{
    struct Case {
        mode_t umask;
        int old_mode;   // -1: no file before
        mode_t expected;
    };
    const Case cases[] = {
        {022, -1, 0644}, {077, -1, 0600}, {002, -1, 0664},
        {022, 0600, 0600}, {022, 0640, 0640}, {077, 0644, 0644}, {022, 0400, 0400},
    };
    Temp_Folder folder;
    for (const Case& c : cases) {
        Umask_Scope scope(c.umask);
        const auto target = folder / "ParGen.xml";
        std::filesystem::remove(target);
        if (c.old_mode >= 0) {
            folder.Write("ParGen.xml", "old");
            ::chmod(target.c_str(), static_cast<mode_t>(c.old_mode));
        }
        ASSERT_TRUE(Write_File_Atomic(target, "new").ok);
        EXPECT_EQ(Mode_Of(target), c.expected) << std::oct << c.umask << " " << c.old_mode;
        EXPECT_EQ(Temp_Folder::Read(target), "new");
    }
    Umask_Scope open_mask(0);
    auto secret = folder.Write("Secret.xml", "<broken");
    ::chmod(secret.c_str(), 0600);
    ASSERT_TRUE(Keep_Backup_Copy(secret).ok);
    EXPECT_EQ(Mode_Of(folder / "Secret.xml.bak"), 0600u);
}

TEST(Atomic_File, ReplacedFilesKeepTheirOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    Temp_Folder folder;
    auto target = folder.Write("f.xml", "old");
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(Write_File_Atomic(target, "new").ok);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

// A killed writer leaves its temporary file; the next write into the folder
// removes the tool's own (never another's file, however like a temporary its
// name looks, never one that a writer holding the folder is still filling). Temporary names are short whatever
// the target's, so that a legal long name can be written.
TEST(Atomic_File, StaleTemporariesGoAndLongNamesCanBeWritten)
{
    Temp_Folder folder;
    const char* stale[] = {".cs48210-0123456789abcdef.tmp", ".cs48210-zzzzzzzzzzzzzzzz.tmp"};
    // Names other programs use for their temporaries, and near misses of ours.
    const char* kept[] = {"notes.tmp", "x.tmp-toolong1", "x.tmp-a_b_c1", "bank1.bin", "bank1.bin.tmp-Ab12Cd",
                          "ParGen.xml.tmp-xYz789", "report.tmp-a1B2c3", "data.csv.tmp-XyZ789", ".cs48210-abc.new",
                          ".cs48210-abc.tmp", ".cs48210-0123456789ABCDEF.tmp", ".cs48210-0123456789abcdef0.tmp",
                          ".cs48210-0123456789abcde-.tmp", "x.cs48210-0123456789abcdef.tmp"};
    for (const char* name : stale)
        folder.Write(name, "left over");
    for (const char* name : kept)
        folder.Write(name, "mine");
    ASSERT_TRUE(Write_File_Atomic(folder / "ParGen.xml", "new").ok);
    for (const char* name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const char* name : kept)
        EXPECT_EQ(Temp_Folder::Read(folder / name), "mine") << name;

    const std::string longest(255, 'n');
    ASSERT_TRUE(Write_File_Atomic(folder / longest, "long").ok);
    EXPECT_EQ(Temp_Folder::Read(folder / longest), "long");

    // While another writer holds the folder, its temporaries are left alone.
    folder.Write(stale[0], "being written");
    {
        Folder_Lock other(folder.Path());
        ASSERT_TRUE(other.Held());
        ASSERT_TRUE(Write_File_Atomic(folder / "ParGen.xml", "newer").ok);
        EXPECT_TRUE(std::filesystem::exists(folder / stale[0]));
    }
}
