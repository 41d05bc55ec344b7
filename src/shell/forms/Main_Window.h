// The main window: the six numbered steps, the configuration lines, the
// information, options and close buttons. It runs the start-up sequence,
// opens every other dialog modally and saves the settings when it closes.
#pragma once
#include <QDialog>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Http_Get.h"
#include "platform/Process_Launch.h"
#include "shell/Maker_Site.h"
#include "ui/Lang_Form.h"
#include "ui/Lazy_Form.h"

class QLabel;
class QPushButton;
class QTimer;
class QTranslator;
class QToolButton;
class Click_Label;
class Message_Box;
class Url_Opener;
struct Shell_State;
class New_Project_Dialog;
class Open_Project_Dialog;
class About_Dialog;
class Options_Dialog;
class Update_Dialog;
class Communication_Dialog;
class Known_Certificates_Dialog;
class Variables_Dialog;
class Modbus_Rules_Dialog;
class Data_Map_Window;
class Fleet_Window;

// The dialogs the main window opens; main() gives each its maker after the
// window exists, and each is made on its first showing, as a child of the
// window: a language change relabels the window's child dialogs.
struct Main_Window_Forms {
    Lazy_Form<New_Project_Dialog> New_Project;
    Lazy_Form<Open_Project_Dialog> Open_Project;
    Lazy_Form<About_Dialog> About;
    Lazy_Form<Options_Dialog> Options;
    Lazy_Form<Update_Dialog> Update;
    Lazy_Form<Communication_Dialog> Communication;
    Lazy_Form<Known_Certificates_Dialog> Known_Certificates;
    Lazy_Form<Variables_Dialog> Variables;
    Lazy_Form<Modbus_Rules_Dialog> Modbus_Rules;
    // The Data Array Map (beside the steps): the window, for relabelling,
    // and what its button runs.
    Lazy_Form<Data_Map_Window> Data_Map;
    std::function<void()> Show_Data_Array_Map;
    // The Fleet window (all of PROJECTS; no configuration need be open).
    Lazy_Form<Fleet_Window> Fleet;
    std::function<void()> Show_Fleet;
    // "Report…" (beside Step 6): saves the commissioning report and opens it.
    std::function<void()> Save_Report;
};

class Main_Window : public QWidget, public Lang_Form {
    Q_OBJECT
public:
    Main_Window(Shell_State& state, Message_Box& boxes, Url_Opener& urls,
                const std::filesystem::path& program_dir);

    Main_Window_Forms& Forms() { return forms_; }
    void Set_Lang() override;
    // Relabels every form; Qt's own texts follow `language_name`.
    void Change_Language(const std::string& language_name);
    void Create_New_Project();
    void Open_Project();
    void Update_Device();
    // Sets the update dialog's form_type to Ethernet and shows it (end of Update_Device).
    void Show_Update_Dialog();
    // Runs an external program and waits for it; a program that cannot be
    // started is reported. Result: the exit code, or -1.
    int Start_Program(const std::string& program_path, const std::string& Parameter, bool hidden);
    // The same without the report, for a caller that reports in its own time
    // (the update dialog, once its clock has stopped).
    Launch_Result Run_Program(const std::string& program_path, const std::string& Parameter, bool hidden);
    void Update_Timer_State();
    void Timer_UpdateTimer();
    void Maker_Name_Clicked();
    void Update_Link_Clicked();

    QTimer* Timer_Update = nullptr;
    // The HTTP client of the version check and the server it asks.
    Http_Client Version_Http;
    std::string Maker_Server = Maker_Web_Server;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Create_Widgets(const std::filesystem::path& program_dir);
    void Create_Controls();
    void Step_Button_Clicked(QWidget* sender);
    void Show_Step_Dialog(QDialog* dialog);
    void Options_Clicked();
    void Save_Settings_On_Close();

    Shell_State& state_;
    Message_Box& boxes_;
    Url_Opener& urls_;
    Main_Window_Forms forms_;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    Click_Label* LL_Update = nullptr;
    QToolButton* Btn_Info = nullptr;
    QToolButton* Btn_Options = nullptr;
    QToolButton* Btn_Close = nullptr;
    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QLabel* L_Begin = nullptr;
    QLabel* L_Step[6] = {};
    QPushButton* Btn_New = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Prm_Gen = nullptr;
    QPushButton* Btn_IEC61850_Access = nullptr;
    QPushButton* Btn_Modbus_Set_Access = nullptr;
    QPushButton* Btn_TLS_List_Certificates = nullptr;
    QPushButton* Btn_CreateBin = nullptr;
    QPushButton* Btn_Data_Map = nullptr;   // in the free area right of Steps 3 and 4
    QPushButton* Btn_Fleet = nullptr;      // in the free area right of Step 5
    QPushButton* Btn_Report = nullptr;     // in the free area right of Step 6
    Click_Label* L_Zentrop = nullptr;
    QTranslator* Qt_Texts = nullptr;   // Qt's own texts in the chosen language
};
