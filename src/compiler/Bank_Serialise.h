// Serialising the records into bank 2: one rule record, the whole rule
// table, and the IEC 61850 section with its address layout and text pool.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "compiler/Bank_Records.h"

// The 32 bytes of `rule` at `offset`.
void Put_Modbus_Rule(std::span<std::uint8_t> bytes, std::size_t offset, const Modbus_Rule& rule);

// All 1024 records at `offset`: the rules taken, then zero records.
void Put_Rule_Table(std::span<std::uint8_t> bytes, std::size_t offset, const std::vector<Modbus_Rule>& rules);

// Gives every address field of the section its device address for a section
// at device address `base`, and returns the section's length in bytes.
std::size_t Lay_Out_IEC61850_Section(TIEC61850& server, std::uint32_t base);

// Lays out the section for `base` and writes it at `offset` of `bank2`, which
// grows to hold it. Returns the offset after the section's last byte, the
// length of bank 2. Throws Compile_Error when bank 2 would exceed its
// capacity; nothing is then written.
std::size_t Put_IEC61850_Section(TIEC61850& server, std::uint32_t base, std::vector<std::uint8_t>& bank2,
                                 std::size_t offset);
