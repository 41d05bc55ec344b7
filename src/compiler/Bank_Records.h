// The compiler's working records, filled by the readers and serialised into
// the images: the parameter block of bank 1, the Modbus rules, and the
// IEC 61850 server with its TLS data, variables and known certificates.
// Integer fields have the width of their image field; a value read as a
// decimal integer is kept in its low bits, as the image stores it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/Bank_Layout.h"

// Bank 1: the 2048-byte parameter block, kept as its bytes.
struct Par_Block {
    std::array<std::uint8_t, Par_Block_Size> Bytes{};
};

// One record of the rule table in bank 2 (32 bytes in the image).
struct Modbus_Rule {
    std::uint16_t Position = 0;
    std::uint16_t Bit = 0;
    std::uint32_t PollTime = 0;
    std::uint8_t Slave_ID = 0;
    std::uint8_t Function_Code = 0;
    std::uint16_t Address = 0;
    std::uint16_t NPoint = 0;
    std::uint16_t Port = 0;
    std::uint32_t Server_Address = 0;   // first dotted byte in the top 8 bits
    std::uint32_t MaxError = 0;
    std::uint8_t Byte_Count = 0;
    std::uint8_t Flags = 0;
};

inline constexpr std::uint8_t Rule_Flag_OnChange = 1;
inline constexpr std::uint8_t Rule_Flag_Swap = 4;
inline constexpr std::uint8_t Rule_Flag_SwapWord = 8;
inline constexpr std::uint8_t Rule_Flag_OnCMD = 16;

struct TTLS_Certificate {
    std::string Certificate;
    std::uint32_t Certificate_Add = 0;
    std::uint32_t Certificate_Length = 1;   // UTF-8 byte count + 1
};

struct TIEC61850_Var {
    std::string Name;
    std::uint32_t Name_Add = 0;
    std::uint32_t Data_Type = 0;            // 2 digital (bit), 4 int, 6 float
    std::uint32_t Position = 0;
    std::uint32_t Start_Bit = 0;
    std::uint32_t Length = 0;
    std::uint32_t Read_Only = 0;
    float Multiplication_Factor = 0.0f;
    std::uint16_t Operation = 0;            // 1 int to float, 2 float to int
    std::uint16_t Options = 0;              // bit 0 swap, bit 1 swap word
};

struct TTLS_Bank {
    std::string key;
    std::uint32_t key_add = 0;
    std::uint32_t Key_Length = 1;           // UTF-8 byte count + 1
    std::string Key_Password;
    std::uint32_t Key_Password_Add = 0;
    TTLS_Certificate Server_Cert;
    TTLS_Certificate Root_Cert;
    std::uint32_t Known_Cert_En = 0;
    std::uint32_t Known_Cert_Num = 0;
    std::uint32_t Known_Cert_Add = 0;
    std::vector<TTLS_Certificate> Known_Cert;
};

struct TIEC61850 {
    std::uint16_t port = 102;
    std::uint32_t TLS_Enable = 0;
    TTLS_Bank TLS_Data;
    std::string Password;
    std::uint32_t Password_Add = 0;
    std::uint32_t Var_Number = 0;
    std::uint32_t Var_Add = 0;
    std::vector<TIEC61850_Var> Variables;
};

// The known-certificate table reaches the image only with TLS exactly 1 and
// the known-certificate switch exactly 1.
inline bool Known_Cert_Table_Active(const TIEC61850& server)
{
    return server.TLS_Enable == 1 && server.TLS_Data.Known_Cert_En == 1;
}

// Everything one compilation works on. A fresh instance is the reset state of
// the server record and the rule table; the block gets its initial state from
// Init_Par_Block. Rule_Table holds the rules taken, in record order; the
// records after them in the image are zero.
struct Compiler_Records {
    Par_Block Block;
    TIEC61850 Server;
    std::vector<Modbus_Rule> Rule_Table;
    std::string NTP_Name;
};
