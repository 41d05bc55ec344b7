// The active configuration: its name, its folder and the paths of its four
// files, each named by its format's home. Also the four paths of any
// configuration folder, for those (the compiler, the command-line companion)
// that work on a folder without making it active.
#pragma once
#include <filesystem>
#include <string>

// The four files a configuration is kept in.
struct Configuration_Files {
    std::filesystem::path ParGen;
    std::filesystem::path IEC61850_Variables;
    std::filesystem::path ModbusTCPM_SetAccess;
    std::filesystem::path TLS_Known_Cert;
};

// The files of the configuration folder `conf_dir`.
Configuration_Files Configuration_Files_In(const std::filesystem::path& conf_dir);

struct Active_Configuration {
    std::string Name;           // the remembered name, kept even when its folder is gone
    std::filesystem::path Dir;  // empty while no configuration is active
    Configuration_Files Files;  // those of Dir, see Set_Files
};

inline bool Configuration_Active(const Active_Configuration& configuration)
{
    return !configuration.Dir.empty();
}

// Recomputes the four file paths from Dir.
void Set_Files(Active_Configuration& configuration);
