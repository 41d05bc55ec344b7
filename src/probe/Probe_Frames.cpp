// Framing the probe's read requests and checking the answers field by field.
#include "probe/Probe_Frames.h"

#include "probe/Probe_Rules.h"

namespace {

constexpr std::uint8_t Exception_Flag = 0x80;

int Word_At(const std::uint8_t* bytes)
{
    // Big-endian, as Modbus sends its words: bytes 0x01 and 0x2C give 0x012C, which is 300.
    return bytes[0] << 8 | bytes[1];
}

void Put_Word(std::vector<std::uint8_t>& bytes, int value)
{
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

bool Asks_Bits(const Read_Request& request)
{
    // These are the two bit reads; the register reads carry two bytes per point instead.
    return request.Function == Read_Coils || request.Function == Read_Discrete_Inputs;
}

Answer_Check Mismatch(Answer_Fault fault, long got, long expected)
{
    return {fault, got, expected};
}

}   // namespace

bool Is_Read_Function(int function)
{
    return function == Read_Coils || function == Read_Discrete_Inputs || function == Read_Holding_Registers
           || function == Read_Input_Registers;
}

Read_Request Request_Of(const Probe_Rule& rule, std::uint16_t transaction)
{
    return {transaction, rule.Slave_ID, rule.Function, rule.Address, rule.NPoint};
}

std::vector<std::uint8_t> Request_Bytes(const Read_Request& request)
{
    if (!Is_Read_Function(request.Function))
        return {};
    std::vector<std::uint8_t> bytes;
    Put_Word(bytes, request.Transaction);
    Put_Word(bytes, 0);   // protocol identifier
    Put_Word(bytes, 6);   // what follows: unit, function, address, count
    bytes.push_back(static_cast<std::uint8_t>(request.Unit));
    bytes.push_back(static_cast<std::uint8_t>(request.Function));
    Put_Word(bytes, request.Address);
    Put_Word(bytes, request.Count);
    return bytes;
}

std::size_t Data_Bytes_Asked(const Read_Request& request)
{
    // A negative count is taken as zero points. Bits pack eight to a byte, rounded up, so 10 coils
    // ask (10 + 7) / 8 = 2 bytes, while 10 registers ask 20.
    const std::size_t count = request.Count < 0 ? 0 : static_cast<std::size_t>(request.Count);
    return Asks_Bits(request) ? (count + 7) / 8 : 2 * count;
}

Answer_Check Check_Answer_Head(const Read_Request& request, const std::uint8_t* head, bool& exception,
                               std::size_t& rest)
{
    // Fields are checked in header order and the first mismatch is returned, so no later field is
    // looked at once one fails.
    if (Word_At(head) != request.Transaction)
        return Mismatch(Answer_Fault::Transaction, Word_At(head), request.Transaction);
    if (Word_At(head + 2) != 0)
        return Mismatch(Answer_Fault::Protocol, Word_At(head + 2), 0);
    if (head[6] != request.Unit)
        return Mismatch(Answer_Fault::Unit, head[6], request.Unit);
    const int function = head[7];
    // An exception answer echoes the function with the high bit set: a request for function 3 is
    // answered with 0x83.
    exception = function == (request.Function | Exception_Flag);
    if (!exception && function != request.Function)
        return Mismatch(Answer_Fault::Function, function, request.Function);
    // The MBAP length counts the unit, the function and what follows them.
    rest = exception ? 1 : 1 + Data_Bytes_Asked(request);
    // Worked through for 10 holding registers: rest is 1 + 20 = 21 (byte count and data) and the
    // length must be 23. An exception has rest 1 (its code) and length 3.
    const long length = static_cast<long>(rest) + 2;
    if (Word_At(head + 4) != length)
        return Mismatch(Answer_Fault::Length, Word_At(head + 4), length);
    return {};
}

Answer_Check Check_Byte_Count(const Read_Request& request, std::uint8_t byte_count)
{
    const std::size_t asked = Data_Bytes_Asked(request);
    if (byte_count != asked)
        return Mismatch(Answer_Fault::Byte_Count, byte_count, static_cast<long>(asked));
    return {};
}

std::vector<std::uint16_t> Answer_Values(const Read_Request& request, const std::uint8_t* data)
{
    // The data must hold Data_Bytes_Asked bytes, which Check_Byte_Count has confirmed. Bits are
    // taken least significant first, so point 9 is bit 1 of data[1].
    std::vector<std::uint16_t> values(request.Count < 0 ? 0 : static_cast<std::size_t>(request.Count));
    const bool bits = Asks_Bits(request);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = bits ? (data[i / 8] >> (i % 8)) & 1 : static_cast<std::uint16_t>(Word_At(data + 2 * i));
    return values;
}
