// Build_Bank_Images as a whole (framing, lengths, refusals) and
// Write_Bank_Files (both files or none, exact lengths, reported failures).
#include <gtest/gtest.h>

#include "Config_Fixture.h"
#include "support/Unreachable_Files.h"

namespace {

// Bank 2 here is 33792 bytes plus the 55-byte empty IEC 61850 section; 0x88400 at offset 1512 is
// the address the IEC 61850 section test uses for that section.
TEST(Bank_Images, Framing_Of_Both_Banks)
{
    Config_Fixture config;
    config.ParGen(Default_ParGen());
    Bank_Images images = config.Build();
    ASSERT_EQ(images.Bank1.size(), 2048u);
    EXPECT_EQ(U32_At(images.Bank1, 196), 0x80400u);
    EXPECT_EQ(U32_At(images.Bank1, 1512), 0x88400u);
    EXPECT_EQ(images.Bank2.size(), 33847u);   // the shortest bank 2
    std::uint32_t sum = 0;
    // The last four bytes of bank 1 hold the sum of the 2044 bytes before them, wrapping in 32
    // bits.
    for (std::size_t i = 0; i < 2044; ++i)
        sum += images.Bank1[i];
    EXPECT_EQ(U32_At(images.Bank1, 2044), sum);
}

TEST(Bank_Images, A_File_That_Is_Not_XML_Ends_The_Compilation_Naming_It)
{
    const char* names[] = {"ParGen.xml", "IEC61850_Variables.xml", "ModbusTCPM_SetAccess.xml", "TLS_Known_Cert.xml"};
    for (const char* broken : names) {
        Config_Fixture config;
        config.ParGen(Default_ParGen());
        // All four files are written valid, so the broken one alone can end the build.
        config.Variables({});
        config.Certificates({});
        config.Rules({}, {});
        // The IP1 element is never closed, so the text is not XML whichever file it is written to.
        config.folder.Write(broken, "<Par_Gen><IEC61850_Server_IP1>192</Par_Gen>");
        std::string message = config.Build_Error();
        EXPECT_NE(message.find(broken), std::string::npos) << message;
    }
    Config_Fixture empty;
    // An empty file is refused rather than taken as absent.
    empty.folder.Write("ParGen.xml", "");
    EXPECT_NE(empty.Build_Error().find("ParGen.xml"), std::string::npos);

    Config_Fixture folder_in_the_way;
    // A folder under the file's name exists but cannot be read as a file.
    std::filesystem::create_directory(folder_in_the_way.folder / "TLS_Known_Cert.xml");
    std::string message = folder_in_the_way.Build_Error();
    EXPECT_NE(message.find("TLS_Known_Cert.xml: cannot be read"), std::string::npos) << message;
}

// A file that is there but cannot be read, or that the parser alone would
// take although it is not XML, is never compiled as if it were absent or
// whole: the compilation ends naming the file and the reason.
TEST(Bank_Images, Unreachable_Or_Malformed_Files_End_The_Compilation_Naming_Them)
{
    const char* names[] = {"ParGen.xml", "IEC61850_Variables.xml", "ModbusTCPM_SetAccess.xml", "TLS_Known_Cert.xml"};
    // Two roots, merge-conflict lines, a broken character reference and a repeated attribute.
    const char* malformed[] = {
        "<Par_Gen/><Par_Gen/>",
        "<Par_Gen/>\n=======\n<Par_Gen/>\n>>>>>>> branch\n",
        "<Par_Gen><NTP_Server_URL>&#&#48;</NTP_Server_URL></Par_Gen>",
        "<T><row Enable=\"Y\" Enable=\"N\"/></T>",
    };
    for (const char* name : names) {
        for (const Unreachable_Case& c : Unreachable_Cases()) {
            Config_Fixture config;
            Make_Unreachable(config.folder / name, c.kind, "<Par_Gen/>");
            // Gives 0 only when the build failed, left Bank1 empty and named the file; the value
            // is compared to 0 whether it runs here or through Run_Unprivileged for the kinds that
            // need it.
            auto refused = [&] {
                Bank_Images images;
                Bank_Result result = Build_Bank_Images(config.files, images);
                const bool named = result.message.find(std::string(name) + ": cannot be read (") != std::string::npos;
                return !result.ok && images.Bank1.empty() && named ? 0 : 1;
            };
            EXPECT_EQ(Needs_Unprivileged(c.kind) ? Run_Unprivileged(refused) : refused(), 0) << name << ", " << c.name;
        }
        for (const char* text : malformed) {
            Config_Fixture config;
            config.folder.Write(name, text);
            std::string message = config.Build_Error();
            EXPECT_NE(message.find(std::string(name) + ": cannot be read as XML"), std::string::npos) << message;
        }
    }
}

// A text and a variable give bank 2 content beyond the empty section.
TEST(Bank_Images, Write_Bank_Files_Writes_Both_Images_Exactly)
{
    Config_Fixture config;
    config.ParGen(With(Default_ParGen(), {{"NTP_Server_URL", "ntp"}}));
    config.Variables({Attributes({{"Enable", "Y"}, {"Name", "Level"}})});
    Bank_Images images = config.Build();
    const auto bin = Bank_Folder(config.folder.Path());
    // The older, longer bank2.bin must be replaced whole; writing over it in place would leave its
    // tail behind.
    config.folder.Write("bin/bank2.bin", std::string(100000, 'x'));   // an older, longer image
    Bank_Result written = Write_Bank_Files(images, bin);
    ASSERT_TRUE(written.ok) << written.message;
    std::string bank1 = Temp_Folder::Read(bin / "bank1.bin");
    std::string bank2 = Temp_Folder::Read(bin / "bank2.bin");
    EXPECT_EQ(Bytes(bank1.begin(), bank1.end()), images.Bank1);
    EXPECT_EQ(Bytes(bank2.begin(), bank2.end()), images.Bank2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bin), {}), 2);   // no temporary file left
}

