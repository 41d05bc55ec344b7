// Step 6 of the main window: compile the active configuration into its images,
// write them, and open the update dialog.
#include "shell/UVerdaliseFirmWare.h"

void TFVerdaliseFirmWare::Update_Device()
{
}
