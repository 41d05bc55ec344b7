// Open Configuration: lists the configuration folders and returns the chosen name.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "ui/Form_Style.h"
#include "ui/Lang_Form.h"

class QLabel;
class QListWidget;
class QPushButton;
struct Shell_State;

// Load_For_Showing fills SL and the list together, so row n of the list is always SL[n]; after the
// dialog is accepted the caller reads Name_Conf.
class Open_Project_Dialog : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    explicit Open_Project_Dialog(Shell_State& state, QWidget* parent = nullptr);
    void Set_Lang() override;
    void Load_For_Showing();

    // Folder names in list order, replaced on each showing.
    std::vector<std::string> SL;
    // The selected name, or empty when there is no configuration to choose.
    std::string Name_Conf;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Create_Widgets();
    void Configuration_List_Clicked();

    Shell_State& state_;
    Title_Band band_;
    QLabel* L_Configurations = nullptr;
    QListWidget* Configuration_List = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};
