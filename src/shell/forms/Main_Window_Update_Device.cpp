// Step 6 of the main window: compile the active configuration into its two
// images, write them into the configuration's "bin" folder, and open the
// update dialog. A refused compilation or a failed write is shown in an error
// box and ends the step with nothing written. A configuration whose
// communication parameters were never saved still compiles (with the
// parameters' defaults) so that the firmware alone can be updated; the update
// dialog refuses to write such a configuration into the device.
#include <string>

#include "compiler/Bank_Images.h"
#include "shell/Shell_Texts.h"
#include "platform/Message_Box.h"
#include "state/Shell_State.h"
#include "shell/forms/Main_Window.h"

namespace {


} // namespace

void Main_Window::Update_Device()
{
    if (!Configuration_Active(state_.Configuration)) {
        boxes_.Error(state_.Lang_Text[Shell_Text::Main_Project_Not_Valid]);
        return;
    }
    Bank_Images images;
    if (Bank_Result built = Build_Bank_Images(state_.Configuration.Files, images); !built) {
        boxes_.Error(built.message);
        return;
    }
    if (Bank_Result written = Write_Bank_Files(images, Bank_Folder(state_.Configuration.Dir)); !written) {
        boxes_.Error(written.message);
        return;
    }
    Show_Update_Dialog();
}
