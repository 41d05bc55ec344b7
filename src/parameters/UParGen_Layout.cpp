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

#include "parameters/UParGen.h"
#include "parameters/UPem_Block.h"
#include "state/Shell_State.h"
#include "ui/Collapsible_Section.h"
#include "ui/Qt_Text.h"

enum class Row_Kind { Edit, Address, Check, Gateway, Block };

struct ParGen_Row {
    Row_Kind kind;
    int top;
    const char* label;   // label, or the check box of Check and Gateway rows
    int caption;
    int label_hint;      // hint of a check box; 0 for none
    const char* field;   // the edit, or the address edits' name without 1..4
    int hint;            // the edit's hint, or the first of the four byte hints
    int max_length = 0;
    bool secret = false;   // masked until "Show passwords" is checked
};

struct ParGen_Section {
    const char* name;
    int caption;
    std::vector<ParGen_Row> rows;
};

namespace {

constexpr int Label_Left = 14;
constexpr int Edit_Left = 191;
constexpr int Edit_Width = 238;
constexpr int Edit_Height = 21;
constexpr int Block_Height = 23;
constexpr int Byte_Width = 55;
constexpr int Byte_Lefts[4] = {191, 252, 313, 374};
constexpr int Dot_Lefts[3] = {247, 308, 369};
constexpr int Check_Width = 415;
constexpr int Gateway_Check_Width = 175;
constexpr int Check_Height = 17;
constexpr int Text_Show_Passwords = 2325;        // "Show passwords"
constexpr int Text_Show_Passwords_Hint = 2326;

// clang-format off
const std::vector<ParGen_Section>& Sections()
{
    using K = Row_Kind;
    static const std::vector<ParGen_Section> sections = {
        {"CP_Ethernet_Connection", 1932, {
            {K::Edit, 12, "L_EthConn_Device_Name", 1933, 0, "E_EthConn_Device_Name", 1934, 31},
            {K::Check, 40, "CB_EthConn_En_DHCP_Cable", 1935, 1936, nullptr, 0},
            {K::Check, 68, "CB_EthConn_En_DHCP_WiFi", 1937, 1938, nullptr, 0},
            {K::Check, 96, "CB_EthConn_Enable_DNS", 1939, 1940, nullptr, 0},
            {K::Address, 124, "L_EthConn_Primary_DNS", 1941, 0, "E_EthConn_Pri_DNS_IP", 1942},
            {K::Address, 152, "L_EthConn_Secondary_DNS", 1946, 0, "E_EthConn_Sec_DNS_IP", 1947}}},
        {"CP_IEC61850_Server", 406, {
            {K::Address, 12, "L_IEC61850_Server_IP", 591, 0, "E_IEC61850_Server_IP", 592},
            {K::Address, 40, "L_IEC61850_Server_SM", 596, 0, "E_IEC61850_Server_SM", 597},
            {K::Gateway, 68, "CB_IEC61850_Server_En_GAT", 601, 602, "E_IEC61850_Server_GAT", 603},
            {K::Edit, 96, "L_IEC61850_Server_Port", 407, 0, "E_IEC61850_Server_Port", 408},
            {K::Edit, 124, "L_IEC61850_Server_Password", 409, 0, "E_IEC61850_Server_Password", 410, 0, true},
            {K::Edit, 152, "L_IEC61850_Name_of_Server", 1959, 0, "E_IEC61850_Name_of_Server", 1960, 15}}},
        {"CP_TLS_Server", 411, {
            {K::Check, 12, "CB_TLS_Server_Enable", 412, 413, nullptr, 0},
            {K::Block, 40, "L_TLS_Server_Key", 414, 0, "E_TLS_Server_Key", 415},
            {K::Edit, 68, "L_TLS_Server_Key_Pass", 416, 0, "E_TLS_Server_Key_Pass", 417, 0, true},
            {K::Block, 96, "L_TLS_Server_Server_Cert", 418, 0, "E_TLS_Server_Server_Cert", 419},
            {K::Block, 124, "L_TLS_Server_Root_Cert", 420, 0, "E_TLS_Server_Root_Cert", 421},
            {K::Check, 152, "CB_TLS_Server_En_Known_Cert", 422, 423, nullptr, 0}}},
        {"CP_Modbus_TCP_Master", 487, {
            {K::Address, 12, "L_ModbusTCPMaster_IP", 488, 0, "E_ModbusTCPMaster_IP", 489},
            {K::Address, 40, "L_ModbusTCPMaster_SM", 493, 0, "E_ModbusTCPMaster_SM", 494},
            {K::Gateway, 68, "CB_ModbusTCPMaster_En_GAT", 498, 499, "E_ModbusTCPMaster_GAT", 500},
            {K::Edit, 96, "L_ModbusTCPMaster_TimeOut", 504, 0, "E_ModbusTCPMaster_TimeOut", 505},
            {K::Edit, 124, "L_ModbusTCPMaster_CyclicDelay", 506, 0, "E_ModbusTCPMaster_CyclicDelay", 507}}},
        {"CP_NTP", 1916, {
            {K::Edit, 12, "L_NTP_Server_URL", 1917, 0, "E_NTP_Server_URL", 1918},
            {K::Edit, 40, "L_NTP_Poll_Time", 1919, 0, "E_NTP_Poll_Time", 1920}}},
    };
    return sections;
}
// clang-format on

std::string Byte_Name(const char* base, int byte)
{
    return std::string(base) + std::to_string(byte + 1);
}

void Build_Address(QWidget* body, const ParGen_Row& row, int edit_top)
{
    for (int byte = 0; byte < 4; ++byte)
        Place(new QLineEdit(body), Byte_Name(row.field, byte).c_str(), Byte_Lefts[byte], edit_top, Byte_Width,
              Edit_Height);
    for (int dot = 0; dot < 3; ++dot) {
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
        auto* edit = Place(new QLineEdit(body), row.field, Edit_Left, row.top - 3, Edit_Width, Edit_Height);
        if (row.secret) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setProperty("Secret", true);
        }
        if (row.max_length > 0) {
            edit->setMaxLength(row.max_length);
            edit->setProperty("Nominal_Max_Length", row.max_length);
        }
        break;
    }
    case Row_Kind::Address:
        Make_Label(body, row.label, Label_Left, row.top);
        Build_Address(body, row, row.top - 3);
        break;
    case Row_Kind::Check:
        Place(new QCheckBox(body), row.label, Label_Left, row.top, Check_Width, Check_Height);
        break;
    case Row_Kind::Gateway:
        Place(new QCheckBox(body), row.label, Label_Left, row.top, Gateway_Check_Width, Check_Height);
        Build_Address(body, row, row.top - 2);
        break;
    case Row_Kind::Block: {
        Make_Label(body, row.label, Label_Left, row.top);
        auto* block = Place(new Pem_Block(body), row.field, Edit_Left, row.top - 3, Edit_Width, Block_Height);
        block->setTabChangesFocus(true);
        // 23 pixels hold one line and a thin margin: a vertical scroll bar shows
        // when the text is longer; a double click opens a larger editor.
        block->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        block->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        block->document()->setDocumentMargin(1);
        block->setProperty("Label", row.label);
        break;
    }
    }
}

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
    if (row.kind == Row_Kind::Address || row.kind == Row_Kind::Gateway) {
        for (int byte = 0; byte < 4; ++byte)
            if (auto* edit = form->findChild<QWidget*>(Byte_Name(row.field, byte).c_str()))
                edit->setToolTip(Q(texts[row.hint + byte]));
    } else if (auto* edit = form->findChild<QWidget*>(row.field)) {
        edit->setToolTip(Q(texts[row.hint]));
    }
}

} // namespace

