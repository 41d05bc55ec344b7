// The main window's side of the device update: the update dialog and the
// launch of the external updater.
#include "shell/UVerdaliseFirmWare.h"

void TFVerdaliseFirmWare::Show_Update_Dialog()
{
}

int TFVerdaliseFirmWare::Start_Program(const std::string& NomeSW, const std::string& Parameter, int tipo)
{
    (void)NomeSW;
    (void)Parameter;
    (void)tipo;
    return -1;
}
