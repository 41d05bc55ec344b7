// The slave simulator's answers per second to 4 clients at once, each
// reading 100 holding registers again and again over its own connection,
// against its floor in the same iterations: a bare libmodbus server loop
// (one thread, select over the connections, one mapping, no logic of its
// own), as libmodbus's own examples serve many clients. "ratio" is the
// simulator's rate over the floor's; target at least 0.8. When node finds
// the npm package modbus-serial already installed, "peer_ratio" is the
// simulator's rate over that of its ServerTCP (bench/simulator_peer.js),
// which it should beat; otherwise the peer is skipped with a message.
// Everything on 127.0.0.1. Rates are wall-clock: the clients and the
// servers run on several threads, so other work on a shared machine enters
// them; read the ratio over several runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <modbus/modbus.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include "simulator/Modbus_Simulator.h"

namespace {

constexpr int Clients = 4;
constexpr int Registers = 100;
constexpr int Requests_Per_Client = 200;   // per iteration

using Clock = std::chrono::steady_clock;

// The floor: libmodbus's many-client server loop.
class Bare_Server {
public:
    Bare_Server()
    {
        context_ = modbus_new_tcp("127.0.0.1", 0);
        mapping_ = modbus_mapping_new(0, 0, Registers, 0);
        listener_ = modbus_tcp_listen(context_, Clients);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Bare_Server()
    {
        stop_ = true;
        thread_.join();
        close(listener_);
        modbus_mapping_free(mapping_);
        modbus_free(context_);
    }
    int Port() const { return port_; }

private:
    void Serve()
    {
        fd_set all;
        FD_ZERO(&all);
        FD_SET(listener_, &all);
        int highest = listener_;
        std::uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        while (!stop_) {
            fd_set ready = all;
            timeval wait{0, 100000};
            if (select(highest + 1, &ready, nullptr, nullptr, &wait) <= 0)
                continue;
            for (int s = 0; s <= highest; ++s) {
                if (!FD_ISSET(s, &ready))
                    continue;
                if (s == listener_) {
                    const int client = accept(listener_, nullptr, nullptr);
                    FD_SET(client, &all);
                    highest = std::max(highest, client);
                    continue;
                }
                modbus_set_socket(context_, s);
                const int length = modbus_receive(context_, query);
                if (length > 0) {
                    modbus_reply(context_, query, length, mapping_);
                } else if (length < 0) {
                    close(s);
                    FD_CLR(s, &all);
                }
            }
        }
    }

    modbus_t* context_ = nullptr;
    modbus_mapping_t* mapping_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Four connections to 127.0.0.1:port, made once.
class Client_Set {
public:
    explicit Client_Set(int port)
    {
        for (int i = 0; i < Clients; ++i) {
            modbus_t* context = modbus_new_tcp("127.0.0.1", port);
            modbus_set_slave(context, 1);
            modbus_set_response_timeout(context, 2, 0);
            for (int attempt = 0; attempt < 50 && modbus_connect(context) != 0; ++attempt)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            contexts_.push_back(context);
        }
    }
    ~Client_Set()
    {
        for (modbus_t* context : contexts_) {
            modbus_close(context);
            modbus_free(context);
        }
    }

    // Every client reads its requests at once; the seconds until all are
    // answered, or a negative number when a read failed.
    double Burst()
    {
        std::atomic<bool> failed{false};
        const Clock::time_point start = Clock::now();
        std::vector<std::thread> threads;
        for (modbus_t* context : contexts_)
            threads.emplace_back([context, &failed] {
                std::uint16_t registers[Registers];
                for (int i = 0; i < Requests_Per_Client; ++i)
                    if (modbus_read_registers(context, 0, Registers, registers) != Registers)
                        failed = true;
            });
        for (std::thread& thread : threads)
            thread.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return failed ? -1 : seconds;
    }

private:
    std::vector<modbus_t*> contexts_;
};

std::unique_ptr<Simulator> Started_Simulator()
{
    Probe_Rule rule;
    rule.Ip = "192.0.2.10";
    rule.Port = 502;
    rule.Slave_ID = 1;
    rule.Function = Read_Holding_Registers;
    rule.NPoint = Registers;
    Simulator_Options options;
    options.Bind = "127.0.0.1";
    options.System_Ports = true;
    auto simulator = std::make_unique<Simulator>(Plan_Slaves({rule}), options);
    return simulator->Start().Ok() ? std::move(simulator) : nullptr;
}

// The Node peer, when node and modbus-serial are there: its port, else 0.
struct Node_Peer {
    FILE* pipe = nullptr;
    int port = 0;
    Node_Peer()
    {
        if (std::system("node -e \"require.resolve('modbus-serial')\" >/dev/null 2>&1") != 0) {
            std::fprintf(stderr, "peer skipped: node or its package modbus-serial is not installed\n");
            return;
        }
        port = 20000 + static_cast<int>(Clock::now().time_since_epoch().count() % 20000);
        const std::string command = "node " CONFIGURATOR_BENCH_DIR "/simulator_peer.js " + std::to_string(port);
        pipe = popen(command.c_str(), "w");
        if (pipe == nullptr)
            port = 0;
    }
    ~Node_Peer()
    {
        if (pipe != nullptr)
            pclose(pipe);   // the peer ends when its input does
    }
};

void BM_Simulator_Over_Bare_Loop(benchmark::State& state)
{
    Bare_Server bare;
    std::unique_ptr<Simulator> simulator = Started_Simulator();
    if (!simulator) {
        state.SkipWithError("the simulator did not start on 127.0.0.1");
        return;
    }
    Client_Set bare_clients(bare.Port());
    Client_Set simulator_clients(simulator->Endpoints()[0].Local_Port);
    double bare_seconds = 0, simulator_seconds = 0;
    for (auto _ : state) {
        const double floor = bare_clients.Burst();
        const double measured = simulator_clients.Burst();
        if (floor < 0 || measured < 0) {
            state.SkipWithError("a read failed");
            return;
        }
        bare_seconds += floor;
        simulator_seconds += measured;
    }
    const double requests = static_cast<double>(state.iterations()) * Clients * Requests_Per_Client;
    state.counters["simulator_per_s"] = requests / simulator_seconds;
    state.counters["bare_per_s"] = requests / bare_seconds;
    state.counters["ratio"] = bare_seconds / simulator_seconds;
    state.counters["target"] = 0.8;
}
BENCHMARK(BM_Simulator_Over_Bare_Loop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Simulator_Over_Node_Peer(benchmark::State& state)
{
    Node_Peer peer;
    std::unique_ptr<Simulator> simulator = Started_Simulator();
    if (peer.port == 0 || !simulator) {
        state.SkipWithError(peer.port == 0 ? "peer skipped: node or modbus-serial is not installed"
                                           : "the simulator did not start on 127.0.0.1");
        return;
    }
    Client_Set peer_clients(peer.port);
    Client_Set simulator_clients(simulator->Endpoints()[0].Local_Port);
    double peer_seconds = 0, simulator_seconds = 0;
    for (auto _ : state) {
        const double other = peer_clients.Burst();
        const double measured = simulator_clients.Burst();
        if (other < 0 || measured < 0) {
            state.SkipWithError("a read failed");
            return;
        }
        peer_seconds += other;
        simulator_seconds += measured;
    }
    state.counters["peer_ratio"] = peer_seconds / simulator_seconds;
    state.counters["target"] = 1.0;
}
BENCHMARK(BM_Simulator_Over_Node_Peer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}   // namespace

BENCHMARK_MAIN();
