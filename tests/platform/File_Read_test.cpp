// Reading given files: only "no such file" is missing, every other way a
// name can fail to yield a file is "not readable", and nothing but a regular
// file is ever opened (a FIFO would block the reader for ever).
#include <gtest/gtest.h>

#include "platform/Atomic_File.h"
#include "platform/File_Read.h"
#include "platform/Xml_Doc.h"
#include "support/Temp_Folder.h"
#include "support/Unreachable_Files.h"

namespace {

// The outcome as a small number, so that it can cross a process boundary.
int Read_Outcome(const std::filesystem::path& file)
{
    std::string bytes;
    File_Read_Result read = Read_Regular_File(file, bytes);
    pugi::xml_document doc;
    Xml_Load_Result loaded = Load_Xml_File(doc, file);
    const bool xml_agrees = (loaded.status == Xml_Load_Status::Not_Readable) == (read.status == File_Read_Status::Not_Readable)
                            && (loaded.status == Xml_Load_Status::Missing) == read.missing()
                            && loaded.reason == read.reason;
    if (!xml_agrees)
        return 9;
    return static_cast<int>(read.status) + (read.reason.empty() ? 5 : 0);
}

constexpr int Missing = static_cast<int>(File_Read_Status::Missing);
constexpr int Not_Readable = static_cast<int>(File_Read_Status::Not_Readable);

TEST(File_Read, OnlyNoSuchFileIsMissing)
{
    Temp_Folder folder;
    EXPECT_EQ(Read_Outcome(folder / "none.xml"), Missing);
    std::filesystem::create_symlink(folder / "gone", folder / "dangling.xml");   // points at no such file
    EXPECT_EQ(Read_Outcome(folder / "dangling.xml"), Missing);
    EXPECT_TRUE(Examine_Path(folder / "none.xml").missing());

    for (const Unreachable_Case& c : Unreachable_Cases()) {
        const std::filesystem::path file = folder / (std::string(c.name) + ".xml");
        Make_Unreachable(file, c.kind);
        auto outcome = [&] { return Read_Outcome(file); };
        EXPECT_EQ(Needs_Unprivileged(c.kind) ? Run_Unprivileged(outcome) : outcome(), Not_Readable) << c.name;
        auto examined = [&] { return static_cast<int>(Examine_Path(file).status); };
        const int expected_examined = c.kind == Unreachable_Kind::Folder || c.kind == Unreachable_Kind::Fifo
                                          ? static_cast<int>(File_Read_Status::Ok)
                                          : Not_Readable;
        EXPECT_EQ(Needs_Unprivileged(c.kind) ? Run_Unprivileged(examined) : examined(), expected_examined) << c.name;
    }
}

TEST(File_Read, ReadsRegularFilesAndLinksToThem)
{
    Temp_Folder folder;
    auto file = folder.Write("f.xml", "<a/>");
    std::filesystem::create_symlink(file, folder / "link.xml");
    std::string bytes;
    ASSERT_TRUE(Read_Regular_File(folder / "link.xml", bytes).ok());
    EXPECT_EQ(bytes, "<a/>");
    ASSERT_TRUE(Read_Regular_File(folder.Write("empty", ""), bytes).ok());
    EXPECT_EQ(bytes, "");
}

TEST(File_Read, AFileLargerThanItsLimitIsRefusedByItsSizeBeforeItIsRead)
{
    Temp_Folder folder;
    std::string bytes;
    ASSERT_TRUE(Read_Regular_File(folder.Write("four", "abcd"), bytes, 4).ok());
    EXPECT_EQ(bytes, "abcd");
    File_Read_Result read = Read_Regular_File(folder.Write("five", "abcde"), bytes, 4);
    EXPECT_EQ(read.status, File_Read_Status::Not_Readable);
    EXPECT_EQ(read.reason, "the file is 5 bytes long, more than the 4 bytes such a file can hold");

    // Sparse: it takes no room on the disk, and reading it would take 8 GiB of memory.
    const std::filesystem::path huge = folder / "huge.xml";
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, std::uintmax_t{8} << 30);
    const std::string expected = "the file is 8589934592 bytes long, more than the "
                                 + std::to_string(Input_File_Size_Limit) + " bytes such a file can hold";
    read = Read_Regular_File(huge, bytes);
    EXPECT_EQ(read.status, File_Read_Status::Not_Readable);
    EXPECT_EQ(read.reason, expected);
    Outcome<std::string> whole = Read_Whole_File(huge);
    EXPECT_FALSE(whole);
    EXPECT_EQ(whole.error().message, expected);
    pugi::xml_document doc;
    Xml_Load_Result loaded = Load_Xml_File(doc, huge);
    EXPECT_EQ(loaded.status, Xml_Load_Status::Not_Readable);
    EXPECT_EQ(loaded.reason, expected);
}

} // namespace
