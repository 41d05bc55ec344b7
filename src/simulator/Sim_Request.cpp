// The table of functions the simulated slaves serve.
#include "simulator/Sim_Request.h"

namespace {

// Where a function's quantities lie: a range (address, count), one point
// (address only), or a read range and a write range (function 23).
enum class Layout { Range, Single, Read_Write };

struct Function_Served {
    int Function;
    Sim_Table Table;
    bool Write;
    Layout Where;
    int Max_Count;        // of the range; of the read range for function 23
    int Max_Write_Count;  // of the write range of function 23
};

constexpr Function_Served Functions_Served[] = {
    {1, Sim_Table::Coils, false, Layout::Range, 2000, 0},
    {2, Sim_Table::Discrete_Inputs, false, Layout::Range, 2000, 0},
    {3, Sim_Table::Holding_Registers, false, Layout::Range, 125, 0},
    {4, Sim_Table::Input_Registers, false, Layout::Range, 125, 0},
    {5, Sim_Table::Coils, true, Layout::Single, 1, 0},
    {6, Sim_Table::Holding_Registers, true, Layout::Single, 1, 0},
    {15, Sim_Table::Coils, true, Layout::Range, 1968, 0},
    {16, Sim_Table::Holding_Registers, true, Layout::Range, 123, 0},
    {22, Sim_Table::Holding_Registers, true, Layout::Single, 1, 0},
    {23, Sim_Table::Holding_Registers, false, Layout::Read_Write, 125, 121},
};

int Word_At(const std::uint8_t* frame, std::size_t length, std::size_t offset)
{
    if (offset + 1 >= length)
        return -1;
    return frame[offset] << 8 | frame[offset + 1];
}

bool Quantity_Fits(int count, int max_count)
{
    return count >= 1 && count <= max_count;
}

}   // namespace

bool Request_Shape::Writes() const
{
    for (const Request_Access& access : Access)
        if (access.Write)
            return true;
    return false;
}

Request_Shape Shape_Of_Request(const std::uint8_t* frame, std::size_t length)
{
    Request_Shape shape;
    if (length <= Mbap_Length)
        return shape;
    shape.Unit = frame[Mbap_Length - 1];
    shape.Function = frame[Mbap_Length];
    const std::size_t data = Mbap_Length + 1;
    for (const Function_Served& served : Functions_Served) {
        if (served.Function != shape.Function)
            continue;
        shape.Supported = true;
        const int address = Word_At(frame, length, data);
        const int count = served.Where == Layout::Single ? 1 : Word_At(frame, length, data + 2);
        if (address < 0 || !Quantity_Fits(count, served.Max_Count))
            return shape;
        if (served.Where == Layout::Read_Write) {
            const int write_address = Word_At(frame, length, data + 4);
            const int write_count = Word_At(frame, length, data + 6);
            if (write_address < 0 || !Quantity_Fits(write_count, served.Max_Write_Count))
                return shape;
            // Written first, then read, as the function is defined.
            shape.Access.push_back({served.Table, write_address, write_count, true});
        }
        shape.Access.push_back({served.Table, address, count, served.Write});
        shape.Quantity_Ok = true;
        return shape;
    }
    return shape;
}