TEST(Bank_Images, Write_Bank_Files_Creates_The_Bin_Folder)
{
    Config_Fixture config;
    Bank_Images images = config.Build();
    const auto bin = Bank_Folder(config.folder.Path());
    ASSERT_FALSE(std::filesystem::exists(bin));
    ASSERT_TRUE(Write_Bank_Files(images, bin).ok);
    EXPECT_EQ(std::filesystem::file_size(bin / "bank1.bin"), 2048u);
}

TEST(Bank_Images, Write_Failures_Are_Reported_And_Nothing_Is_Written)
{
    Config_Fixture config;
    Bank_Images images = config.Build();

    // Unbuilt images are refused before anything is created, not even the folder.
    Bank_Result unbuilt = Write_Bank_Files(Bank_Images{}, config.folder / "bin");
    EXPECT_FALSE(unbuilt.ok);
    EXPECT_FALSE(std::filesystem::exists(config.folder / "bin"));

    config.folder.Write("bin", "a file where the folder belongs");
    Bank_Result blocked = Write_Bank_Files(images, config.folder / "bin");
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.message.find("bin"), std::string::npos) << blocked.message;

    // A folder named bank1.bin blocks the first file; bank2.bin must then not appear either, so it
    // is both files or none.
    config.folder.Write("out/bank1.bin/keep", "x");   // a folder in the way of bank1.bin
    Bank_Result refused = Write_Bank_Files(images, config.folder / "out");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("bank1.bin"), std::string::npos) << refused.message;
    EXPECT_FALSE(std::filesystem::exists(config.folder / "out" / "bank2.bin"));
}

TEST(Bank_Images, A_Refused_Compilation_Leaves_No_Images)
{
    Config_Fixture config;
    Bank_Images images = config.Build();
    ASSERT_FALSE(images.Bank1.empty());
    // The same images object, filled by a good build, is rebuilt from a broken file: the refusal
    // must empty it so the earlier images cannot be written.
    config.folder.Write("IEC61850_Variables.xml", "<broken");
    Bank_Result result = Build_Bank_Images(config.files, images);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(images.Bank1.empty());
    EXPECT_FALSE(Write_Bank_Files(images, config.folder / "bin").ok);
}

} // namespace
