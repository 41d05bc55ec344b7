// What a Modbus TCP request asks of the simulated slave, read from the frame
// as libmodbus received it (the 7 bytes of the MBAP header, then the
// function code and its data): which table, which addresses, whether it
// writes. One table of the functions served says it all; any other function
// is answered with exception 1, a quantity outside what the function allows
// with exception 3 (before any check of the addresses, as the protocol
// asks).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "simulator/Simulator_Plan.h"

inline constexpr std::size_t Mbap_Length = 7;

struct Request_Access {
    Sim_Table Table = Sim_Table::Holding_Registers;
    int First = 0;
    int Count = 0;
    bool Write = false;
};

struct Request_Shape {
    int Unit = 0;
    int Function = 0;
    bool Supported = false;     // one of the functions served
    bool Quantity_Ok = false;   // every quantity within the function's limits
    std::vector<Request_Access> Access;   // empty unless Supported and Quantity_Ok

    bool Writes() const;
};

// `frame` holds `length` bytes from the MBAP header on.
Request_Shape Shape_Of_Request(const std::uint8_t* frame, std::size_t length);
