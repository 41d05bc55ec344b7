// The Configurator: creates the shared state and the main window (its
// start-up sequence fills the text table the other forms label themselves
// from), tells the window how to make each dialog, and runs the message loop.
#include <QApplication>
#include <filesystem>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "app/Quit_On_Signal.h"
#include "data_map/forms/Data_Map_Actions.h"
#include "monitor/forms/Monitor_Actions.h"
#include "fleet/forms/Fleet_Actions.h"
#include "report/forms/Report_Save.h"
#include "parameters/forms/Communication_Dialog.h"
#include "probe/forms/Probe_Actions.h"
#include "simulator/forms/Simulator_Actions.h"
#include "state/Shell_State.h"
#include "shell/forms/About_Dialog.h"
#include "shell/forms/New_Project_Dialog.h"
#include "shell/forms/Open_Project_Dialog.h"
#include "shell/forms/Options_Dialog.h"
#include "shell/forms/Main_Window.h"
#include "tables/forms/Variables_Dialog.h"
#include "tables/forms/Modbus_Rules_Dialog.h"
#include "tables/forms/Known_Certificates_Dialog.h"
#include "ui/Qt_Message_Box.h"
#include "ui/Qt_Text.h"
#include "ui/Qt_Url_Opener.h"
#include "update/forms/Update_Dialog.h"

int main(int argc, char** argv)
{
    // The first text the window measures makes fontconfig read the system's
    // font configuration, dozens of XML files and the longest single step of
    // a start; it is read on another core while the application connects to
    // the display, and is complete before the window measures anything.
    std::thread font_configuration([] { FcInit(); });
    // No application display name: the window system would append it to every
    // caption, and each window's caption is exactly its own text.
    QApplication application(argc, argv);
    Close_On_Termination_Signal(application);
    Shell_State state;
    Qt_Message_Box boxes(state.SW_Code);
    Qt_Url_Opener urls;
    std::filesystem::path program_dir = S(QCoreApplication::applicationDirPath());
    font_configuration.join();

    Main_Window main_window(state, boxes, urls, program_dir);
    // Each dialog is made on its first showing and labels itself then from
    // the text table of that moment.
    Main_Window_Forms& forms = main_window.Forms();
    Main_Window* window = &main_window;
    forms.New_Project.Set_Maker([&] { return new New_Project_Dialog(state, boxes, window); });
    forms.Open_Project.Set_Maker([&] { return new Open_Project_Dialog(state, window); });
    forms.About.Set_Maker([&] { return new About_Dialog(state, urls, window); });
    forms.Options.Set_Maker([&] { return new Options_Dialog(state, boxes, urls, *window, window); });
    forms.Communication.Set_Maker([&] { return new Communication_Dialog(state, boxes, window); });
    forms.Known_Certificates.Set_Maker([&] { return new Known_Certificates_Dialog(state, boxes, window); });
    forms.Variables.Set_Maker([&] {
        auto* variables = new Variables_Dialog(state, boxes, window);
        Attach_Show_In_Map(*variables, forms, state);
        return variables;
    });
    forms.Update.Set_Maker([&] {
        return new Update_Dialog(state, boxes, window,
                                 [window](const std::string& program_path, const std::string& Parameter, bool hidden) {
                                     return window->Run_Program(program_path, Parameter, hidden);
                                 });
    });
    forms.Modbus_Rules.Set_Maker([&] {
        auto* modbus_dialog = new Modbus_Rules_Dialog(state, boxes, window);
        Attach_Modbus_Probe(*modbus_dialog, state, boxes);
        Attach_Modbus_Monitor(*modbus_dialog, state, boxes);
        Attach_Slave_Simulator(*modbus_dialog, state, boxes);
        Attach_Show_In_Map(*modbus_dialog, forms, state);
        return modbus_dialog;
    });

    Attach_Data_Map(forms, state, boxes, window);
    Attach_Fleet(forms, state, boxes, &main_window);
    forms.Save_Report = [&state, &boxes, &urls, window] {
        Save_Report(state, boxes, urls, [&state, window] { return Choose_Report_File(window, state); });
    };

    main_window.show();
    return application.exec();
}
