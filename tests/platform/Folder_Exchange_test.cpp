// Files replaced as a pair: a failure at any step leaves the old pair, a
// crash at any step leaves a state the next write settles into one whole
// pair, old or new, and nothing of the tool's is left beside the folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Folder_Exchange.h"
#include "platform/Write_Support.h"
#include "support/Temp_Folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<Named_Bytes> New_Pair = {{"bank1.bin", "new one"}, {"bank2.bin", "new two"}};

struct Pair_Fixture {
    Temp_Folder folder;
    fs::path bin = folder / "bin";
    Pair_Fixture()
    {
        folder.Write("bin/bank1.bin", "old one");
        folder.Write("bin/bank2.bin", "old two");
        folder.Write("bin/notes.txt", "the user's");
    }
    // "old", "new", or "mixed" / "missing".
    std::string Pair() const
    {
        if (!fs::exists(bin))
            return "missing";
        const std::string one = Temp_Folder::Read(bin / "bank1.bin"), two = Temp_Folder::Read(bin / "bank2.bin");
        if (one == "old one" && two == "old two")
            return "old";
        if (one == "new one" && two == "new two")
            return "new";
        return "mixed: " + one + " / " + two;
    }
    // Entries beside "bin" (the tool's leftovers).
    int Leftovers() const { return static_cast<int>(std::distance(fs::directory_iterator(folder.Path()), {})) - 1; }
    bool Notes_Kept() const { return Temp_Folder::Read(bin / "notes.txt") == "the user's"; }
};

struct Step_Case {
    Exchange_Step step;
    int asking;            // which asking of the step fails (from 1)
    bool two_renames;      // the exchange of names is not available
    const char* name;
};

const Step_Case Step_Cases[] = {
    {Exchange_Step::Create_New_Folder, 1, false, "create the new folder"},
    {Exchange_Step::Write_File, 1, false, "write the first file"},
    {Exchange_Step::Write_File, 2, false, "write the second file"},
    {Exchange_Step::Carry_Over, 1, false, "carry the user's file over"},
    {Exchange_Step::Flush_New_Folder, 1, false, "flush the new folder"},
    {Exchange_Step::Exchange_Names, 1, false, "exchange the names"},
    {Exchange_Step::Move_Old_Aside, 1, true, "move the old folder aside"},
    {Exchange_Step::Move_New_In, 1, true, "move the new folder in"},
};

// A hook that answers `error` at the chosen asking of the chosen step, and
// EINVAL to the exchange of names when it must take two renames.
Exchange_Hook Failing_At(const Step_Case& c, int error)
{
    auto asked = std::make_shared<int>(0);
    return [c, error, asked](Exchange_Step step) {
        if (step == c.step && ++*asked == c.asking)
            return error;
        return step == Exchange_Step::Exchange_Names && c.two_renames ? EINVAL : 0;
    };
}

TEST(Folder_Exchange, A_Failure_At_Any_Step_Leaves_The_Old_Pair)
{
    for (const Step_Case& c : Step_Cases) {
        Pair_Fixture pair;
        Write_Result written = Write_Files_Together(pair.bin, New_Pair, Failing_At(c, EIO));
        EXPECT_FALSE(written.ok) << c.name;
        EXPECT_NE(written.reason.find(Errno_Text(EIO)), std::string::npos) << c.name << ": " << written.reason;
        EXPECT_EQ(pair.Pair(), "old") << c.name;
        EXPECT_TRUE(pair.Notes_Kept()) << c.name;
        EXPECT_EQ(pair.Leftovers(), 0) << c.name;
    }
    for (bool two_renames : {false, true}) {   // the old folder cannot be removed: the new pair stands
        Pair_Fixture pair;
        Step_Case c{Exchange_Step::Remove_Old, 1, two_renames, "remove the old folder"};
        ASSERT_TRUE(Write_Files_Together(pair.bin, New_Pair, Failing_At(c, EIO)).ok);
        EXPECT_EQ(pair.Pair(), "new");
        EXPECT_EQ(pair.Leftovers(), 1);
        Settle_Folder_Exchange(pair.bin);
        EXPECT_EQ(pair.Leftovers(), 0);
        EXPECT_TRUE(pair.Notes_Kept());
    }
}

