// About box: the tool's name, description, software code, version and
// document code, the maker's logo and a link to the maker's home page. Its
// texts are fixed; they do not follow the chosen language.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class Click_Label;
class Url_Opener;
struct Shell_State;

class About_Dialog : public QDialog {
    Q_OBJECT
public:
    About_Dialog(Shell_State& state, Url_Opener& urls, QWidget* parent = nullptr);
    void Maker_Link_Clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Create_Widgets();
    void Load_For_Showing();

    Shell_State& state_;
    Url_Opener& urls_;
    Click_Label* L_Maker_Logo = nullptr;
    QLabel* L_Product = nullptr;
    QLabel* L_Description = nullptr;
    QLabel* L_Version_Caption = nullptr;
    QLabel* L_Code_Caption = nullptr;
    QLabel* L_Document_Caption = nullptr;
    QLabel* L_Code = nullptr;
    QLabel* L_Version = nullptr;
    QLabel* L_Document = nullptr;
    QLabel* L_Data_Folder = nullptr;   // "Data folder: PATH", the folder in use
    Click_Label* L_Maker_Link = nullptr;
    QPushButton* Btn_OK = nullptr;
};
