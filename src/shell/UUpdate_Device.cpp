// Step 6 of the main window: compile the active configuration into its two
// images, write them into the configuration's "bin" folder, and open the
// update dialog. A refused compilation or a failed write is shown in an error
// box and ends the step with nothing written; a configuration whose
// communication parameters were never saved is refused before compiling,
// because its images would leave the device unreachable on its IEC 61850 side
// (address 0.0.0.0, no server name).
#include <filesystem>
#include <string>

#include "compiler/Bank_Images.h"
#include "platform/File_Read.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "shell/UVerdaliseFirmWare.h"

namespace {

constexpr int Step_2_Text = 2;              // "Step 2"
constexpr int Set_Communication_Text = 20;  // "Set Communication"
constexpr int Project_Not_Valid_Text = 18;  // "Error! Project not Valid"

std::string No_Parameters_Message(const Shell_State& state)
{
    return "The configuration has no communication parameters yet (" + state.File_ParGen.filename().string()
           + " is missing), so the device would not be reachable after the update. Open "
           + state.Lang_Text[Step_2_Text] + " (" + state.Lang_Text[Set_Communication_Text]
           + "), set the parameters and save them with OK, then update the device.";
}

} // namespace

void TFVerdaliseFirmWare::Update_Device()
{
    if (!Configuration_Active(state_)) {
        boxes_.Error(state_.Lang_Text[Project_Not_Valid_Text]);
        return;
    }
    if (Examine_Path(state_.File_ParGen).missing()) {
        boxes_.Error(No_Parameters_Message(state_));
        return;
    }
    Bank_Images images;
    if (Bank_Result built = Build_Bank_Images(Configuration_Files_Of(state_), images); !built) {
        boxes_.Error(built.message);
        return;
    }
    if (Bank_Result written = Write_Bank_Files(images, Bank_Folder(state_.Active_Conf_Dir)); !written) {
        boxes_.Error(written.message);
        return;
    }
    Show_Update_Dialog();
}
