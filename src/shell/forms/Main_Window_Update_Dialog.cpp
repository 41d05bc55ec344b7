// The main window's side of the device update: showing the update dialog
// for the Ethernet channel, and running an external program (the updater)
// while the windows keep repainting. A program that cannot be started is
// reported with its name and the system's reason, so that an update that
// did not happen never looks like one that did; the update dialog runs it
// without the report and reports in its own time.
#include <QCoreApplication>

#include "platform/Message_Box.h"
#include "platform/Process_Launch.h"
#include "shell/forms/Main_Window.h"
#include "state/Shell_State.h"
#include "update/forms/Update_Dialog.h"
#include "update/Update_Messages.h"

void Main_Window::Show_Update_Dialog()
{
    Update_Dialog* boot = forms_.Update.Get();
    if (!boot)
        return;
    boot->form_type = Form_Type::Ethernet;
    boot->exec();
}

Launch_Result Main_Window::Run_Program(const std::string& program_path, const std::string& Parameter, bool hidden)
{
    Wait_Options options;
    options.idle = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    return ::Start_Program(program_path, Parameter, hidden, options);
}

int Main_Window::Start_Program(const std::string& program_path, const std::string& Parameter, bool hidden)
{
    Launch_Result result = Run_Program(program_path, Parameter, hidden);
    if (result.status == Launch_Status::Not_Started) {
        boxes_.Error(Program_Not_Started_Text(state_.Lang_Text, program_path, result.reason));
        return -1;
    }
    return result.status == Launch_Status::Ended ? result.exit_code : -1;
}
