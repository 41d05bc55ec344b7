// The main window's side of the device update: showing the update dialog
// for the Ethernet channel, and running an external program (the updater)
// while the windows keep repainting. A program that cannot be started is
// reported with its name and the system's reason, so that an update that
// did not happen never looks like one that did.
#include <QCoreApplication>

#include "platform/Message_Box.h"
#include "platform/Process_Launch.h"
#include "shell/UVerdaliseFirmWare.h"
#include "update/UBoot.h"

void TFVerdaliseFirmWare::Show_Update_Dialog()
{
    auto* boot = dynamic_cast<TFBoot*>(forms_.Boot.Get());
    if (!boot)
        return;
    boot->Form_Type = 1;
    boot->exec();
}

int TFVerdaliseFirmWare::Start_Program(const std::string& NomeSW, const std::string& Parameter, int tipo)
{
    Wait_Options options;
    options.idle = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    Launch_Result result = ::Start_Program(NomeSW, Parameter, tipo, options);
    if (result.status == Launch_Status::Not_Started) {
        boxes_.Error(NomeSW + ": " + result.reason);
        return -1;
    }
    return result.status == Launch_Status::Ended ? result.exit_code : -1;
}
