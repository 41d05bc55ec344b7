// The main window's side of the version check: the timer and the link.
#include "shell/UVerdaliseFirmWare.h"

void TFVerdaliseFirmWare::Timer_UpdateTimer()
{
}

void TFVerdaliseFirmWare::LL_UpdateLinkClick()
{
}
