// A Modbus TCP slave for the probe's tests, built on libmodbus's server side
// and run on a thread of the test. It listens on 127.0.0.1 only, on a port
// the system picks, serves one connection at a time and counts connections
// and requests. Its data: coils 100-115, discrete inputs 200-215, holding
// registers 300-309 and input registers 400-409 (anything else answers
// "illegal data address"). A silent slave accepts and reads but never answers.
#pragma once
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <modbus/modbus.h>

class Modbus_Test_Slave {
public:
    enum class Mode { Answer, Silent };

    static constexpr int Coils_Start = 100, Inputs_Start = 200, Holding_Start = 300, Input_Regs_Start = 400;
    static constexpr int Count = 16, Register_Count = 10;

    explicit Modbus_Test_Slave(Mode mode = Mode::Answer) : mode_(mode)
    {
        context_ = modbus_new_tcp("127.0.0.1", 0);
        mapping_ = modbus_mapping_new_start_address(Coils_Start, Count, Inputs_Start, Count, Holding_Start,
                                                    Register_Count, Input_Regs_Start, Register_Count);
        listener_ = context_ && mapping_ ? modbus_tcp_listen(context_, 4) : -1;
        if (listener_ < 0)
            throw std::runtime_error("test slave cannot listen on 127.0.0.1");
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        for (int i = 0; i < Count; ++i) {
            mapping_->tab_bits[i] = i % 3 == 0;         // coils 100, 103, 106 ... on
            mapping_->tab_input_bits[i] = i % 2 == 1;   // inputs 201, 203 ... on
        }
        for (int i = 0; i < Register_Count; ++i) {
            mapping_->tab_registers[i] = static_cast<std::uint16_t>(i == 0 ? 0x0001 : 0x00F0 + i);
            mapping_->tab_input_registers[i] = static_cast<std::uint16_t>(0xA000 + i);
        }
        thread_ = std::thread([this] { Serve(); });
    }

    ~Modbus_Test_Slave()
    {
        stop_ = true;
        thread_.join();
        close(listener_);
        modbus_mapping_free(mapping_);
        modbus_free(context_);
    }

    int Port() const { return port_; }
    int Connections() const { return connections_; }
    int Requests() const { return requests_; }

    // A port on 127.0.0.1 that nothing listens on (bound, then let go).
    static int Refused_Port()
    {
        int sock = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size);
        close(sock);
        return ntohs(address.sin_port);
    }

private:
    void Serve()
    {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            if (modbus_tcp_accept(context_, &listener_) < 0)
                continue;
            ++connections_;
            Serve_Connection();
            modbus_close(context_);
        }
    }

    void Serve_Connection()
    {
        modbus_set_indication_timeout(context_, 0, 50000);
        std::uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        while (!stop_) {
            int length = modbus_receive(context_, query);
            if (length < 0 && errno == ETIMEDOUT)
                continue;
            if (length < 0)
                return;   // the client closed the connection
            if (length == 0)
                continue;
            ++requests_;
            if (mode_ == Mode::Answer)
                modbus_reply(context_, query, length, mapping_);
        }
    }

    Mode mode_;
    modbus_t* context_ = nullptr;
    modbus_mapping_t* mapping_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
