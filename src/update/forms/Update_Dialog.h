// The device update dialog (Step 6): the device's IPv4 address in four
// octet fields, what to write (firmware, configuration or both), read-back,
// and Execute, which tests with echo requests that the device answers,
// writes the update job and runs the updater through the main window. The
// dialog stays open after an update; its buttons rest while one runs, and
// its status line then says whether the update finished or failed.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include <pugixml.hpp>

#include "platform/Atomic_File.h"
#include "platform/Process_Launch.h"
#include "ui/Form_Style.h"
#include "images/Last_Update.h"
#include "ui/Lang_Form.h"
#include "update/Device_Echo_Test.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Message_Box;
struct Shell_State;

// The update channel the dialog is laid out for; the main window sets
// Ethernet (UDP) before each showing.
enum class Form_Type { None = 0, Ethernet = 1 };

class Update_Dialog : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    // The main window's Start_Program (program_path, Parameter, hidden), reporting
    // nothing itself: whether the program started, and how it ended. From
    // the exit code the dialog knows when an update succeeded and keeps the
    // images it wrote.
    using Start_Program_Hook = std::function<Launch_Result(const std::string&, const std::string&, bool)>;

    Update_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent, Start_Program_Hook start_program);

    void Set_Lang() override;
    // The echo requests and clock of the device test (the real ones by default).
    void Set_Ping_Hooks(Ping_Test_Hooks hooks) { ping_hooks_ = std::move(hooks); }

    void Update_Clicked();
    bool Send_Ping();
    Write_Result Compile_XML_Parameter_New_Boot();

    Form_Type form_type = Form_Type::Ethernet;   // the update channel
    int ping_res = 0;    // outcome of the last echo request: 1 reply, 2 time-out, 0 error or none

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;

private:
    void Create_Widgets();
    void Create_Ip_Panel();
    void Create_Options_Panel();
    void Create_Button_Panel();
    void Load_For_Showing();
    void Lay_Out_Panels();
    bool KeyPress(QObject* field, QEvent* event);
    std::string Typed_Address() const;
    bool Refuse_Without_Parameters();
    void Run_Updater();
    void Show_Update_Outcome(const Launch_Result& launch);
    void Set_Busy(bool busy);
    void Show_Updater_Time();
    void Create_Last_Update_Line();
    void Load_Changes_Since_Update();
    void Show_Last_Update_Line();
    void Show_Update_Changes();
    Bank_Images Images_Handed_To_Updater() const;
    void Keep_Updated_Images(const Bank_Images& handed, int exit_code);

    Shell_State& state_;
    Message_Box& boxes_;
    Start_Program_Hook start_program_;
    Changes_Since_Update changes_since_update_;
    Ping_Test_Hooks ping_hooks_;
    pugi::xml_document Update_Job_Xml;
    bool busy_ = false;
    qint64 updater_started_ms_ = 0;

    QWidget* title_band = nullptr;
    QWidget* P_IP_Address = nullptr;
    QWidget* P_Options = nullptr;
    QWidget* button_band = nullptr;
    Title_Band band_;
    QLabel* L_IP_Address = nullptr;
    QLineEdit* E_IP[4] = {};
    QLabel* L_Update_Option = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QLabel* L_Update_Status = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;
    QTimer* Updater_Clock = nullptr;
    QLabel* L_Last_Update = nullptr;
};
