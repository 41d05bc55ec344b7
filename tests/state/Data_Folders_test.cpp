// Where the program keeps its files: the program folder of a build, or the
// per-user folder of an installed program, and the language folders in the
// order a file is looked for.
#include <gtest/gtest.h>

#include "state/Shell_State.h"
#include "support/Temp_Folder.h"

namespace fs = std::filesystem;

namespace {

// Each case gives the environment, the program folder and the folders expected. The first two
// strings are XDG_DATA_HOME and HOME, as the case names show. The flags are whether the program
// folder can be written and whether the program is installed.
TEST(Data_Folders, TheProgramFolderOrThePerUserFolder)
{
    struct Case {
        const char* what;
        Data_Environment environment;
        const char* program_dir;
        const char* data_dir;
        const char* shipped_languages;
        const char* updater_dir;
    } cases[] = {
        {"a program folder that can be written", {"/x", "/home/ann", true, false}, "/opt/conf", "/opt/conf", "",
         "/opt/conf"},
        {"one that cannot", {"", "/home/ann", false, false}, "/opt/conf", "/home/ann/.local/share/cs48210",
         "/opt/conf/LANGUAGE", "/opt/conf"},
        {"XDG_DATA_HOME", {"/data/ann", "/home/ann", false, true}, "/usr/bin", "/data/ann/cs48210",
         "/usr/share/cs48210/LANGUAGE", "/usr/lib/cs48210"},
        {"a relative XDG_DATA_HOME is ignored", {"rel", "/home/ann", false, true}, "/usr/bin",
         "/home/ann/.local/share/cs48210", "/usr/share/cs48210/LANGUAGE", "/usr/lib/cs48210"},
        {"installed, written by root", {"", "/root", true, true}, "/usr/bin", "/root/.local/share/cs48210",
         "/usr/share/cs48210/LANGUAGE", "/usr/lib/cs48210"},
        {"no HOME", {"", "", false, true}, "/usr/bin", "/.local/share/cs48210", "/usr/share/cs48210/LANGUAGE",
         "/usr/lib/cs48210"},
    };
    for (const Case& c : cases) {
        // Worked examples: an installed program run as root still gets the per-user folder under
        // HOME, not its program folder. A relative XDG_DATA_HOME falls back to HOME/.local/share.
        // An empty HOME yields "/.local/share/...". Installed cases take their languages from
        // /usr/share and their updater from /usr/lib.
        const Data_Folders folders = Choose_Data_Folders(c.program_dir, c.environment);
        EXPECT_EQ(folders.Program_Dir, c.program_dir) << c.what;
        EXPECT_EQ(folders.Data_Dir, c.data_dir) << c.what;
        EXPECT_EQ(folders.Shipped_Language_Dir, c.shipped_languages) << c.what;
        EXPECT_EQ(folders.Updater_Dir, c.updater_dir) << c.what;
        // Per_User holds exactly when the data folder differs from the program folder.
        EXPECT_EQ(folders.Per_User, folders.Data_Dir != c.program_dir) << c.what;
    }
}

TEST(Data_Folders, AnInstalledProgramIsToldByItsShareFolder)
{
    Temp_Folder root;
    fs::create_directories(root / "usr/bin");
    // With no share tree beside usr/bin, the program counts as not installed.
    EXPECT_FALSE(Process_Data_Environment(root / "usr/bin").Installed);
    fs::create_directories(root / "usr/share/cs48210/LANGUAGE");
    const Data_Environment installed = Process_Data_Environment(root / "usr/bin");
    EXPECT_TRUE(installed.Installed);
    // The temporary folder can be written by the test, so the flag reads true.
    EXPECT_TRUE(installed.Program_Dir_Writable);
    // Passing usr/share itself, beside the same share tree, is not taken as installed.
    EXPECT_FALSE(Process_Data_Environment(root / "usr/share").Installed);
}

TEST(Data_Folders, ThePerUserFolderIsCreatedWithItsThreeFolders)
{
    Temp_Folder home;
    Shell_State state;
    // This environment has no XDG_DATA_HOME, uses the temporary folder as HOME, and is installed
    // with an unwritable program folder, so data goes under HOME/.local/share.
    Set_Data_Folders(state, Choose_Data_Folders("/usr/bin", {"", home.Path().string(), false, true}));
    const fs::path data = home / ".local/share/cs48210";
    EXPECT_EQ(state.Data_Dir, data);
    for (const char* name : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(fs::is_directory(data / name)) << name;
    EXPECT_EQ(state.Projects_Dir, data / "PROJECTS");
    // The user's LANGUAGE folder comes before the shipped one, so a user's file is found first.
    EXPECT_EQ(Language_Folders(state), (std::vector<fs::path>{data / "LANGUAGE", "/usr/share/cs48210/LANGUAGE"}));
}

// It holds TLS keys and passwords: made for its user alone; a folder that
// is there already keeps the permissions its user gave it.
TEST(Data_Folders, APerUserFolderMadeIsItsUsersAlone)
{
    // The check runs once for a folder the call creates and once for one that already exists.
    for (bool existing : {false, true}) {
        Temp_Folder home;
        const fs::path data = home / ".local/share/cs48210";
        if (existing) {
            fs::create_directories(data);
            fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        }
        Shell_State state;
        Set_Data_Folders(state, Choose_Data_Folders("/usr/bin", {"", home.Path().string(), false, true}));
        // A folder the call creates gets owner_all alone. An existing one keeps the owner_all,
        // group read and group exec it was given.
        EXPECT_EQ(fs::status(data).permissions(),
                  existing ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec : fs::perms::owner_all)
            << existing;
    }
}

TEST(Data_Folders, AProgramFolderKeepsEverythingBesideTheProgram)
{
    Temp_Folder program;
    Shell_State state;
    // With a program folder, the data and updater folders are that folder itself, and its own
    // LANGUAGE subfolder is the only language folder.
    Set_Program_Folders(state, program.Path());
    EXPECT_EQ(state.Data_Dir, program.Path());
    EXPECT_EQ(state.Updater_Dir, program.Path());
    EXPECT_EQ(Language_Folders(state), std::vector<fs::path>{program / "LANGUAGE"});
}

} // namespace
