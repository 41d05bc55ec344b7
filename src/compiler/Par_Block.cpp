// Initial state and checksum of the parameter block.
#include "compiler/Par_Block.h"

#include "compiler/Le_Bytes.h"

// Zeroing first leaves every field not written below at zero, the checksum included; each Put call
// overwrites only its own bytes.
void Init_Par_Block(Par_Block& block)
{
    block.Bytes.fill(0);
    std::span<std::uint8_t> bytes(block.Bytes);
    Put_U32(bytes, Par_Offset::Fixed_250000_A, 250000);
    Put_U32(bytes, Par_Offset::Fixed_250000_B, 250000);
    Put_U32(bytes, Par_Offset::Fixed_9600, 9600);
    const std::uint8_t initial_side[12] = {192, 168, 2, 205, 255, 255, 255, 0, 255, 255, 255, 255};
    // The twelve bytes run from Modbus_IP through Modbus_SM to Modbus_GAT, four bytes apart, so
    // one loop fills all three fields.
    for (std::size_t i = 0; i < 12; ++i)
        Put_U8(bytes, Par_Offset::Modbus_IP + i, initial_side[i]);
    Put_U16(bytes, Par_Offset::Fixed_10000, 10000);
    Put_U16(bytes, Par_Offset::Fixed_10001_A, 10001);
    Put_U16(bytes, Par_Offset::Fixed_10001_B, 10001);
    for (std::size_t i = 0; i < 8; ++i)
        Put_U8(bytes, Par_Offset::Fixed_Eights + i, 8);
}

std::uint32_t Par_Block_Checksum(const Par_Block& block)
{
    std::uint32_t sum = 0;
    // Stops before Par_Offset::Checksum so the stored sum never counts itself; 2044 bytes of 255
    // reach at most 521220.
    for (std::size_t i = 0; i < Par_Offset::Checksum; ++i)
        sum += block.Bytes[i];
    return sum;
}

void Set_Checksum(Par_Block& block)
{
    // Call after every other write to the block, since any later change leaves the stored sum
    // stale.
    Put_U32(block.Bytes, Par_Offset::Checksum, Par_Block_Checksum(block));
}
