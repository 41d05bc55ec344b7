// The column descriptions of the two Modbus grids, the topic list and the
// table's check across both grids.
#include "tables/ModbusTCPM_SetAccess_Table.h"

#include "platform/Whole_Number.h"
#include "tables/ModbusTCPM_SetAccess_Checks.h"
#include "tables/Tables_Texts.h"
#include "tables/ModbusTCPM_SetAccess_File.h"

namespace {

using namespace Grid_Colour;

Grid_Column Row_Number_Column(int header)
{
    // Built field by field rather than through Make_Column, so every field other than header,
    // editor and width keeps its default.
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
    // Even an empty default, as the Topic column passes, makes a column optional.
    column.Required = !missing_default.has_value();
    column.Missing_Default = std::move(missing_default);
    return column;
}

Grid_Column List_Column(int header, int hint, int width, Rgb colour, std::size_t attribute,
                        std::vector<std::string> items)
{
    // No default is passed, so every list column is Required: a row lacking Type, Position or Bit
    // stops the reading.
    Grid_Column column = Column(header, hint, Editor_Kind::Drop_Down_List, width, colour, attribute);
    column.Items = std::move(items);
    return column;
}

// The hidden Topic column: saved as the topic's index in the list, read back
// through the list; a row without it gets an empty topic.
Grid_Column Topic_Column(const Publish_Topics& topics)
{
    // Items is copied from the list here, but To_File and From_File keep a reference to `topics`.
    // That Publish_Topics must outlive the column, and later list changes reach the conversions
    // but not the drop-down. With the list {"a", "b"}, "b" is saved as "1" and read back as "b".
    // An unknown topic is saved as "-1", which reads back as an empty topic.
    Grid_Column column = Column(Tables_Text::Modbus_Col_Topic, Tables_Text::Modbus_Col_Topic_Hint,
                                Editor_Kind::Drop_Down_List, 120, Lilac, A::Index_Topic, "");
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

// Only the read page offers the input types; Is_Bit_Type treats "Input Status" as bits on that
// page alone.
const std::vector<std::string> Read_Types = {"Coil Status", "Input Status", "Holding Register", "Input Register"};
const std::vector<std::string> Write_Types = {"Coil Status", "Holding Register"};
const std::vector<std::string> Start_Bits = {"0", "1", "2", "3", "4", "5", "6", "7"};

// The order must follow the Read_Col_* indexes used by Page_Columns and the checks. The read grid
// has the hidden Topic column but no On Change or On CMD. Enable, Swap, Swap Word and the topic
// are optional here, and all other attributes are required.
std::vector<Grid_Column> Read_Columns(const Publish_Topics& topics)
{
    namespace T = Tables_Text;
    using E = Editor_Kind;
    return {
        Row_Number_Column(T::Modbus_Read_Col_Row_Number),
        Column(T::Modbus_Read_Col_Enable, T::Modbus_Read_Col_Enable_Hint, E::Data_Check_Box, 50, Orange, A::Enable, "Y"),
        Column(T::Modbus_Read_Col_IP_Address, T::Modbus_Read_Col_IP_Address_Hint, E::Text, 101, Cyan, A::IP_Address),
        Column(T::Modbus_Read_Col_Port, T::Modbus_Read_Col_Port_Hint, E::Text, 45, Cyan, A::Port),
        Column(T::Modbus_Read_Col_Slave_ID, T::Modbus_Read_Col_Slave_ID_Hint, E::Text, 55, Cyan, A::Slave_ID),
        List_Column(T::Modbus_Read_Col_Type, T::Modbus_Read_Col_Type_Hint, 100, Cyan, A::Type, Read_Types),
        Column(T::Modbus_Read_Col_Address, T::Modbus_Read_Col_Address_Hint, E::Text, 55, Cyan, A::Address),
        Column(T::Modbus_Read_Col_NPoint, T::Modbus_Read_Col_NPoint_Hint, E::Text, 45, Cyan, A::NPoint),
        Column(T::Modbus_Read_Col_Poll_Time, T::Modbus_Read_Col_Poll_Time_Hint, E::Text, 60, Green, A::PollTime),
        Column(T::Modbus_Read_Col_Max_Error, T::Modbus_Read_Col_Max_Error_Hint, E::Text, 64, Green, A::MaxError),
        List_Column(T::Modbus_Read_Col_Position, T::Modbus_Read_Col_Position_Hint,
                    60, Pink, A::Position, Position_Items(Modbus_Data_Bytes)),
        List_Column(T::Modbus_Read_Col_Bit, T::Modbus_Read_Col_Bit_Hint, 60, Pink, A::Bit, Start_Bits),
        Column(T::Modbus_Read_Col_Swap, T::Modbus_Read_Col_Swap_Hint, E::Data_Check_Box, 40, Yellow, A::Swap, "N"),
        Column(T::Modbus_Read_Col_Swap_Word, T::Modbus_Read_Col_Swap_Word_Hint,
               E::Data_Check_Box, 80, Yellow, A::SwapWord, "N"),
        Topic_Column(topics),
        Column(T::Modbus_Read_Col_Mnemonic, T::Modbus_Read_Col_Mnemonic_Hint, E::Text, 260, White, A::Mnemonic),
    };
}

// Like the read list without the topic, plus On Change, which has no default and so is required,
// and On CMD, which defaults to "N". The order must follow the Write_Col_* indexes.
std::vector<Grid_Column> Write_Columns()
{
    namespace T = Tables_Text;
    using E = Editor_Kind;
    return {
        Row_Number_Column(T::Modbus_Write_Col_Row_Number),
        Column(T::Modbus_Write_Col_Enable, T::Modbus_Write_Col_Enable_Hint,
               E::Data_Check_Box, 50, Orange, A::Enable, "Y"),
        Column(T::Modbus_Write_Col_IP_Address, T::Modbus_Write_Col_IP_Address_Hint, E::Text, 101, Cyan, A::IP_Address),
        Column(T::Modbus_Write_Col_Port, T::Modbus_Write_Col_Port_Hint, E::Text, 45, Cyan, A::Port),
        Column(T::Modbus_Write_Col_Slave_ID, T::Modbus_Write_Col_Slave_ID_Hint, E::Text, 55, Cyan, A::Slave_ID),
        List_Column(T::Modbus_Write_Col_Type, T::Modbus_Write_Col_Type_Hint, 100, Cyan, A::Type, Write_Types),
        Column(T::Modbus_Write_Col_Address, T::Modbus_Write_Col_Address_Hint, E::Text, 55, Cyan, A::Address),
        Column(T::Modbus_Write_Col_NPoint, T::Modbus_Write_Col_NPoint_Hint, E::Text, 45, Cyan, A::NPoint),
        Column(T::Modbus_Write_Col_Poll_Time, T::Modbus_Write_Col_Poll_Time_Hint, E::Text, 60, Green, A::PollTime),
        Column(T::Modbus_Write_Col_On_Change, T::Modbus_Write_Col_On_Change_Hint,
               E::Data_Check_Box, 66, Green, A::OnChange),
        Column(T::Modbus_Write_Col_On_CMD, T::Modbus_Write_Col_On_CMD_Hint, E::Data_Check_Box, 56, Green, A::OnCMD, "N"),
        Column(T::Modbus_Write_Col_Max_Error, T::Modbus_Write_Col_Max_Error_Hint, E::Text, 62, Green, A::MaxError),
        List_Column(T::Modbus_Write_Col_Position, T::Modbus_Write_Col_Position_Hint,
                    55, Pink, A::Position, Position_Items(Modbus_Data_Bytes)),
        List_Column(T::Modbus_Write_Col_Bit, T::Modbus_Write_Col_Bit_Hint, 55, Pink, A::Bit, Start_Bits),
        Column(T::Modbus_Write_Col_Swap, T::Modbus_Write_Col_Swap_Hint, E::Data_Check_Box, 40, Yellow, A::Swap, "N"),
        Column(T::Modbus_Write_Col_Swap_Word, T::Modbus_Write_Col_Swap_Word_Hint,
               E::Data_Check_Box, 80, Yellow, A::SwapWord, "N"),
        Column(T::Modbus_Write_Col_Mnemonic, T::Modbus_Write_Col_Mnemonic_Hint, E::Text, 150, White, A::Mnemonic),
    };
}

}   // namespace

// Only these four columns need a page. Columns up to Poll Time sit at the same places in both
// lists and use the shared Col_* indexes, while the write page's On Change and On CMD shift Max
// Error and the columns after it.
Modbus_Page_Columns Page_Columns(Modbus_Page page)
{
    if (page == Modbus_Page::Read)
        return {Read_Col_MaxError, Read_Col_Position, Read_Col_Bit, Read_Col_Mnemonic};
    return {Write_Col_MaxError, Write_Col_Position, Write_Col_Bit, Write_Col_Mnemonic};
}

std::string Publish_Topics::Get_Topic_From_Index(int index) const
{
    // Any index outside 0 ... size - 1, including -1, gives an empty topic.
    if (index < 0 || index >= static_cast<int>(List_Publish_Topic.size()))
        return {};
    return List_Publish_Topic[static_cast<std::size_t>(index)];
}

int Publish_Topics::Get_Index_From_Topic(std::string_view topic) const
{
    // Searches in order and returns the first match, so a topic listed twice maps to its lower
    // index; no match gives -1.
    for (std::size_t i = 0; i < List_Publish_Topic.size(); ++i)
        if (List_Publish_Topic[i] == topic)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> Position_Items(int count)
{
    std::vector<std::string> items;
    // A zero or negative count gives an empty list; a count of 3 gives "0", "1", "2".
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

// Read_Columns takes its list and reference from the Topics member, so Topics must be declared
// before Read.
Modbus_Access_Table::Modbus_Access_Table()
    : Read(Read_Columns(Topics), Modbus_Rows), Write(Write_Columns(), Modbus_Rows)
{
}

void Modbus_Access_Table::Init_Rows()
{
    // Both sizes return to Modbus_Data_Bytes. Each Position list is rebuilt to offer 0 ... NByte -
    // 1 only if its length differs, and this happens before the grids' rows are initialised.
    NByte_IN = Modbus_Data_Bytes;
    NByte_OUT = Modbus_Data_Bytes;
    Refill_Position_Items(Read, Read_Col_Position, NByte_IN);
    Refill_Position_Items(Write, Write_Col_Position, NByte_OUT);
    Read.Init_Rows();
    Write.Init_Rows();
}

std::optional<Modbus_Fault> Modbus_Access_Table::First_Fault(const Text_Table& texts) const
{
    // The read page is checked fully before the write page, so a read fault hides any write fault.
    // The page travels with the fault so the caller knows which grid holds the cell.
    for (Modbus_Page page : {Modbus_Page::Read, Modbus_Page::Write})
        if (std::optional<Grid_Fault> fault = Check_Modbus_Page(page, Grid(page), NByte(page), texts))
            return Modbus_Fault{*fault, page};
    return std::nullopt;
}

std::optional<std::string> Modbus_Access_Table::Check_Data(const Text_Table& texts) const
{
    // Only the message is kept; no fault means both pages pass.
    std::optional<Modbus_Fault> fault = First_Fault(texts);
    if (!fault)
        return std::nullopt;
    return fault->Message;
}
