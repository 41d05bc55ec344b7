// The first sections of the report: the title page with its summary, the
// communication parameters grouped as the Set Communication dialog groups
// them (secrets only "set" or "not set"), and the enabled rows of the
// IEC 61850 variables and of the Modbus rules, grouped by slave.
#include <map>
#include <tuple>

#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"
#include "parameters/Parameters_Texts.h"
#include "report/Report_Inputs.h"
#include "report/Report_Texts.h"
#include "shell/Version_Check.h"
#include "tables/IEC61850_Variables_Table.h"
#include "tls_check/Tls_Texts.h"
#include "data_map/Map_Text.h"

namespace {

// These three builders set only the kind and its one payload; every other member of the block
// keeps its default.
Report_Block Fields_Block(std::vector<Report_Field> fields)
{
    Report_Block block;
    block.kind = Report_Block::Kind::Fields;
    block.fields = std::move(fields);
    return block;
}

Report_Block Heading_Block(std::string text)
{
    Report_Block block;
    block.kind = Report_Block::Kind::Heading;
    block.text = std::move(text);
    return block;
}

Report_Block Paragraph_Block(std::string text)
{
    Report_Block block;
    block.kind = Report_Block::Kind::Paragraph;
    block.text = std::move(text);
    return block;
}

// The order of the checks matters. A compile failure wins, because there is nothing to compare
// against. Next, an empty first bank counts as no readable images. Only then are both banks
// compared, byte for byte, with the images compiled in memory.
std::string Images_State_Text(const Report_Inputs& inputs, const Text_Table& texts)
{
    if (!inputs.compile_problem.empty())
        return Fill_Text(texts[Report_Text::Not_Compiled], {inputs.compile_problem});
    if (inputs.written.Bank1.empty())
        return texts[Report_Text::Images_Missing];
    const bool same = inputs.written.Bank1 == inputs.compiled.Bank1 && inputs.written.Bank2 == inputs.compiled.Bank2;
    return texts[same ? Report_Text::Images_Match : Report_Text::Images_Differ];
}

// The value of a key as the dialog shows it: a flag as yes or no, a secret
// as set or not set, anything else as held.
enum class Shown { Value, Flag, Secret, Address, Address_If_On };

// `key` is a ParGen_Values index. For an address it is the first of four consecutive octet keys.
struct Parameter_Line {
    Text_Index label;
    std::size_t key;
    Shown shown;
};

struct Parameter_Group {
    Text_Index title;
    std::vector<Parameter_Line> lines;
};

// The groups and rows of the Set Communication dialog, in its order.
const std::vector<Parameter_Group>& Parameter_Groups()
{
    namespace P = Parameters_Text;
    // The table is built once, on the first call, so each ParGen_Index lookup runs only once per
    // run.
    static const std::vector<Parameter_Group> groups = {
        {P::Section_Ethernet_Connection,
         {{P::EthConn_Device_Name, ParGen_Index("Eth_Conn_Device_Name"), Shown::Value},
          {P::EthConn_En_DHCP_Cable, ParGen_Index("Eth_Conn_DHCP_Cable"), Shown::Flag},
          {P::EthConn_En_DHCP_WiFi, ParGen_Index("Eth_Conn_DHCP_WiFi"), Shown::Flag},
          {P::EthConn_Enable_DNS, ParGen_Index("Eth_Conn_Enable_DNS"), Shown::Flag},
          {P::EthConn_Primary_DNS, ParGen_Index("Eth_Conn_Primary_DNS1"), Shown::Address},
          {P::EthConn_Secondary_DNS, ParGen_Index("Eth_Conn_Secondary_DNS1"), Shown::Address}}},
        {P::Section_IEC61850_Server,
         {{P::IEC61850_Server_IP, ParGen_Index("IEC61850_Server_IP1"), Shown::Address},
          {P::IEC61850_Server_SM, ParGen_Index("IEC61850_Server_SM1"), Shown::Address},
          {P::IEC61850_Server_En_GAT, ParGen_Index("IEC61850_Server_GAT1"), Shown::Address_If_On},
          {P::IEC61850_Server_Port, ParGen_Index("IEC61850_Server_Port"), Shown::Value},
          {P::IEC61850_Server_Password, ParGen_Index("IEC61850_Server_Password"), Shown::Secret},
          {P::IEC61850_Name_of_Server, ParGen_Index("IEC61850_Server_Name_Of_Server"), Shown::Value}}},
        {P::Section_TLS_Server,
         {{P::TLS_Server_Enable, ParGen_Index("TLS_Server_Enable"), Shown::Flag},
          {P::TLS_Server_Key, ParGen_Index("TLS_Server_Key"), Shown::Secret},
          {P::TLS_Server_Key_Pass, ParGen_Index("TLS_Server_Key_Password"), Shown::Secret},
          {P::TLS_Server_Server_Cert, ParGen_Index("TLS_Server_Server_Certificate"), Shown::Secret},
          {P::TLS_Server_Root_Cert, ParGen_Index("TLS_Server_Root_Certificate"), Shown::Secret},
          {P::TLS_Server_En_Known_Cert, ParGen_Index("TLS_Server_Enable_Known_Cert"), Shown::Flag}}},
        {P::Section_Modbus_TCP_Master,
         {{P::ModbusTCPMaster_IP, ParGen_Index("Modbus_TCP_Master_IP1"), Shown::Address},
          {P::ModbusTCPMaster_SM, ParGen_Index("Modbus_TCP_Master_SM1"), Shown::Address},
          {P::ModbusTCPMaster_En_GAT, ParGen_Index("Modbus_TCP_Master_GAT1"), Shown::Address_If_On},
          {P::ModbusTCPMaster_TimeOut, ParGen_Index("Modbus_TCP_Master_TimeOut"), Shown::Value},
          {P::ModbusTCPMaster_CyclicDelay, ParGen_Index("Modbus_TCP_Master_Cyclic"), Shown::Value}}},
        {P::Section_NTP,
         {{P::NTP_Server_URL, ParGen_Index("NTP_Server_URL"), Shown::Value},
          {P::NTP_Poll_Time, ParGen_Index("NTP_Poll_Time"), Shown::Value}}},
    };
    return groups;
}

std::string Shown_Value(const ParGen_Values& values, const Parameter_Line& line, const Text_Table& texts)
{
    switch (line.shown) {
    // A flag shows the localised yes or no from Is_On.
    case Shown::Flag: return Yes_No(Is_On(values, line.key), texts);
    // The certificates are public, but their text is long; the TLS section
    // describes them. The key and both passwords never leave the folder.
    case Shown::Secret: return texts[values[line.key].empty() ? Report_Text::Not_Set : Report_Text::Set];
    // Reads the four values starting at `key` as one dotted address.
    case Shown::Address: return Dotted_Address(values, line.key);
    // For example, if `key` is k, the gateway's octets are k to k+3 and its switch is k+4. When
    // the switch is off, the row shows the same "no" as a flag.
    case Shown::Address_If_On:
        // The gateway's switch is the key after its four octets.
        return Is_On(values, line.key + 4) ? Dotted_Address(values, line.key) : Yes_No(false, texts);
    case Shown::Value: break;
    }
    // A plain value appears exactly as stored, including an empty string.
    return values[line.key];
}

// A cell as its dialog shows it: a real check box by its state.
std::string Cell_Text(const Grid_Data& grid, int column, int row, const Text_Table& texts)
{
    // Only columns whose editor is a check box are translated to yes or no; other cells keep their
    // stored text.
    if (grid.Column(column).Editor == Editor_Kind::Check_Box)
        return Yes_No(grid.Checked(column, row), texts);
    return grid.Cell(column, row);
}

// The cells of an enabled row, without the row number and Enable columns
// and without hidden ones; the header from the columns' own texts.
Report_Table Grid_Table(const Grid_Data& grid, const std::vector<int>& rows, const Text_Table& texts)
{
    // The first column holds the grid's own row number under "#". This lets a reader find the row
    // in the dialog.
    Report_Table table;
    table.header.push_back("#");
    // Columns 0 and 1 are skipped. The header and every row apply the same Hidden test, so cells
    // stay aligned with their headers.
    for (int column = 2; column < grid.Column_Count(); ++column)
        if (!grid.Column(column).Hidden)
            table.header.push_back(texts[grid.Column(column).Header_Text]);
    for (int row : rows) {
        std::vector<std::string> cells{std::to_string(row)};
        for (int column = 2; column < grid.Column_Count(); ++column)
            if (!grid.Column(column).Hidden)
                cells.push_back(Cell_Text(grid, column, row, texts));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// With no rows, shows the No_Rows sentence instead of a table with only a header.
Report_Block Table_Or_None(const Grid_Data& grid, const std::vector<int>& rows,
                           const Text_Table& texts)
{
    if (rows.empty())
        return Paragraph_Block(texts[Report_Text::No_Rows]);
    Report_Block block;
    block.kind = Report_Block::Kind::Table;
    block.table = Grid_Table(grid, rows, texts);
    return block;
}

// Rules are grouped by the exact text of address, port and slave ID. For example, "502" and "0502"
// are different slaves.
void Add_Page_Rules(Report_Section& section, const Grid_Data& grid, Text_Index title, const Text_Table& texts)
{
    section.blocks.push_back(Heading_Block(texts[title]));
    const std::vector<int> rows = Enabled_Rows(grid, Col_IP_Address);
    if (rows.empty()) {
        section.blocks.push_back(Paragraph_Block(texts[Report_Text::No_Rows]));
        return;
    }
    // Slaves in the order their first rule comes.
    using Slave = std::tuple<std::string, std::string, std::string>;
    std::vector<Slave> order;
    std::map<Slave, std::vector<int>> rows_of;
    for (int row : rows) {
        Slave slave{grid.Cell(Col_IP_Address, row), grid.Cell(Col_Port, row), grid.Cell(Col_Slave_ID, row)};
        // The map's `[]` creates an empty list on first access, so an empty list means the slave
        // is new. The slave is then added to `order` once.
        if (rows_of[slave].empty())
            order.push_back(slave);
        rows_of[slave].push_back(row);
    }
    // For example, rows 1 (A), 2 (B) and 3 (A) give slave A with rows 1 and 3, then slave B with
    // row 2. Each slave gets a line with its count and then its table.
    for (const Slave& slave : order) {
        const auto& [address, port, id] = slave;
        section.blocks.push_back(Paragraph_Block(Fill_Text(
            texts[Report_Text::Slave_Line], {address, port, id, std::to_string(rows_of[slave].size())})));
        section.blocks.push_back(Table_Or_None(grid, rows_of[slave], texts));
    }
}

} // namespace

// Row numbers start at 1 and run up to Used_Row_Count, as measured on `key_column`. Only rows that
// Row_Enabled accepts are kept, in increasing order.
std::vector<int> Enabled_Rows(const Grid_Data& grid, int key_column)
{
    std::vector<int> rows;
    const int used = Used_Row_Count(grid, key_column);
    for (int row = 1; row <= used; ++row)
        if (Row_Enabled(grid, row))
            rows.push_back(row);
    return rows;
}

std::string Yes_No(bool on, const Text_Table& texts)
{
    return texts[on ? Report_Text::Yes : Report_Text::No];
}

std::string Dotted_Address(const ParGen_Values& values, std::size_t first)
{
    return values[first] + "." + values[first + 1] + "." + values[first + 2] + "." + values[first + 3];
}

// The first block of fields identifies the configuration. The summary that follows counts enabled
// rows, as the later sections list them, and gives a one-line result from each check.
Report_Section Title_Section(const Report_Inputs& inputs, const std::string& made_on, const Text_Table& texts)
{
    namespace R = Report_Text;
    Report_Section section;
    section.title = texts[R::Title];
    const Finding_Counts map_counts = inputs.map.Counts();
    // Both addresses use the first octet key of each block.
    section.blocks.push_back(Fields_Block({
        {texts[R::Configuration], inputs.name},
        {texts[R::IEC61850_Address], Dotted_Address(inputs.parameters, ParGen_Index("IEC61850_Server_IP1"))},
        {texts[R::Modbus_Address], Dotted_Address(inputs.parameters, ParGen_Index("Modbus_TCP_Master_IP1"))},
        {texts[R::Made_On], made_on},
        {texts[R::Tool_Version], Own_Version},
    }));
    section.blocks.push_back(Heading_Block(texts[R::Summary]));
    section.blocks.push_back(Fields_Block({
        {texts[R::Count_Variables],
         std::to_string(Enabled_Rows(inputs.sources.Variables, IEC_Col_Name).size())},
        {texts[R::Count_Read_Rules], std::to_string(Enabled_Rows(inputs.sources.Rules.Read, Col_IP_Address).size())},
        {texts[R::Count_Write_Rules],
         std::to_string(Enabled_Rows(inputs.sources.Rules.Write, Col_IP_Address).size())},
        {texts[R::Count_Known], std::to_string(inputs.known.size())},
        {texts[R::Map_Findings], Summary_Text(map_counts, texts)},
        {texts[R::Tls_Findings], Tls_Summary(texts, inputs.tls)},
        {texts[R::Images_State], Images_State_Text(inputs, texts)},
    }));
    return section;
}

Report_Section Parameters_Section(const ParGen_Values& values, const Text_Table& texts)
{
    Report_Section section;
    section.title = texts[Report_Text::Parameters];
    // Each group gets a heading and then one field table, in the order Parameter_Groups lists
    // them.
    for (const Parameter_Group& group : Parameter_Groups()) {
        section.blocks.push_back(Heading_Block(texts[group.title]));
        std::vector<Report_Field> fields;
        for (const Parameter_Line& line : group.lines)
            fields.push_back({texts[line.label], Shown_Value(values, line, texts)});
        section.blocks.push_back(Fields_Block(std::move(fields)));
    }
    return section;
}

Report_Section Variables_Section(const Grid_Data& variables, const Text_Table& texts)
{
    Report_Section section;
    section.title = texts[Report_Text::Variables];
    section.blocks.push_back(Table_Or_None(variables, Enabled_Rows(variables, IEC_Col_Name), texts));
    return section;
}

Report_Section Rules_Section(const Modbus_Access_Table& rules, const Text_Table& texts)
{
    Report_Section section;
    section.title = texts[Report_Text::Rules];
    // The read page comes before the write page, each under its own heading.
    Add_Page_Rules(section, rules.Read, Report_Text::Read_Rules, texts);
    Add_Page_Rules(section, rules.Write, Report_Text::Write_Rules, texts);
    return section;
}
