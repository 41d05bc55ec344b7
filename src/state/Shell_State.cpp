// Folders, fixed texts and file paths of the shell's globals.
#include "state/Shell_State.h"

void Set_Fixed_Texts(Shell_State& state)
{
    state.Window_Title = "Zentrop - Configurator CS48210 - IEC61850 Server / Modbus TCP Master ";
    state.SW_Code = "CS48210";
    state.SW_Desc = "IEC61850 Server / Modbus TCP Master - Converter";
}

void Set_Program_Folders(Shell_State& state, const std::filesystem::path& program_dir)
{
    state.Program_Dir = program_dir;
    state.Master_Dir = program_dir / "MASTER";
    state.Projects_Dir = program_dir / "PROJECTS";
    state.Language_Dir = program_dir / "LANGUAGE";
    for (const auto& folder : {state.Master_Dir, state.Projects_Dir, state.Language_Dir}) {
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
    }
}
