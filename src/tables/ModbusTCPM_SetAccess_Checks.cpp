// The rules of a Modbus read or write rule, in the order the user meets them.
#include "tables/ModbusTCPM_SetAccess_Checks.h"


#include "localisation/Lang_Text.h"
#include "platform/Text_Compare.h"
#include "platform/Whole_Number.h"
#include "table_kit/Grid_Data.h"
#include "tables/Tables_Texts.h"

namespace {

// The Lang_Text entries of one page's messages, one per rule in order.
struct Page_Texts {
    // Each field is the Tables_Text entry reported when its rule fails. Texts_Of fills them by
    // position, so the field order and both initialiser lists must agree.
    Text_Index ip, port, slave_id, type, address, npoint, poll_time, max_error, position, bit, last_byte;
    int poll_time_min;   // a read rule must poll; a write rule may send on events only
};

// The pages differ only in their message entries and the lowest PollTime: 1 for Read, 0 for Write.
Page_Texts Texts_Of(Modbus_Page page)
{
    namespace T = Tables_Text;
    if (page == Modbus_Page::Read)
        return {T::Modbus_Read_Bad_IP,        T::Modbus_Read_Bad_Port,     T::Modbus_Read_Bad_Slave_ID,
                T::Modbus_Read_Bad_Type,      T::Modbus_Read_Bad_Address,  T::Modbus_Read_Bad_NPoint,
                T::Modbus_Read_Bad_Poll_Time, T::Modbus_Read_Bad_Max_Error, T::Modbus_Read_Bad_Position,
                T::Modbus_Read_Bad_Bit,       T::Modbus_Read_Bad_Last_Byte, 1};
    return {T::Modbus_Write_Bad_IP,        T::Modbus_Write_Bad_Port,      T::Modbus_Write_Bad_Slave_ID,
            T::Modbus_Write_Bad_Type,      T::Modbus_Write_Bad_Address,   T::Modbus_Write_Bad_NPoint,
            T::Modbus_Write_Bad_Poll_Time, T::Modbus_Write_Bad_Max_Error, T::Modbus_Write_Bad_Position,
            T::Modbus_Write_Bad_Bit,       T::Modbus_Write_Bad_Last_Byte, 0};
}

bool In_Range(std::string_view cell, std::int64_t low, std::int64_t high)
{
    // Both bounds are inclusive: Slave ID (1, 247) accepts "247" but not "248".
    std::int64_t value = Number_Or_Minus_One(cell);
    return value >= low && value <= high;
}

// Max_Time caps PollTime and MaxError; Max_Word caps Port and Address.
constexpr std::int64_t Max_Time = 100000000;
constexpr std::int64_t Max_Word = 65535;

}   // namespace

bool Check_IP_Address(std::string_view IP_Address)
{
    if (IP_Address.empty())
        return true;
    std::string_view rest = IP_Address;
    for (int round = 1; round <= 4; ++round) {
        std::size_t dot = rest.find('.');
        // A missing '.' gives an empty part before the last round.
        std::string_view part = round == 4 ? rest : rest.substr(0, dot == std::string_view::npos ? 0 : dot);
        if (!In_Range(part, 0, 255))
            return true;
        if (dot != std::string_view::npos)
            rest.remove_prefix(dot + 1);
    }
    return false;
}

// Matches "Coil Status" on both pages and "Input Status" only on the read page; any other type is
// not a bit type.
bool Is_Bit_Type(Modbus_Page page, std::string_view type)
{
    const std::string_view trimmed = Trim(type);
    if (Upper_Equals(trimmed, "COIL STATUS"))
        return true;
    return page == Modbus_Page::Read && Upper_Equals(trimmed, "INPUT STATUS");
}

int NPoint_Max(Modbus_Page page, bool bit_type)
{
    if (page == Modbus_Page::Read)
        return bit_type ? 2000 : 125;
    return bit_type ? 1968 : 123;
}

