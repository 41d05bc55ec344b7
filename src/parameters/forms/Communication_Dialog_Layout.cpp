// The sections of the Set Communication dialog and their rows, as one table
// that both builds the controls and labels them (Set_Lang). Rows sit at fixed
// places below their section's header: a label at left 14, a one-line edit
// at left 191 (238 x 21, 3 pixels above its label; 2 on the gateway rows),
// an address as four 55-pixel byte edits with "." labels between them, a
// check box at left 14 (415 wide, 175 on the gateway rows), and the TLS
// blocks as multi-line edits 23 high. The key password and the server
// password are masked.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "parameters/forms/Communication_Dialog.h"
#include "parameters/Parameters_Texts.h"
#include "parameters/forms/Pem_Block.h"
#include "state/Shell_State.h"
#include "ui/Collapsible_Section.h"
#include "ui/Qt_Text.h"

// Each kind sets what Build_Row creates. Edit is a label and a one-line edit. Address is a label
// and four byte edits. Check is a check box alone. Gateway is a check box followed by four byte
// edits. Block is a label and a multi-line text block.
enum class Row_Kind { Edit, Address, Check, Gateway, Block };

// One row of the table. top is the y of the row's label inside its section body. Build_Row places
// the controls from it and Label_Row captions them from it, so each name here is both created and
// later found by the same string.
struct ParGen_Row {
    Row_Kind kind;
    int top;
    const char* label;   // label, or the check box of Check and Gateway rows
    Text_Index caption;
    Text_Index label_hint;   // hint of a check box; 0 for none
    // nullptr on Check rows, whose only control is the check box named in label; Label_Row then
    // stops after the caption.
    const char* field;   // the edit, or the address edits' name without 1..4
    Text_Index hint;         // the edit's hint, or the first of the four byte hints
    // 0 leaves the edit's length unlimited here. A positive value becomes both the limit and the
    // Nominal_Max_Length property that Fields_From_Values and Limit_To_Text measure against.
    int max_length = 0;
    bool secret = false;   // masked until "Show passwords" is checked
};

// The position of a section in the table is its index in sections_ and its number in the caption.
// The RePosition_Object_* methods reach the sections by the indices 0 to 4, so reordering the
// table means changing them too.
struct ParGen_Section {
    const char* name;
    Text_Index caption;
    std::vector<ParGen_Row> rows;
};

