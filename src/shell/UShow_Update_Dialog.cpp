// The main window's side of the device update: showing the update dialog
// for the Ethernet channel, and running an external program (the updater)
// while the windows keep repainting. A program that cannot be started is
// reported with its name and the system's reason, so that an update that
// did not happen never looks like one that did; the update dialog runs it
// without the report and reports in its own time.
#include <QCoreApplication>

#include "platform/Message_Box.h"
#include "platform/Process_Launch.h"
#include "shell/UVerdaliseFirmWare.h"
#include "state/Shell_State.h"
#include "update/UBoot.h"
#include "update/Update_Messages.h"

void TFVerdaliseFirmWare::Show_Update_Dialog()
{
    auto* boot = dynamic_cast<TFBoot*>(forms_.Boot.Get());
    if (!boot)
        return;
    boot->Form_Type = 1;
    boot->exec();
}

Launch_Result TFVerdaliseFirmWare::Run_Program(const std::string& NomeSW, const std::string& Parameter, int tipo)
{
    Wait_Options options;
    options.idle = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    return ::Start_Program(NomeSW, Parameter, tipo, options);
}

int TFVerdaliseFirmWare::Start_Program(const std::string& NomeSW, const std::string& Parameter, int tipo)
{
    Launch_Result result = Run_Program(NomeSW, Parameter, tipo);
    if (result.status == Launch_Status::Not_Started) {
        boxes_.Error(Program_Not_Started_Text(state_.Lang_Text, NomeSW, result.reason));
        return -1;
    }
    return result.status == Launch_Status::Ended ? result.exit_code : -1;
}