// Values are widened to 64 bits before the arithmetic. Registers take two bytes each: Position 10
// with NPoint 3 ends at byte 15. Bits pack eight to a byte from the start bit: Position 10, NPoint
// 20 and start bit 5 give 10 + 24 / 8 = 13.
std::int64_t Last_Byte_Used(bool bit_type, std::int32_t position, std::int32_t npoint, std::string_view start_bit)
{
    if (!bit_type)
        return std::int64_t{position} + 2 * std::int64_t{npoint} - 1;
    std::int64_t bit = Number_Or(start_bit, 0);
    return std::int64_t{position} + (std::int64_t{npoint} + bit - 1) / 8;
}

// Rules run in column order and the first broken one returns. A message is the Modbus_Error_Row
// text, the row number and the rule's text, plus the limit for NPoint (e.g. 125 on a read register
// rule) and for Position. The Type rule only asks for a non-empty cell.
std::optional<Grid_Fault> Check_Modbus_Row_At(Modbus_Page page, const Grid_Data& grid, int row, int nbyte,
                                              const Text_Table& texts)
{
    const Page_Texts id = Texts_Of(page);
    const Modbus_Page_Columns col = Page_Columns(page);
    auto cell = [&](int column) -> const std::string& { return grid.Cell(column, row); };
    auto fault = [&](int column, int text, std::string tail = {}) {
        return std::optional<Grid_Fault>(
            Grid_Fault{texts[Tables_Text::Modbus_Error_Row] + std::to_string(row) + texts[text] + tail,
                       Grid_Cell{column, row}});
    };
    // These are read from Type before any rule runs. An empty Type gives register limits, but the
    // Type rule fails before NPoint is reached.
    const bool bit_type = Is_Bit_Type(page, cell(Col_Type));
    const int npoint_max = NPoint_Max(page, bit_type);

    if (Check_IP_Address(cell(Col_IP_Address))) return fault(Col_IP_Address, id.ip);
    if (!In_Range(cell(Col_Port), 0, Max_Word)) return fault(Col_Port, id.port);
    if (!In_Range(cell(Col_Slave_ID), 1, 247)) return fault(Col_Slave_ID, id.slave_id);
    if (cell(Col_Type).empty()) return fault(Col_Type, id.type);
    if (!In_Range(cell(Col_Address), 0, Max_Word)) return fault(Col_Address, id.address);
    if (!In_Range(cell(Col_NPoint), 1, npoint_max)) return fault(Col_NPoint, id.npoint, std::to_string(npoint_max));
    if (!In_Range(cell(Col_PollTime), id.poll_time_min, Max_Time)) return fault(Col_PollTime, id.poll_time);
    if (!In_Range(cell(col.MaxError), 0, Max_Time)) return fault(col.MaxError, id.max_error);
    if (!In_Range(cell(col.Position), 0, nbyte - 1))
        return fault(col.Position, id.position, std::to_string(nbyte - 1));
    if (bit_type && cell(col.Bit).empty()) return fault(col.Bit, id.bit);
    // Reached only after NPoint and Position are in range, and for a bit rule only after Bit is
    // non-empty. With nbyte 100, a register rule at Position 95 with NPoint 3 ends at byte 100 and
    // fails, and the fault points at Position.
    std::int64_t last = Last_Byte_Used(bit_type, Number_Or_Minus_One(cell(col.Position)),
                                       Number_Or_Minus_One(cell(Col_NPoint)), cell(col.Bit));
    if (last >= nbyte) return fault(col.Position, id.last_byte);
    return std::nullopt;
}

std::optional<std::string> Check_Modbus_Row(Modbus_Page page, const Grid_Data& grid, int row, int nbyte,
                                            const Text_Table& texts)
{
    return Message_Of(Check_Modbus_Row_At(page, grid, row, nbyte, texts));
}

std::optional<Grid_Fault> Check_Modbus_Page(Modbus_Page page, const Grid_Data& grid, int nbyte,
                                            const Text_Table& texts)
{
    // The rows scanned are counted with the IP Address column as key. Disabled rows are skipped,
    // and the first fault found is returned.
    const int used = Used_Row_Count(grid, Col_IP_Address);
    for (int row = 1; row <= used; ++row) {
        if (!Row_Enabled(grid, row))
            continue;
        if (auto fault = Check_Modbus_Row_At(page, grid, row, nbyte, texts))
            return fault;
    }
    return std::nullopt;
}
