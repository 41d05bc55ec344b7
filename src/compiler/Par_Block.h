// The parameter block of bank 1: the offsets of its fields, its initial
// state and its checksum. What the fields receive from ParGen.xml is in
// ParGen_Reader.
#pragma once
#include <cstddef>
#include <cstdint>

#include "compiler/Bank_Records.h"

namespace Par_Offset {
inline constexpr std::size_t Fixed_250000_A = 0;
inline constexpr std::size_t Fixed_250000_B = 4;
inline constexpr std::size_t Fixed_9600 = 12;
inline constexpr std::size_t Modbus_TimeOut = 32;
inline constexpr std::size_t Modbus_Cyclic = 36;
inline constexpr std::size_t Modbus_IP = 40;
inline constexpr std::size_t Modbus_SM = 44;
inline constexpr std::size_t Modbus_GAT = 48;
inline constexpr std::size_t Fixed_10000 = 52;
inline constexpr std::size_t Fixed_10001_A = 54;
inline constexpr std::size_t Fixed_10001_B = 56;
inline constexpr std::size_t NTP_Name_Add = 60;
inline constexpr std::size_t NTP_Poll_Time = 64;
inline constexpr std::size_t Rule_Count = 72;
inline constexpr std::size_t Rule_Table_Add = 196;
inline constexpr std::size_t IEC61850_IP = 388;
inline constexpr std::size_t IEC61850_SM = 392;
inline constexpr std::size_t IEC61850_GAT = 396;
inline constexpr std::size_t Fixed_Eights = 436;   // 8 bytes of 8
inline constexpr std::size_t Network_Flags = 1256;
inline constexpr std::size_t Device_Name = 1300;
inline constexpr std::size_t Secondary_DNS = 1340;
inline constexpr std::size_t Server_Name = 1396;
inline constexpr std::size_t Primary_DNS = 1420;
inline constexpr std::size_t Section_Add = 1512;
inline constexpr std::size_t Image_Version = 1644;
inline constexpr std::size_t Checksum = 2044;
} // namespace Par_Offset

inline constexpr std::size_t Device_Name_Field = 32;
inline constexpr std::size_t Device_Name_Chars = 31;
inline constexpr std::size_t Server_Name_Field = 16;
inline constexpr std::size_t Server_Name_Chars = 15;
inline constexpr std::size_t Image_Version_Field = 8;

// Rewrites the whole block with its initial values: zero everywhere except
// the fixed fields, the Modbus TCP side at 192.168.2.205 / 255.255.255.0 with
// the gateway off (255.255.255.255), and the eight bytes of 8.
void Init_Par_Block(Par_Block& block);

// Sum of the bytes at offsets 0 to 2043, modulo 2^32.
std::uint32_t Par_Block_Checksum(const Par_Block& block);

// Stores the checksum at offset 2044.
void Set_Checksum(Par_Block& block);
