// The tables of one simulated slave and their replies.
#include "simulator/Sim_Slave_Data.h"

#include <stdexcept>

#include "simulator/Modbus_Simulator.h"

namespace {

int Index(Sim_Table table)
{
    return static_cast<int>(table);
}

// An exception answer is the MBAP header, the function with its high bit
// set and the code; every normal answer to a write is longer.
bool Was_Exception(int reply_length)
{
    // An exception reply is nine bytes: the 7-byte header, the function with its high bit set, and
    // the code. No normal reply has that length; a one-coil read is already ten.
    return reply_length == static_cast<int>(Mbap_Length) + 2;
}

}   // namespace

Sim_Slave_Data::Sim_Slave_Data(Slave_Plan plan) : plan_(std::move(plan))
{
    // Each table's span runs from its first to its last served range, gaps included. Holding
    // registers 0-9 and 100-101 give a start of 0 and 102 registers. A table with no ranges keeps
    // start 0 and count 0.
    std::array<int, Sim_Table_Count> counts{};
    for (int table = 0; table < Sim_Table_Count; ++table) {
        const auto& ranges = plan_.Served[table];
        if (ranges.empty())
            continue;
        span_first_[table] = ranges.front().First;
        counts[table] = ranges.back().Last() - ranges.front().First + 1;
        patterns_[table].resize(static_cast<std::size_t>(counts[table]));
        for (int i = 0; i < counts[table]; ++i)
            patterns_[table][i].Kind = Default_Pattern_Kind(static_cast<Sim_Table>(table), span_first_[table] + i);
    }
    // libmodbus takes its arguments in the order bits, input bits, registers, input registers.
    // That is the Sim_Table order, so counts[0] to counts[3] line up.
    mapping_ = modbus_mapping_new_start_address(
        static_cast<unsigned>(span_first_[0]), static_cast<unsigned>(counts[0]), static_cast<unsigned>(span_first_[1]),
        static_cast<unsigned>(counts[1]), static_cast<unsigned>(span_first_[2]), static_cast<unsigned>(counts[2]),
        static_cast<unsigned>(span_first_[3]), static_cast<unsigned>(counts[3]));
    // libmodbus returns null when it cannot allocate the tables.
    if (mapping_ == nullptr)
        throw std::bad_alloc();
}

Sim_Slave_Data::~Sim_Slave_Data()
{
    modbus_mapping_free(mapping_);
}

bool Sim_Slave_Data::Serves(const Request_Shape& shape) const
{
    for (const Request_Access& access : shape.Access)
        if (!plan_.Serves(access.Table, access.First, access.Count))
            return false;
    return true;
}

std::uint16_t Sim_Slave_Data::Get(Sim_Table table, int address) const
{
    // There is no bounds check. Callers pass only addresses the plan serves, and those lie inside
    // the span.
    const int i = address - span_first_[Index(table)];
    switch (table) {
    case Sim_Table::Coils: return mapping_->tab_bits[i];
    case Sim_Table::Discrete_Inputs: return mapping_->tab_input_bits[i];
    case Sim_Table::Holding_Registers: return mapping_->tab_registers[i];
    case Sim_Table::Input_Registers: return mapping_->tab_input_registers[i];
    }
    return 0;
}

void Sim_Slave_Data::Put(Sim_Table table, int address, std::uint16_t value)
{
    const int i = address - span_first_[Index(table)];
    switch (table) {
    // Bit tables hold only 0 or 1, so any nonzero value is stored as 1.
    case Sim_Table::Coils: mapping_->tab_bits[i] = value ? 1 : 0; break;
    case Sim_Table::Discrete_Inputs: mapping_->tab_input_bits[i] = value ? 1 : 0; break;
    case Sim_Table::Holding_Registers: mapping_->tab_registers[i] = value; break;
    case Sim_Table::Input_Registers: mapping_->tab_input_registers[i] = value; break;
    }
}

bool Sim_Slave_Data::Set(Sim_Table table, int address, const Point_Pattern& pattern)
{
    // The plan is not changed after construction, so it is checked before taking the lock. The
    // lock then keeps a serving thread from reading the patterns or the mapping while they change.
    if (!plan_.Serves(table, address, 1))
        return false;
    std::lock_guard lock(mutex_);
    patterns_[Index(table)][address - span_first_[Index(table)]] = pattern;
    // A moving pattern reaches the mapping only when the next read calls Refresh.
    if (pattern.Kind == Pattern_Kind::Fixed)
        Put(table, address, pattern.Value);
    return true;
}

void Sim_Slave_Data::Refresh(const Request_Access& access, std::int64_t ms)
{
    const auto& patterns = patterns_[Index(access.Table)];
    const int first = span_first_[Index(access.Table)];
    for (int address = access.First; address < access.First + access.Count; ++address) {
        const Point_Pattern& pattern = patterns[address - first];
        // Fixed points keep whatever the mapping holds, whether it was set or written.
        if (pattern.Kind != Pattern_Kind::Fixed)
            Put(access.Table, address, Pattern_Value(pattern, access.Table, address, ms));
    }
}

void Sim_Slave_Data::Keep_Written(const Request_Access& access)
{
    auto& patterns = patterns_[Index(access.Table)];
    const int first = span_first_[Index(access.Table)];
    for (int address = access.First; address < access.First + access.Count; ++address)
        patterns[address - first] = {Pattern_Kind::Fixed, Get(access.Table, address)};
}

int Sim_Slave_Data::Reply(modbus_t* context, const std::uint8_t* frame, int length, const Request_Shape& shape,
                          std::int64_t ms, std::optional<Write_Record>& written)
{
    // The lock covers refresh, reply and record together, so a Set or another connection to this
    // slave cannot slip in between them.
    std::lock_guard lock(mutex_);
    for (const Request_Access& access : shape.Access)
        if (!access.Write)
            Refresh(access, ms);
    const int sent = modbus_reply(context, frame, length, mapping_);
    // On a failed send or an exception nothing was written, so the patterns stay as they are and
    // no record is made.
    if (sent < 0 || Was_Exception(sent))
        return sent;
    for (const Request_Access& access : shape.Access) {
        if (!access.Write)
            continue;
        Keep_Written(access);
        // Values are read back after the reply, so function 22 logs the masked result and coils
        // log 0 or 1. Unix_Ms is left for the caller to stamp.
        Write_Record record;
        record.Slave = plan_.Key;
        record.Function = shape.Function;
        record.Table = access.Table;
        record.Address = access.First;
        for (int address = access.First; address < access.First + access.Count; ++address)
            record.Values.push_back(Get(access.Table, address));
        written = std::move(record);
    }
    return sent;
}
