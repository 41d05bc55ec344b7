// The tables of one simulated slave: a libmodbus mapping that spans, per
// table, from the first to the last address served, and beside it what
// each point follows (a pattern, or a fixed value once set or written).
// Requests outside the addresses served never reach the mapping (they are
// answered with exception 2 first), so the gaps of a span are never read.
// One mutex guards both; the serving threads take it around a reply.
#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include <modbus/modbus.h>

#include "simulator/Modbus_Simulator.h"
#include "simulator/Sim_Request.h"

class Sim_Slave_Data {
public:
    explicit Sim_Slave_Data(Slave_Plan plan);
    ~Sim_Slave_Data();
    Sim_Slave_Data(const Sim_Slave_Data&) = delete;
    Sim_Slave_Data& operator=(const Sim_Slave_Data&) = delete;

    const Slave_Plan& Plan() const { return plan_; }

    // Whether every address the request names is served.
    bool Serves(const Request_Shape& shape) const;

    // Sets what a point follows; false when it is not served.
    bool Set(Sim_Table table, int address, const Point_Pattern& pattern);

    // With the lock held: brings the points a request reads to their value
    // at `ms`, lets libmodbus answer, and after a write that was applied
    // makes the written points keep their value. Returns what
    // modbus_reply returns, and the write's record (without its time).
    int Reply(modbus_t* context, const std::uint8_t* frame, int length, const Request_Shape& shape,
              std::int64_t ms, std::optional<Write_Record>& written);

private:
    std::uint16_t Get(Sim_Table table, int address) const;
    void Put(Sim_Table table, int address, std::uint16_t value);
    void Refresh(const Request_Access& access, std::int64_t ms);
    void Keep_Written(const Request_Access& access);

    Slave_Plan plan_;
    std::mutex mutex_;
    modbus_mapping_t* mapping_ = nullptr;
    std::array<int, Sim_Table_Count> span_first_{};
    std::array<std::vector<Point_Pattern>, Sim_Table_Count> patterns_;
};
