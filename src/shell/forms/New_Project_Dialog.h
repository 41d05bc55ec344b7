// New Configuration: asks for a name and creates the configuration's folder.
#pragma once
#include <QDialog>

#include "ui/Form_Style.h"
#include "ui/Lang_Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Message_Box;
struct Shell_State;

// state_ and boxes_ are references taken in the constructor, so the Shell_State and Message_Box
// passed in must outlive the dialog; the widget pointers stay null until Create_Widgets fills
// them.
class New_Project_Dialog : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    New_Project_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);
    void Set_Lang() override;
    void Accept_Clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Create_Widgets();
    void Load_For_Showing();

    Shell_State& state_;
    Message_Box& boxes_;
    Title_Band band_;
    QLabel* L_Name = nullptr;
    QLineEdit* E_New_Proj = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};