// The writer is killed in a child process just before each step; whatever
// it left, the folder holds one whole pair once settled.
TEST(Folder_Exchange, A_Crash_At_Any_Step_Is_Finished_Or_Undone_Next_Time)
{
    std::vector<Step_Case> cases(std::begin(Step_Cases), std::end(Step_Cases));
    cases.push_back({Exchange_Step::Remove_Old, 1, false, "remove the old folder"});
    cases.push_back({Exchange_Step::Remove_Old, 1, true, "remove the old folder (two renames)"});
    for (const Step_Case& c : cases) {
        Pair_Fixture pair;
        pid_t child = ::fork();
        if (child == 0) {
            Write_Files_Together(pair.bin, New_Pair, [&c, asked = 0](Exchange_Step step) mutable {
                if (step == c.step && ++asked == c.asking)
                    ::_exit(0);
                return step == Exchange_Step::Exchange_Names && c.two_renames ? EINVAL : 0;
            });
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
        const std::string left = pair.Pair();
        EXPECT_TRUE(left == "old" || left == "new" || left == "missing") << c.name << ": " << left;
        Settle_Folder_Exchange(pair.bin);
        const bool after_move_aside = c.two_renames && c.step != Exchange_Step::Move_Old_Aside;
        const bool done = c.step == Exchange_Step::Remove_Old || after_move_aside;
        EXPECT_EQ(pair.Pair(), done ? "new" : "old") << c.name;
        EXPECT_TRUE(pair.Notes_Kept()) << c.name;
        EXPECT_EQ(pair.Leftovers(), 0) << c.name;
    }
}

TEST(Folder_Exchange, Keeps_The_Folder_And_File_Modes_And_Refuses_What_It_Cannot_Carry)
{
    Pair_Fixture pair;
    ::chmod(pair.bin.c_str(), 0700);
    ::chmod((pair.bin / "bank2.bin").c_str(), 0600);
    ASSERT_TRUE(Write_Files_Together(pair.bin, New_Pair).ok);
    struct stat info {};
    ::stat(pair.bin.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ::stat((pair.bin / "bank2.bin").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(pair.Notes_Kept());

    // A fresh folder and its files get what the umask gives.
    const mode_t before = ::umask(027);
    ASSERT_TRUE(Write_Files_Together(pair.folder / "fresh", New_Pair).ok);
    ::umask(before);
    ::stat((pair.folder / "fresh").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    ::stat((pair.folder / "fresh/bank1.bin").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A folder inside cannot be carried over by a link: nothing changes.
    Pair_Fixture nested;
    nested.folder.Write("bin/sub/kept", "x");
    EXPECT_FALSE(Write_Files_Together(nested.bin, New_Pair).ok);
    EXPECT_EQ(nested.Pair(), "old");
    EXPECT_EQ(Temp_Folder::Read(nested.bin / "sub/kept"), "x");
    EXPECT_EQ(nested.Leftovers(), 0);
}

// Every file of another program is carried into the new folder, also one
// whose name looks like a temporary; only a leftover of the tool's own stays behind.
TEST(Folder_Exchange, Carries_Other_Programs_Temporaries_And_Drops_Only_Its_Own)
{
    Pair_Fixture pair;
    const char* others[] = {"bank1.bin.tmp-Ab12Cd", "report.tmp-a1B2c3", "data.csv.tmp-XyZ789"};
    for (const char* name : others)
        pair.folder.Write(std::string("bin/") + name, "someone else's");
    pair.folder.Write("bin/.cs48210-0123456789abcdef.tmp", "left over");
    ASSERT_TRUE(Write_Files_Together(pair.bin, New_Pair).ok);
    EXPECT_EQ(pair.Pair(), "new");
    for (const char* name : others)
        EXPECT_EQ(Temp_Folder::Read(pair.bin / name), "someone else's") << name;
    EXPECT_FALSE(fs::exists(pair.bin / ".cs48210-0123456789abcdef.tmp"));
}

} // namespace
