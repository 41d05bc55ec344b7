// The Configurator: creates the shared state and the main window (its
// start-up sequence fills the text table the other forms label themselves
// from), tells the window how to make each dialog, and runs the message loop.
#include <QApplication>
#include <filesystem>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "data_map/UData_Map_Actions.h"
#include "parameters/UParGen.h"
#include "probe/UProbe_Actions.h"
#include "state/Shell_State.h"
#include "shell/UAbout.h"
#include "shell/UNew_Project.h"
#include "shell/UOpenConf.h"
#include "shell/USoftOptions.h"
#include "shell/UVerdaliseFirmWare.h"
#include "tables/UIEC61850_Variables.h"
#include "tables/UModbus_TCP_Master_Set_Access.h"
#include "tables/UTLS_Server_Known_Cert.h"
#include "ui/Qt_Message_Box.h"
#include "ui/Qt_Text.h"
#include "ui/Qt_Url_Opener.h"
#include "update/UBoot.h"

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
    Shell_State state;
    Qt_Message_Box boxes(state.SW_Code);
    Qt_Url_Opener urls;
    std::filesystem::path program_dir = S(QCoreApplication::applicationDirPath());
    font_configuration.join();

    TFVerdaliseFirmWare main_window(state, boxes, urls, program_dir);
    // Each dialog is made on its first showing and labels itself then from
    // the text table of that moment.
    Main_Window_Forms& forms = main_window.Forms();
    TFVerdaliseFirmWare* window = &main_window;
    forms.New_Project.Set_Maker([&] { return new TFNew_Project(state, boxes, window); });
    forms.OpenConf.Set_Maker([&] { return new TFOpenConf(state, window); });
    forms.About.Set_Maker([&] { return new TFAbout(state, urls, window); });
    forms.SoftOptions.Set_Maker([&] { return new TFSoftOptions(state, boxes, urls, *window, window); });
    forms.ParGen.Set_Maker([&] { return new TFParGen(state, boxes, window); });
    forms.TLS_Server_Known_Cert.Set_Maker([&] { return new TFTLS_Server_Known_Cert(state, boxes, window); });
    forms.IEC61850_Variables.Set_Maker([&] {
        auto* variables = new TFIEC61850_Variables(state, boxes, window);
        Attach_Show_In_Map(*variables, forms, state);
        return variables;
    });
    forms.Boot.Set_Maker([&] {
        return new TFBoot(state, boxes, window,
                          [window](const std::string& NomeSW, const std::string& Parameter, int tipo) {
                              return window->Run_Program(NomeSW, Parameter, tipo);
                          });
    });
    forms.Modbus_TCP_Master_Set_Access.Set_Maker([&] {
        auto* modbus_dialog = new TFModbus_TCP_Master_Set_Access(state, boxes, window);
        Attach_Modbus_Probe(*modbus_dialog, state, boxes);
        Attach_Show_In_Map(*modbus_dialog, forms, state);
        return modbus_dialog;
    });

    Attach_Data_Map(forms, state, boxes, window);

    main_window.show();
    return application.exec();
}
