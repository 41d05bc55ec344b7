// Creating, listing and activating configurations.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "shell/Configurations.h"
#include "support/Temp_Folder.h"

namespace {

struct Configurations_Fixture : ::testing::Test {
    Temp_Folder folder;
    Shell_State state;
    // Set_Program_Folders points the state at the temporary folder; the first test shows that it
    // creates MASTER, PROJECTS and LANGUAGE there.
    Configurations_Fixture() { Set_Program_Folders(state, folder.Path()); }
};

TEST_F(Configurations_Fixture, StartUpCreatesTheThreeFolders)
{
    for (const char* name : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(folder / name)) << name;
}

TEST_F(Configurations_Fixture, CreatingMakesTheFolderWithBinAndActivatesIt)
{
    // Creating Plant 1 makes PROJECTS/Plant 1 with a bin folder inside, activates it and places
    // its files, such as ParGen.xml, in that folder.
    ASSERT_EQ(Create_Configuration(state, "Plant 1"), New_Project_Outcome::Created);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "PROJECTS/Plant 1/bin"));
    EXPECT_EQ(state.Configuration.Name, "Plant 1");
    EXPECT_EQ(state.Configuration.Dir, folder / "PROJECTS/Plant 1");
    EXPECT_EQ(state.Configuration.Files.ParGen, folder / "PROJECTS/Plant 1/ParGen.xml");
    EXPECT_EQ(state.Configuration.Files.TLS_Known_Cert, folder / "PROJECTS/Plant 1/TLS_Known_Cert.xml");
}

TEST_F(Configurations_Fixture, RefusedNamesCreateNothingAndChangeNothing)
{
    // Old is created first so that each refused name can be checked to leave Old active.
    ASSERT_EQ(Create_Configuration(state, "Old"), New_Project_Outcome::Created);
    // A plain file of that name is no folder that exists: the folder cannot be made.
    std::filesystem::create_directory(folder / "PROJECTS/notes.txt");
    { std::ofstream(folder / "PROJECTS/Plain") << "x"; }
    // Expected message numbers: 107 for the empty name, 106 for Old and the folder notes.txt, 105
    // for the plain file, the dot names, both separators and the 300-character name.
    const std::pair<std::string, int> cases[] = {
        {"", 107}, {"Old", 106}, {"notes.txt", 106}, {"Plain", 105}, {"..", 105}, {".", 105}, {"a/b", 105}, {"../escape", 105},
        {"a\\b", 105}, {std::string(300, 'x'), 105},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(New_Project_Message(Create_Configuration(state, name)), message) << name;
        EXPECT_EQ(state.Configuration.Name, "Old") << name;
    }
    // Neither ../escape nor a/b left anything behind, outside PROJECTS or below it.
    EXPECT_FALSE(std::filesystem::exists(folder / "escape"));
    EXPECT_FALSE(std::filesystem::exists(folder / "PROJECTS/a"));
}

TEST_F(Configurations_Fixture, ListsFoldersOnlyAndFindsNamesIgnoringCase)
{
    for (const char* name : {"Alpha", "beta", ".hidden"})
        std::filesystem::create_directory(folder / "PROJECTS" / name);
    folder.Write("PROJECTS/file.txt", "x");
    // Only visible folders are listed, so .hidden and file.txt are left out; the order is not
    // relied on, hence the sort.
    std::vector<std::string> names = Load_Existing_Configuration(state.Projects_Dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta"}));
    // Search_Open_Conf gives the index of the name that matches regardless of case, or -1; a
    // prefix such as Alph is no match.
    EXPECT_EQ(Search_Open_Conf({"Alpha", "beta"}, "BETA"), 1);
    EXPECT_EQ(Search_Open_Conf({"Alpha", "beta"}, "alpha"), 0);
    EXPECT_EQ(Search_Open_Conf({"Alpha"}, "Alph"), -1);
    EXPECT_EQ(Search_Open_Conf({"\xC3\x84rger"}, "\xC3\xA4rger"), -1);   // only A-Z fold
    // A projects folder that does not exist yields an empty list.
    EXPECT_TRUE(Load_Existing_Configuration(folder / "nowhere").empty());
}

TEST_F(Configurations_Fixture, RememberedConfigurationIsActiveOnlyWhenItsFolderExists)
{
    state.Configuration.Name = "Gone";
    Decide_Active_Configuration(state);
    // A remembered name whose folder is missing keeps its name but gets no folder.
    EXPECT_TRUE(state.Configuration.Dir.empty());
    EXPECT_EQ(state.Configuration.Name, "Gone");
    // The name .. is refused even though PROJECTS/.. exists as a folder.
    state.Configuration.Name = "..";
    Decide_Active_Configuration(state);
    EXPECT_TRUE(state.Configuration.Dir.empty());
    std::filesystem::create_directory(folder / "PROJECTS/Here");
    state.Configuration.Name = "Here";
    Decide_Active_Configuration(state);
    EXPECT_EQ(state.Configuration.Dir, folder / "PROJECTS/Here");
    EXPECT_EQ(Active_Folder_Name(state), "Here");
    // Activating the empty name leaves no configuration active.
    Activate_Configuration(state, "");
    EXPECT_FALSE(Configuration_Active(state.Configuration));
}

} // namespace
