// The column descriptions of the two Modbus grids, the topic list and the
// table's check across both grids.
#include "tables/ModbusTCPM_SetAccess_Table.h"

#include "platform/Whole_Number.h"
#include "tables/ModbusTCPM_SetAccess_Checks.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

using namespace Grid_Colour;

Grid_Column Row_Number_Column(int header)
{
    Grid_Column column;
    column.Header_Text = header;
    column.Editor = Editor_Kind::Row_Number;
    column.Width = 40;
    return column;
}

namespace A = Modbus_Rule_Attribute;

// A column saved as the file's attribute `attribute` (see
// ModbusTCPM_SetAccess_File.h); a required one stops the reading when missing.
Grid_Column Column(int header, int hint, Editor_Kind editor, int width, Rgb colour, std::size_t attribute,
                   std::optional<std::string> missing_default = std::nullopt)
{
    Grid_Column column =
        Make_Column(header, hint, editor, width, colour, std::string(Modbus_Rule_Attribute_Names[attribute]));
    column.Required = !missing_default.has_value();
    column.Missing_Default = std::move(missing_default);
    return column;
}

Grid_Column List_Column(int header, int hint, int width, Rgb colour, std::size_t attribute,
                        std::vector<std::string> items)
{
    Grid_Column column = Column(header, hint, Editor_Kind::Drop_Down_List, width, colour, attribute);
    column.Items = std::move(items);
    return column;
}

// The hidden Topic column: saved as the topic's index in the list, read back
// through the list; a row without it gets an empty topic.
Grid_Column Topic_Column(const Publish_Topics& topics)
{
    Grid_Column column = Column(1362, 1381, Editor_Kind::Drop_Down_List, 120, Lilac, A::Index_Topic, "");
    column.Hidden = true;
    column.Items = topics.List_Publish_Topic;
    column.To_File = [&topics](const std::string& cell) {
        return std::to_string(topics.Get_Index_From_Topic(cell));
    };
    column.From_File = [&topics](const std::string& value) {
        return topics.Get_Topic_From_Index(Number_Or_Minus_One(value));
    };
    return column;
}

const std::vector<std::string> Read_Types = {"Coil Status", "Input Status", "Holding Register", "Input Register"};
const std::vector<std::string> Write_Types = {"Coil Status", "Holding Register"};
const std::vector<std::string> Start_Bits = {"0", "1", "2", "3", "4", "5", "6", "7"};

std::vector<Grid_Column> Read_Columns(const Publish_Topics& topics)
{
    using E = Editor_Kind;
    return {
        Row_Number_Column(1308),
        Column(1309, 1369, E::Data_Check_Box, 50, Orange, A::Enable, "Y"),
        Column(1310, 1370, E::Text, 101, Cyan, A::IP_Address),
        Column(1311, 1371, E::Text, 45, Cyan, A::Port),
        Column(1312, 1372, E::Text, 55, Cyan, A::Slave_ID),
        List_Column(1313, 1373, 100, Cyan, A::Type, Read_Types),
        Column(1314, 1374, E::Text, 55, Cyan, A::Address),
        Column(1315, 1375, E::Text, 45, Cyan, A::NPoint),
        Column(1316, 1376, E::Text, 60, Green, A::PollTime),
        Column(1317, 1377, E::Text, 64, Green, A::MaxError),
        List_Column(1318, 1378, 60, Pink, A::Position, Position_Items(Modbus_Data_Bytes)),
        List_Column(1319, 1379, 60, Pink, A::Bit, Start_Bits),
        Column(1320, 1380, E::Data_Check_Box, 40, Yellow, A::Swap, "N"),
        Column(1400, 1402, E::Data_Check_Box, 80, Yellow, A::SwapWord, "N"),
        Topic_Column(topics),
        Column(1321, 1382, E::Text, 260, White, A::Mnemonic),
    };
}