namespace {

constexpr int Label_Left = 14;
constexpr int Edit_Left = 191;
constexpr int Edit_Width = 238;
constexpr int Edit_Height = 21;
constexpr int Block_Height = 23;
constexpr int Byte_Width = 55;
// Each byte edit is 55 wide with 6 pixels to the next: 191 + 55 = 246, a dot at 247, and the next
// byte at 252.
constexpr int Byte_Lefts[4] = {191, 252, 313, 374};
constexpr int Dot_Lefts[3] = {247, 308, 369};
constexpr int Check_Width = 415;
// 14 + 175 ends at 189, just left of the first byte edit at 191, so the gateway check box and its
// address share one row.
constexpr int Gateway_Check_Width = 175;
constexpr int Check_Height = 17;

// clang-format off
const std::vector<ParGen_Section>& Sections()
{
    using K = Row_Kind;
    namespace T = Parameters_Text;
    // Built once on first call. Order_TAB_Panels and Set_Lang both read this same table, so the
    // controls that are built and the ones that are captioned always match.
    static const std::vector<ParGen_Section> sections = {
        {"CP_Ethernet_Connection", T::Section_Ethernet_Connection, {
            {K::Edit, 12, "L_EthConn_Device_Name", T::EthConn_Device_Name, 0, "E_EthConn_Device_Name", T::EthConn_Device_Name_Hint, 31},
            {K::Check, 40, "CB_EthConn_En_DHCP_Cable", T::EthConn_En_DHCP_Cable, T::EthConn_En_DHCP_Cable_Hint, nullptr, 0},
            {K::Check, 68, "CB_EthConn_En_DHCP_WiFi", T::EthConn_En_DHCP_WiFi, T::EthConn_En_DHCP_WiFi_Hint, nullptr, 0},
            {K::Check, 96, "CB_EthConn_Enable_DNS", T::EthConn_Enable_DNS, T::EthConn_Enable_DNS_Hint, nullptr, 0},
            {K::Address, 124, "L_EthConn_Primary_DNS", T::EthConn_Primary_DNS, 0, "E_EthConn_Pri_DNS_IP", T::EthConn_Pri_DNS_IP_Hint_First},
            {K::Address, 152, "L_EthConn_Secondary_DNS", T::EthConn_Secondary_DNS, 0, "E_EthConn_Sec_DNS_IP", T::EthConn_Sec_DNS_IP_Hint_First}}},
        {"CP_IEC61850_Server", T::Section_IEC61850_Server, {
            {K::Address, 12, "L_IEC61850_Server_IP", T::IEC61850_Server_IP, 0, "E_IEC61850_Server_IP", T::IEC61850_Server_IP_Hint_First},
            {K::Address, 40, "L_IEC61850_Server_SM", T::IEC61850_Server_SM, 0, "E_IEC61850_Server_SM", T::IEC61850_Server_SM_Hint_First},
            {K::Gateway, 68, "CB_IEC61850_Server_En_GAT", T::IEC61850_Server_En_GAT, T::IEC61850_Server_En_GAT_Hint, "E_IEC61850_Server_GAT", T::IEC61850_Server_GAT_Hint_First},
            {K::Edit, 96, "L_IEC61850_Server_Port", T::IEC61850_Server_Port, 0, "E_IEC61850_Server_Port", T::IEC61850_Server_Port_Hint},
            {K::Edit, 124, "L_IEC61850_Server_Password", T::IEC61850_Server_Password, 0, "E_IEC61850_Server_Password", T::IEC61850_Server_Password_Hint, 0, true},
            {K::Edit, 152, "L_IEC61850_Name_of_Server", T::IEC61850_Name_of_Server, 0, "E_IEC61850_Name_of_Server", T::IEC61850_Name_of_Server_Hint, 15}}},
        {"CP_TLS_Server", T::Section_TLS_Server, {
            {K::Check, 12, "CB_TLS_Server_Enable", T::TLS_Server_Enable, T::TLS_Server_Enable_Hint, nullptr, 0},
            {K::Block, 40, "L_TLS_Server_Key", T::TLS_Server_Key, 0, "E_TLS_Server_Key", T::TLS_Server_Key_Hint},
            {K::Edit, 68, "L_TLS_Server_Key_Pass", T::TLS_Server_Key_Pass, 0, "E_TLS_Server_Key_Pass", T::TLS_Server_Key_Pass_Hint, 0, true},
            {K::Block, 96, "L_TLS_Server_Server_Cert", T::TLS_Server_Server_Cert, 0, "E_TLS_Server_Server_Cert", T::TLS_Server_Server_Cert_Hint},
            {K::Block, 124, "L_TLS_Server_Root_Cert", T::TLS_Server_Root_Cert, 0, "E_TLS_Server_Root_Cert", T::TLS_Server_Root_Cert_Hint},
            {K::Check, 152, "CB_TLS_Server_En_Known_Cert", T::TLS_Server_En_Known_Cert, T::TLS_Server_En_Known_Cert_Hint, nullptr, 0}}},
        {"CP_Modbus_TCP_Master", T::Section_Modbus_TCP_Master, {
            {K::Address, 12, "L_ModbusTCPMaster_IP", T::ModbusTCPMaster_IP, 0, "E_ModbusTCPMaster_IP", T::ModbusTCPMaster_IP_Hint_First},
            {K::Address, 40, "L_ModbusTCPMaster_SM", T::ModbusTCPMaster_SM, 0, "E_ModbusTCPMaster_SM", T::ModbusTCPMaster_SM_Hint_First},
            {K::Gateway, 68, "CB_ModbusTCPMaster_En_GAT", T::ModbusTCPMaster_En_GAT, T::ModbusTCPMaster_En_GAT_Hint, "E_ModbusTCPMaster_GAT", T::ModbusTCPMaster_GAT_Hint_First},
            {K::Edit, 96, "L_ModbusTCPMaster_TimeOut", T::ModbusTCPMaster_TimeOut, 0, "E_ModbusTCPMaster_TimeOut", T::ModbusTCPMaster_TimeOut_Hint},
            {K::Edit, 124, "L_ModbusTCPMaster_CyclicDelay", T::ModbusTCPMaster_CyclicDelay, 0, "E_ModbusTCPMaster_CyclicDelay", T::ModbusTCPMaster_CyclicDelay_Hint}}},
        {"CP_NTP", T::Section_NTP, {
            {K::Edit, 12, "L_NTP_Server_URL", T::NTP_Server_URL, 0, "E_NTP_Server_URL", T::NTP_Server_URL_Hint},
            {K::Edit, 40, "L_NTP_Poll_Time", T::NTP_Poll_Time, 0, "E_NTP_Poll_Time", T::NTP_Poll_Time_Hint}}},
    };
    return sections;
}
// clang-format on

std::string Byte_Name(const char* base, int byte)
{
    // byte counts from 0 but names from 1. For example ("E_EthConn_Sec_DNS_IP", 3) gives
    // "E_EthConn_Sec_DNS_IP4", the control RePosition_Object_Ethernet_Connection fits its section
    // to.
    return std::string(base) + std::to_string(byte + 1);
}

// The byte edits sit at edit_top, while the dots stay level with the row's label at row.top.
void Build_Address(QWidget* body, const ParGen_Row& row, int edit_top)
{
    for (int byte = 0; byte < 4; ++byte)
        Place(new QLineEdit(body), Byte_Name(row.field, byte).c_str(), Byte_Lefts[byte], edit_top, Byte_Width,
              Edit_Height);
    for (int dot = 0; dot < 3; ++dot) {
        // The dots get no findable name, so Label_Row never touches them; their text is set here
        // once and does not change with the language.
        QLabel* label = Make_Label(body, "", Dot_Lefts[dot], row.top);
        label->setText(".");
        label->adjustSize();
    }
}

void Build_Row(QWidget* body, const ParGen_Row& row)
{
    switch (row.kind) {
    case Row_Kind::Edit: {
        Make_Label(body, row.label, Label_Left, row.top);
        // The edit stands 3 pixels above its label's top. The Address and Block rows use the same
        // offset; Gateway rows use 2.
        auto* edit = Place(new QLineEdit(body), row.field, Edit_Left, row.top - 3, Edit_Width, Edit_Height);
        if (row.secret) {
            edit->setEchoMode(QLineEdit::Password);
            // Show_Passwords switches the echo mode of each line edit carrying this property, so a
            // masked row must set it.
            edit->setProperty("Secret", true);
        }
        if (row.max_length > 0) {
            edit->setMaxLength(row.max_length);
            // Example with limit 31: a 40-character value from the file raises the limit to 40.
            // Deleting down to 35 lowers it to 35, and at 20 it returns to 31.
            edit->setProperty("Nominal_Max_Length", row.max_length);
        }
        break;
    }
    case Row_Kind::Address:
        Make_Label(body, row.label, Label_Left, row.top);
        Build_Address(body, row, row.top - 3);
        break;
    case Row_Kind::Check:
        // The check box's name comes from label, and its caption and tool tip from caption and
        // label_hint.
        Place(new QCheckBox(body), row.label, Label_Left, row.top, Check_Width, Check_Height);
        break;
    case Row_Kind::Gateway:
        Place(new QCheckBox(body), row.label, Label_Left, row.top, Gateway_Check_Width, Check_Height);
        // Gateway edits are 2 pixels above the row, against 3 for the other address rows.
        Build_Address(body, row, row.top - 2);
        break;
    case Row_Kind::Block: {
        Make_Label(body, row.label, Label_Left, row.top);
        auto* block = Place(new Pem_Block(body), row.field, Edit_Left, row.top - 3, Edit_Width, Block_Height);
        // Tab leaves the block for the next control instead of inserting a tab character.
        block->setTabChangesFocus(true);
        // 23 pixels hold one line and a thin margin: a vertical scroll bar shows
        // when the text is longer; a double click opens a larger editor.
        block->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        block->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        block->document()->setDocumentMargin(1);
        // Edit_Block looks up the label by this name and puts its text on the larger editor; with
        // no label found, that text is empty.
        block->setProperty("Label", row.label);
        break;
    }
    }
}

// row.label is tried first as a label and then as a check box. Only a check box takes label_hint,
// as its tool tip.
void Label_Row(QWidget* form, const Text_Table& texts, const ParGen_Row& row)
{
    if (auto* label = form->findChild<QLabel*>(row.label)) {
        label->setText(Q(texts[row.caption]));
        label->adjustSize();
    } else if (auto* box = form->findChild<QCheckBox*>(row.label)) {
        box->setText(Q(texts[row.caption]));
        box->setToolTip(Q(texts[row.label_hint]));
    }
    if (!row.field)
        return;
    // The four byte hints are read as row.hint + 0 to row.hint + 3, so they must be consecutive
    // entries of the text table starting at the row's *_Hint_First.
    if (row.kind == Row_Kind::Address || row.kind == Row_Kind::Gateway) {
        for (int byte = 0; byte < 4; ++byte)
            if (auto* edit = form->findChild<QWidget*>(Byte_Name(row.field, byte).c_str()))
                edit->setToolTip(Q(texts[row.hint + byte]));
    } else if (auto* edit = form->findChild<QWidget*>(row.field)) {
        edit->setToolTip(Q(texts[row.hint]));
    }
}

} // namespace

