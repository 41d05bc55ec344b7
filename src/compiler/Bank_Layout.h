// Where things lie in the two configuration images: the capacities of the
// image buffers, the offsets inside bank 2 and the device addresses at which
// the updater writes the banks. Every address field in an image holds a
// device address (bank 2 base + offset), never a file offset.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t Bank1_Capacity = 131072;
inline constexpr std::size_t Bank2_Capacity = 524288;

inline constexpr std::uint32_t Bank1_Device_Address = 0x07000;
inline constexpr std::uint32_t Bank2_Device_Address = 0x80000;

inline constexpr std::size_t Par_Block_Size = 2048;

// Bank 2: the NTP server name, the rule table, then the IEC 61850 section.
inline constexpr std::size_t NTP_Name_Offset = 0;
inline constexpr std::size_t NTP_Name_Length = 1024;
inline constexpr std::size_t Rule_Table_Offset = 1024;
inline constexpr std::size_t Rule_Table_Capacity = 1024;
inline constexpr std::size_t Modbus_Rule_Size = 32;
inline constexpr std::size_t IEC61850_Section_Offset = Rule_Table_Offset + Rule_Table_Capacity * Modbus_Rule_Size;

inline constexpr std::uint32_t Device_Address_Of(std::size_t bank2_offset)
{
    return Bank2_Device_Address + static_cast<std::uint32_t>(bank2_offset);
}

inline constexpr std::uint32_t NTP_Name_Address = Device_Address_Of(NTP_Name_Offset);
inline constexpr std::uint32_t Rule_Table_Address = Device_Address_Of(Rule_Table_Offset);
inline constexpr std::uint32_t IEC61850_Section_Address = Device_Address_Of(IEC61850_Section_Offset);

static_assert(IEC61850_Section_Offset == 33792);
static_assert(Rule_Table_Address == 0x80400);
static_assert(IEC61850_Section_Address == 0x88400);