std::vector<Grid_Column> Write_Columns()
{
    using E = Editor_Kind;
    return {
        Row_Number_Column(1322),
        Column(1323, 1383, E::Data_Check_Box, 50, Orange, A::Enable, "Y"),
        Column(1324, 1384, E::Text, 101, Cyan, A::IP_Address),
        Column(1325, 1385, E::Text, 45, Cyan, A::Port),
        Column(1326, 1386, E::Text, 55, Cyan, A::Slave_ID),
        List_Column(1327, 1387, 100, Cyan, A::Type, Write_Types),
        Column(1328, 1388, E::Text, 55, Cyan, A::Address),
        Column(1329, 1389, E::Text, 45, Cyan, A::NPoint),
        Column(1330, 1390, E::Text, 60, Green, A::PollTime),
        Column(1331, 1391, E::Data_Check_Box, 66, Green, A::OnChange),
        Column(1332, 1392, E::Data_Check_Box, 56, Green, A::OnCMD, "N"),
        Column(1333, 1393, E::Text, 62, Green, A::MaxError),
        List_Column(1334, 1394, 55, Pink, A::Position, Position_Items(Modbus_Data_Bytes)),
        List_Column(1335, 1395, 55, Pink, A::Bit, Start_Bits),
        Column(1336, 1396, E::Data_Check_Box, 40, Yellow, A::Swap, "N"),
        Column(1401, 1403, E::Data_Check_Box, 80, Yellow, A::SwapWord, "N"),
        Column(1337, 1397, E::Text, 150, White, A::Mnemonic),
    };
}

}   // namespace

Modbus_Page_Columns Page_Columns(Modbus_Page page)
{
    if (page == Modbus_Page::Read)
        return {Read_Col_MaxError, Read_Col_Position, Read_Col_Bit, Read_Col_Mnemonic};
    return {Write_Col_MaxError, Write_Col_Position, Write_Col_Bit, Write_Col_Mnemonic};
}

std::string Publish_Topics::Get_Topic_From_Index(int index) const
{
    if (index < 0 || index >= static_cast<int>(List_Publish_Topic.size()))
        return {};
    return List_Publish_Topic[static_cast<std::size_t>(index)];
}

int Publish_Topics::Get_Index_From_Topic(std::string_view topic) const
{
    for (std::size_t i = 0; i < List_Publish_Topic.size(); ++i)
        if (List_Publish_Topic[i] == topic)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> Position_Items(int count)
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        items.push_back(std::to_string(i));
    return items;
}

namespace {

// Position lists are only ever made by Position_Items, so a list of the right
// length is already the right one; every showing would otherwise make a
// thousand and a half texts per grid anew.
void Refill_Position_Items(Grid_Data& grid, int column, int count)
{
    if (grid.Column(column).Items.size() != static_cast<std::size_t>(count))
        grid.Set_Items(column, Position_Items(count));
}

}   // namespace

Modbus_Access_Table::Modbus_Access_Table()
    : Read(Read_Columns(Topics), Modbus_Rows), Write(Write_Columns(), Modbus_Rows)
{
}

void Modbus_Access_Table::Init_Rows()
{
    NByte_IN = Modbus_Data_Bytes;
    NByte_OUT = Modbus_Data_Bytes;
    Refill_Position_Items(Read, Read_Col_Position, NByte_IN);
    Refill_Position_Items(Write, Write_Col_Position, NByte_OUT);
    Read.Init_Rows();
    Write.Init_Rows();
}

std::optional<Modbus_Fault> Modbus_Access_Table::First_Fault(const Text_Table& texts) const
{
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write})
        if (std::optional<Grid_Fault> fault = Check_Modbus_Page(page, Grid(page), NByte(page), texts))
            return Modbus_Fault{*fault, page};
    return std::nullopt;
}

std::optional<std::string> Modbus_Access_Table::Controllo_dati(const Text_Table& texts) const
{
    std::optional<Modbus_Fault> fault = First_Fault(texts);
    if (!fault)
        return std::nullopt;
    return fault->Message;
}
