// Set Communication (Step 2): the communication parameters of the open
// configuration in five numbered collapsible sections stacked in a scrolling
// column. Every showing reads ParGen.xml again; OK runs Check_Data and
// writes the file whole; Cancel asks before discarding changes. The key
// password and the server password are masked at every showing; "Show
// passwords" in the button band shows them. The window opens inside the
// screen; where the screen is lower, the column of sections scrolls.
#pragma once
#include <QDialog>
#include <array>
#include <vector>

#include "parameters/ParGen_Keys.h"
#include "ui/Form_Style.h"
#include "ui/Lang_Form.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class Collapsible_Section;
class Message_Box;
struct Shell_State;
struct ParGen_Section;

class Communication_Dialog : public QDialog, public Lang_Form {
    Q_OBJECT
public:
    static constexpr int Client_Width = 460;
    static constexpr int Client_Height = 700;

    Communication_Dialog(Shell_State& state, Message_Box& boxes, QWidget* parent = nullptr);

    void Set_Lang() override;
    void Accept_Clicked();
    void Cancel_Clicked();
    // Shows the first fault's message; true when the fields may be written.
    bool Check_Data();
    // With TLS enabled: when the key and certificates, or the known
    // certificates of TLS_Known_Cert.xml, have findings, shows them and asks
    // whether to save anyway; true when saving may go on.
    bool Tls_Findings_Accepted();
    void Move_GroupBoxs();

    bool Is_Change = false;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Create_Widgets();
    void Load_For_Showing();
    void FormResize();
    void Order_TAB_Panels();
    void Build_Section(const ParGen_Section& section);
    void Bind_Fields();
    void Build_Dot_Chains();
    void RePosition_Object_Ethernet_Connection();
    void RePosition_Object_IEC61850_Server();
    void RePosition_Object_TLS_Server();
    void RePosition_Object_Modbus_TCP_Master();
    void RePosition_Object_NTP();
    void Fit_Section(Collapsible_Section* section, const char* last_control);
    void Fields_From_Values(const ParGen_Values& values);
    ParGen_Values Values_From_Fields() const;
    void On_Change();
    void Check_Box_Toggled(QCheckBox* box);
    bool KeyPress(QLineEdit* edit, QKeyEvent* event);
    void Limit_To_Text(QLineEdit* edit);
    void Lead_To(QWidget* field);
    void Scroll_To(QWidget* field);
    bool Block_Event(QPlainTextEdit* block, QEvent* event);
    void Edit_Block(QPlainTextEdit* block);
    void Show_Passwords(bool shown);
    QWidget* Control(const char* name) const;

    Shell_State& state_;
    Message_Box& boxes_;
    Title_Band band_;
    QScrollArea* CPG = nullptr;
    QWidget* column_ = nullptr;   // the sections, top to bottom, inside CPG
    QWidget* button_band = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    // Left of OK: shows the masked passwords in clear while checked.
    QCheckBox* CB_Show_Passwords = nullptr;
    std::vector<Collapsible_Section*> sections_;
    std::array<QWidget*, ParGen_Key_Count> fields_{};
    // The address-byte edits the dot key walks through, one list per chain.
    std::vector<std::vector<QLineEdit*>> dot_chains_;
    // The file as last read could not be read: keep a copy before saving over it.
    bool keep_backup_ = false;
};
