// A Modbus TCP slave for the probe's tests, built on libmodbus's server side
// and run on a thread of the test (see Test_Slave_Listener.h: 127.0.0.1
// only, a port the system picks and the slave keeps, one connection at a
// time). Its data: coils 100-115, discrete inputs 200-215, holding registers
// 300-309 and input registers 400-409 (anything else answers "illegal data
// address"). A silent slave accepts and reads but never answers.
#pragma once
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include <modbus/modbus.h>

#include "probe/Test_Slave_Listener.h"

class Modbus_Test_Slave : public Test_Slave_Listener {
public:
    enum class Mode { Answer, Silent };

    static constexpr int Coils_Start = 100, Inputs_Start = 200, Holding_Start = 300, Input_Regs_Start = 400;
    static constexpr int Count = 16, Register_Count = 10;

    explicit Modbus_Test_Slave(Mode mode = Mode::Answer) : mode_(mode)
    {
        context_ = modbus_new_tcp("127.0.0.1", 0);
        mapping_ = modbus_mapping_new_start_address(Coils_Start, Count, Inputs_Start, Count, Holding_Start,
                                                    Register_Count, Input_Regs_Start, Register_Count);
        if (context_ == nullptr || mapping_ == nullptr)
            throw std::runtime_error("test slave has no libmodbus context");
        for (int i = 0; i < Count; ++i) {
            mapping_->tab_bits[i] = i % 3 == 0;         // coils 100, 103, 106 ... on
            mapping_->tab_input_bits[i] = i % 2 == 1;   // inputs 201, 203 ... on
        }
        for (int i = 0; i < Register_Count; ++i) {
            mapping_->tab_registers[i] = static_cast<std::uint16_t>(i == 0 ? 0x0001 : 0x00F0 + i);
            mapping_->tab_input_registers[i] = static_cast<std::uint16_t>(0xA000 + i);
        }
        Start();
    }

    ~Modbus_Test_Slave() override
    {
        Stop();
        modbus_mapping_free(mapping_);
        modbus_free(context_);
    }

    int Requests() const { return requests_; }

private:
    void Serve_Connection(int socket) override
    {
        modbus_set_socket(context_, socket);
        modbus_set_indication_timeout(context_, 0, 50000);
        std::uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        while (!Stopping()) {
            int length = modbus_receive(context_, query);
            if (length < 0 && errno == ETIMEDOUT)
                continue;
            if (length < 0)
                break;   // the client closed the connection
            if (length == 0)
                continue;
            ++requests_;
            if (mode_ == Mode::Answer)
                modbus_reply(context_, query, length, mapping_);
        }
        modbus_close(context_);
    }

    Mode mode_;
    modbus_t* context_ = nullptr;
    modbus_mapping_t* mapping_ = nullptr;
    std::atomic<int> requests_{0};
};
