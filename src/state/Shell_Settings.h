// The settings of the shell: what the settings file remembers (device
// address, language, the four option flags; the remembered configuration is
// the active configuration's name) and the update dialog's choices, which
// last for the run only.
#pragma once
#include <string>

inline constexpr const char* Default_Ip_Address = "192.168.2.205";
inline constexpr const char* Default_Language = "English";

struct Shell_Settings {
    std::string Last_IP_Address = Default_Ip_Address;
    std::string Language_Name = Default_Language;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field = false;
    bool Enable_Auto_Size = false;

    // The update dialog's choices, kept for the run.
    int Update_Option_Index = 0;
    bool Update_Read_Back = true;
};
