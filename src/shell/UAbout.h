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

class TFAbout : public QDialog {
    Q_OBJECT
public:
    TFAbout(Shell_State& state, Url_Opener& urls, QWidget* parent = nullptr);
    void Label4Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();

    Shell_State& state_;
    Url_Opener& urls_;
    Click_Label* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label12 = nullptr;
    Click_Label* Label4 = nullptr;
    QPushButton* LbButton1 = nullptr;
};
