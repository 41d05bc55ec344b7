// The shell's globals: the program's folders, the active configuration and
// its file paths, the remembered device address and language, the option
// flags, the text table and the one copied table row of the whole process.
// main() creates one instance and hands it to the forms by reference; tests
// build a fresh one per case.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "localisation/Lang_Text.h"

inline constexpr const char* Default_Ip_Address = "192.168.2.205";
inline constexpr const char* Default_Language = "English";

struct Shell_State {
    std::filesystem::path Program_Dir;
    std::filesystem::path Master_Dir;
    std::filesystem::path Projects_Dir;
    std::filesystem::path Language_Dir;

    std::string Active_Conf_Name;
    std::filesystem::path Active_Conf_Dir;   // empty while no configuration is active

    std::string Window_Title;
    std::string SW_Code;
    std::string SW_Desc;

    std::string Last_IP_Address = Default_Ip_Address;
    std::string Language_Name = Default_Language;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field = false;
    bool Enable_Auto_Size = false;

    std::filesystem::path File_ParGen;
    std::filesystem::path File_IEC61850_Variables;
    std::filesystem::path File_ModbusTCPM_SetAccess;
    std::filesystem::path File_TLS_Known_Cert;

    Text_Table Lang_Text;

    // The one copied table row (cell texts and, for check-box grids, flags).
    std::vector<std::string> Copy_Row_Buffer;
    std::vector<bool> Copy_Row_Check_Flags;

    // The update dialog's choices, kept for the run.
    int Update_Option_Index = 0;
    bool Update_Read_Back = true;
};

inline bool Configuration_Active(const Shell_State& state)
{
    return !state.Active_Conf_Dir.empty();
}

// The fixed texts of the main window.
void Set_Fixed_Texts(Shell_State& state);

// Program_Dir and the three folders beside it; each is created (one level)
// when missing, and a failure to create one is ignored.
void Set_Program_Folders(Shell_State& state, const std::filesystem::path& program_dir);

// Recomputes the four file paths of the active configuration.
void Set_Files(Shell_State& state);
