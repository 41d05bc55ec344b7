// The Modbus TCP frames of the probe: the read request it sends, and the
// checks an answer passes before it counts. The probe frames its own
// requests (libmodbus bounds only the gap between the bytes of an answer,
// takes its length from the function code rather than from the header, and
// leaves whatever follows in the socket for the next request). An answer
// counts only when every field of its header matches the request: the
// transaction, protocol identifier 0, the unit, the function or its
// exception, and an MBAP length that is exactly that of the answer the
// request calls for. Only the four read functions are ever framed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Probe_Rule;

// What made an answer unacceptable, or how the slave ended it early.
enum class Answer_Fault {
    None,
    Transaction,   // Got: the answer's, Expected: the request's
    Protocol,      // Got: the answer's protocol identifier (Expected 0)
    Unit,          // Got: the answer's unit, Expected: the request's
    Function,      // Got: the answer's function code, Expected: the request's
    Length,        // Got: the answer's MBAP length, Expected: the length it must have
    Byte_Count,    // Got: the answer's byte count, Expected: the bytes the request asked for
    Closed_Before_Answer,   // the slave closed the connection before the first byte
    Closed_Mid_Answer,      // ... or after some bytes of the answer
};

struct Answer_Check {
    Answer_Fault Fault = Answer_Fault::None;
    long Got = 0, Expected = 0;
};

inline constexpr std::size_t Mbap_Size = 7;
// The header and the function code: enough to know how long the answer is.
inline constexpr std::size_t Answer_Head_Size = Mbap_Size + 1;

struct Read_Request {
    std::uint16_t Transaction = 0;
    int Unit = 0;
    int Function = 0;
    int Address = 0;
    int Count = 0;
};

bool Is_Read_Function(int function);

// The request of a rule under the transaction `transaction`.
Read_Request Request_Of(const Probe_Rule& rule, std::uint16_t transaction);

// The 12 bytes of the request; empty for any function but the four reads,
// so that nothing else can ever be sent.
std::vector<std::uint8_t> Request_Bytes(const Read_Request& request);

// The data bytes a normal answer to the request carries.
std::size_t Data_Bytes_Asked(const Read_Request& request);

// Checks the first Answer_Head_Size bytes of an answer. When they pass,
// `exception` says whether the answer is an exception, and `rest` how many
// bytes of the answer follow them.
Answer_Check Check_Answer_Head(const Read_Request& request, const std::uint8_t* head, bool& exception,
                               std::size_t& rest);

// Checks the byte count of a normal answer (the first byte after the head).
Answer_Check Check_Byte_Count(const Read_Request& request, std::uint8_t byte_count);

// The registers, or the bits as 0 / 1, of a normal answer's data bytes.
std::vector<std::uint16_t> Answer_Values(const Read_Request& request, const std::uint8_t* data);