void Communication_Dialog::Order_TAB_Panels()
{
    auto* column_layout = static_cast<QVBoxLayout*>(column_->layout());
    for (const ParGen_Section& section : Sections())
        Build_Section(section);
    // The stretch below the last section keeps the sections packed at the top when the collapsed
    // sections are shorter than the scroll area.
    column_layout->addStretch(1);
}

void Communication_Dialog::Build_Section(const ParGen_Section& section)
{
    auto* panel = new Collapsible_Section(column_);
    panel->setObjectName(section.name);
    column_->layout()->addWidget(panel);
    for (const ParGen_Row& row : section.rows)
        Build_Row(panel->Body(), row);
    // Pushed in table order, so sections_[i] is the section built from Sections()[i].
    sections_.push_back(panel);
}

void Communication_Dialog::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[Parameters_Text::Caption]));
    band_.L_SW_Desc->setText(Q(texts[Parameters_Text::Desc]));
    band_.L_SW_Desc->adjustSize();
    Btn_OK->setText(Q(texts[Parameters_Text::Ok]));
    Btn_Cancel->setText(Q(texts[Parameters_Text::Cancel]));
    Btn_OK->setToolTip(Q(texts[Parameters_Text::Ok_Hint]));
    Btn_Cancel->setToolTip(Q(texts[Parameters_Text::Cancel_Hint]));
    CB_Show_Passwords->setText(Q(texts[Parameters_Text::Show_Passwords]));
    CB_Show_Passwords->setToolTip(Q(texts[Parameters_Text::Show_Passwords_Hint]));
    // Runs after Create_Widgets has built the sections and buttons. Looking up the sections by
    // index relies on sections_ and Sections() having the same order and length.
    for (std::size_t i = 0; i < Sections().size(); ++i) {
        const ParGen_Section& section = Sections()[i];
        // Sections are numbered from 1; the third one, for example, reads "3. " followed by the
        // TLS section caption.
        sections_[i]->Set_Caption(QString::number(i + 1) + ". " + Q(texts[section.caption]));
        for (const ParGen_Row& row : section.rows)
            Label_Row(this, texts, row);
    }
}