void TFParGen::Order_TAB_Panels()
{
    auto* column_layout = static_cast<QVBoxLayout*>(column_->layout());
    for (const ParGen_Section& section : Sections())
        Build_Section(section);
    column_layout->addStretch(1);
}

void TFParGen::Build_Section(const ParGen_Section& section)
{
    auto* panel = new Collapsible_Section(column_);
    panel->setObjectName(section.name);
    column_->layout()->addWidget(panel);
    for (const ParGen_Row& row : section.rows)
        Build_Row(panel->Body(), row);
    sections_.push_back(panel);
}

void TFParGen::Set_Lang()
{
    const Text_Table& texts = state_.Lang_Text;
    setWindowTitle(Q(texts[400]));
    band_.L_SW_Desc->setText(Q(texts[401]));
    band_.L_SW_Desc->adjustSize();
    Btn_OK->setText(Q(texts[402]));
    Btn_Cancel->setText(Q(texts[403]));
    Btn_OK->setToolTip(Q(texts[404]));
    Btn_Cancel->setToolTip(Q(texts[405]));
    CB_Show_Passwords->setText(Q(texts[Text_Show_Passwords]));
    CB_Show_Passwords->setToolTip(Q(texts[Text_Show_Passwords_Hint]));
    for (std::size_t i = 0; i < Sections().size(); ++i) {
        const ParGen_Section& section = Sections()[i];
        sections_[i]->Set_Caption(QString::number(i + 1) + ". " + Q(texts[section.caption]));
        for (const ParGen_Row& row : section.rows)
            Label_Row(this, texts, row);
    }
}
