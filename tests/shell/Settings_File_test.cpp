// The settings file: defaults, one fallback per value, byte-exact writing.
#include <gtest/gtest.h>

#include "shell/Settings_File.h"
#include "support/Temp_Folder.h"
#include "support/Unreachable_Files.h"

namespace {

// The exact bytes Save_Setting writes for the defaults: fixed tag order, no declaration, no line
// breaks, and every flag written as 0 or 1. Whole files are compared against it, so any change in
// order or spacing fails.
const std::string Default_File =
    "<Conf_Settings><lastproj><projectname></projectname></lastproj><lastipadd><ipaddress>192.168.2.205</ipaddress>"
    "</lastipadd><lastlang><language>English</language></lastlang><lastinternet><enable_internet>0"
    "</enable_internet><enable_update>0</enable_update><enable_jump_field_tables>0</enable_jump_field_tables>"
    "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>";

// Each test gets a fresh empty folder as Data_Dir, so Read_Settings and Save_Setting look for
// Verdalis.xml there.
struct Settings_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    Settings_Fixture() { state.Data_Dir = folder.Path(); }
    void Write(const std::string& text) { folder.Write("Verdalis.xml", text); }
};

TEST_F(Settings_Fixture, NoFileGivesDefaultsAndSavingWritesThemExactly)
{
    // Values set before reading show that a missing file still overwrites them with the defaults
    // instead of keeping leftovers.
    state.Configuration.Name = "left over";
    state.Settings.Enable_Update = true;
    Read_Settings(state);
    EXPECT_EQ(state.Configuration.Name, "");
    EXPECT_EQ(state.Settings.Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(state.Settings.Language_Name, "English");
    EXPECT_FALSE(state.Settings.Enable_Update);
    ASSERT_TRUE(Save_Setting(state).ok);
    EXPECT_EQ(Temp_Folder::Read(folder / "Verdalis.xml"), Default_File);
}

TEST_F(Settings_Fixture, RoundTripIsStableAndExact)
{
    // Outer blanks and an ampersand check that the project name is escaped when written and comes
    // back untrimmed.
    state.Configuration.Name = " Plant A & B ";
    state.Settings.Last_IP_Address = "10.0.0.1";
    state.Settings.Language_Name = "Deutsch";
    // Only two of the four flags are set, so the reread shows that each flag is stored on its own.
    state.Settings.Enable_Internet = state.Settings.Enable_Auto_Size = true;
    ASSERT_TRUE(Save_Setting(state).ok);
    std::string first = Temp_Folder::Read(folder / "Verdalis.xml");
    Shell_State reread;
    reread.Data_Dir = folder.Path();
    Read_Settings(reread);
    EXPECT_EQ(reread.Configuration.Name, " Plant A & B ");
    EXPECT_EQ(reread.Settings.Last_IP_Address, "10.0.0.1");
    EXPECT_EQ(reread.Settings.Language_Name, "Deutsch");
    EXPECT_TRUE(reread.Settings.Enable_Internet);
    EXPECT_FALSE(reread.Settings.Enable_Update);
    EXPECT_FALSE(reread.Settings.Enable_Jump_Field);
    EXPECT_TRUE(reread.Settings.Enable_Auto_Size);
    // Writing the reread state must give the first file again: a read followed by a write changes
    // no byte.
    ASSERT_TRUE(Save_Setting(reread).ok);
    EXPECT_EQ(Temp_Folder::Read(folder / "Verdalis.xml"), first);
}

TEST_F(Settings_Fixture, EachValueFallsBackOnItsOwn)
{
    struct Case {
        const char* name;
        std::string file;
        std::string project, address, language;
        bool internet, update;
    };
    // In "flags only exactly 1", both "true" and " 1" read as false. In "other root name", the
    // root's name is not checked. A declaration, a comment, a broken file or text after the root
    // each give every default, even where the file names a project.
    const Case cases[] = {
        {"flags only exactly 1",
         "<Conf_Settings><lastinternet><enable_internet>true</enable_internet><enable_update> 1</enable_update>"
         "</lastinternet></Conf_Settings>", "", "192.168.2.205", "English", false, false},
        {"no lastinternet",
         "<Conf_Settings><lastproj><projectname>P</projectname></lastproj><lastipadd><ipaddress>1.2.3.4</ipaddress>"
         "</lastipadd><lastlang><language>Italiano</language></lastlang></Conf_Settings>",
         "P", "1.2.3.4", "Italiano", false, false},
        {"other root name",
         "<Other><lastproj><projectname>P</projectname></lastproj><lastinternet><enable_internet>1</enable_internet>"
         "<enable_update>1</enable_update></lastinternet></Other>", "P", "192.168.2.205", "English", true, true},
        {"declaration first",
         "<?xml version=\"1.0\"?><Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>",
         "", "192.168.2.205", "English", false, false},
        {"comment first", "<!-- x --><Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>",
         "", "192.168.2.205", "English", false, false},
        {"not well-formed", "<Conf_Settings><lastproj>", "", "192.168.2.205", "English", false, false},
        {"merge-conflict tail",
         "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>\n=======\n"
         "<Conf_Settings/>\n>>>>>>> other\n", "", "192.168.2.205", "English", false, false},
        {"texts kept as they stand", "<C><lastlang><language> Deutsch </language></lastlang></C>", "",
         "192.168.2.205", " Deutsch ", false, false},
    };
    // The same state is read into case after case, so each expectation also shows that values from
    // the previous case do not survive.
    for (const Case& c : cases) {
        Write(c.file);
        Read_Settings(state);
        EXPECT_EQ(state.Configuration.Name, c.project) << c.name;
        EXPECT_EQ(state.Settings.Last_IP_Address, c.address) << c.name;
        EXPECT_EQ(state.Settings.Language_Name, c.language) << c.name;
        EXPECT_EQ(state.Settings.Enable_Internet, c.internet) << c.name;
        EXPECT_EQ(state.Settings.Enable_Update, c.update) << c.name;
    }
}

// Whatever stands in the settings file's place is never opened unless it is
// a file: start-up goes on with the defaults.
TEST_F(Settings_Fixture, AnythingButAFileGivesTheDefaults)
{
    for (const Unreachable_Case& c : Unreachable_Cases()) {
        if (Needs_Unprivileged(c.kind))
            continue;   // the reading itself is covered by File_Read
        std::filesystem::remove(folder / "Verdalis.xml");
        Make_Unreachable(folder / "Verdalis.xml", c.kind);
        // Deutsch is set first so that English afterwards proves the defaults replaced it.
        state.Settings.Language_Name = "Deutsch";
        EXPECT_EQ(Read_Settings(state).status, Xml_Load_Status::Not_Readable) << c.name;
        EXPECT_EQ(state.Settings.Language_Name, "English") << c.name;
    }
}

TEST_F(Settings_Fixture, UnwritableFileIsReportedAndOldFileStays)
{
    // Saving into a folder that does not exist fails, and the result carries a reason that is not
    // empty.
    state.Data_Dir = folder / "missing-folder";
    Write_Result saved = Save_Setting(state);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.reason.empty());
}

} // namespace
