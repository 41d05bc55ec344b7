// Options dialog: the language (pages of language files with their flags),
// the connection options with the version check on demand, and the table
// settings. A confirmed language applies to the whole tool at once; the
// language and the four flags become settings only on OK.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "ui/Form_Style.h"
#include "ui/Lang_Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class Click_Label;
class Message_Box;
class Url_Opener;
struct Shell_State;
class Main_Window;

class Options_Dialog : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    Options_Dialog(Shell_State& state, Message_Box& boxes, Url_Opener& urls, Main_Window& main_window,
                   QWidget* parent = nullptr);
    void Set_Lang() override;

    void Create_Lang_List();
    void Update_Lang_Page(int page);
    void Page_Step_Clicked(QPushButton* sender);
    void Language_Clicked(int slot);
    void Update_CheckBox();
    void Internet_Boxes_Toggled();
    void Check_For_Update_Clicked();
    void Check_Update_Link_Clicked();
    void Accept_Clicked();

    std::vector<std::string> SL_Languages;   // file names with ".lng"
    int Show_Page = 1;
    std::string Language_In_Use;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Create_Widgets();
    void Load_For_Showing();
    void Create_Language_Tab(QWidget* page);
    void Create_Connection_Tab(QWidget* page);
    void Create_Settings_Tab(QWidget* page);
    void Show_Check_Result();
    void Show_Selected_Language();

    Shell_State& state_;
    Message_Box& boxes_;
    Url_Opener& urls_;
    Main_Window& main_;
    Title_Band band_;
    bool update_checked_ = false;   // LL_Check_Update shows a result
    bool newer_version_ = false;    // ... and that result is a newer version

    QTabWidget* Page_Tabs = nullptr;
    QWidget* Language_Page = nullptr;
    QWidget* Connection_Page = nullptr;
    QWidget* Settings_Page = nullptr;
    QLabel* L_Sel_Lang = nullptr;
    Click_Label* I_L[6] = {};
    Click_Label* L_L[6] = {};
    QLabel* L_Page_Lang = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    QCheckBox* internet_box = nullptr;
    QCheckBox* update_at_start_box = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    Click_Label* LL_Check_Update = nullptr;
    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};
