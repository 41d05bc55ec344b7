// The Configurator: creates the shared state, the main window first (its
// start-up sequence fills the text table the other forms label themselves
// from), then every dialog once, and runs the message loop.
#include <QApplication>
#include <filesystem>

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
    QApplication application(argc, argv);
    Shell_State state;
    Qt_Message_Box boxes;
    Qt_Url_Opener urls;
    std::filesystem::path program_dir = S(QCoreApplication::applicationDirPath());

    TFVerdaliseFirmWare main_window(state, boxes, urls, program_dir);
    QApplication::setApplicationDisplayName(Q(state.SW_Code));
    Main_Window_Forms& forms = main_window.Forms();
    forms.New_Project = new TFNew_Project(state, boxes, &main_window);
    forms.OpenConf = new TFOpenConf(state, &main_window);
    // The other dialogs in their creation order; each labels itself from the
    // text table the main window has just filled.
    forms.About = new TFAbout(state, urls, &main_window);
    forms.SoftOptions = new TFSoftOptions(state, boxes, urls, main_window, &main_window);
    forms.ParGen = new TFParGen(state, boxes, &main_window);
    forms.TLS_Server_Known_Cert = new TFTLS_Server_Known_Cert(state, boxes, &main_window);
    forms.IEC61850_Variables = new TFIEC61850_Variables(state, boxes, &main_window);
    forms.Boot = new TFBoot(state, boxes, &main_window,
                            [&main_window](const std::string& NomeSW, const std::string& Parameter, int tipo) {
                                main_window.Start_Program(NomeSW, Parameter, tipo);
                            });
    auto* modbus_dialog = new TFModbus_TCP_Master_Set_Access(state, boxes, &main_window);
    Attach_Modbus_Probe(*modbus_dialog, state, boxes);
    forms.Modbus_TCP_Master_Set_Access = modbus_dialog;

    main_window.show();
    return application.exec();
}
