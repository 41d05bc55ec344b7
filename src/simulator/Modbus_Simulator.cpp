// The simulator's listeners, connections and their threads.
#include "simulator/Modbus_Simulator.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "simulator/Sim_Slave_Data.h"

namespace {

// Connections waiting to be accepted on each listener before the system refuses more.
constexpr int Listen_Backlog = 16;
// Also the poll time-out, so Stopping is looked at no less often.
constexpr int Reap_Interval_Ms = 500;   // finished connections are joined at least this often
// The Modbus exception code "gateway target device failed to respond", sent for a unit ID no slave
// on the listener has, when Unknown_Unit_Exception is set.
constexpr int Gateway_Target_Failed = 11;
constexpr int Rest_Of_Request_Ms = 500;   // as libmodbus waits between the bytes of a request

// One listener per distinct local address and port; the slaves sharing it are told apart by unit
// ID, and Open counts its live connections against Max_Connections.
struct Endpoint {
    std::string Local_Ip;
    int Local_Port = 0;
    int Listener = -1;
    std::map<int, Sim_Slave_Data*> Units;   // by slave ID
    std::atomic<int> Open{0};
};

// Done is set by the serving thread as its last step; Reap joins only connections that show it,
// except when reaping all.
struct Connection {
    int Socket = -1;
    Endpoint* Where = nullptr;
    std::thread Thread;
    std::atomic<bool> Done{false};
};

// Wall-clock time for write records, unlike the steady clock behind Pattern_Ms.
std::int64_t Unix_Ms_Now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool Valid_Ipv4(const std::string& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

// A listening socket on ip:port (port 0: one the system picks), or -1 with
// errno set.
int Listen_On(const std::string& ip, int port, int& bound_port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, ip.c_str(), &address.sin_addr);
    // Non-blocking, so Accept_On's accept4 loop returns once no connection is waiting.
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0)
        return -1;
    // A simulator started again at once finds its ports free, not held by
    // the connections of the last run that are still closing.
    const int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // getsockname reads back the port actually bound, which is the only way to learn it when port
    // 0 was asked for.
    socklen_t size = sizeof address;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, Listen_Backlog) != 0
        || getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // errno is saved across close, which may change it, because Bind_All reports it.
        const int error = errno;
        close(s);
        errno = error;
        return -1;
    }
    bound_port = ntohs(address.sin_port);
    return s;
}

// libmodbus frames a request by its function code, not by the length its
// MBAP header gives: of a function it does not know it reads the code
// alone. The rest of such a request is read here and dropped, so that it is
// not taken for the start of the next one. False when it does not come
// within the wait, or the header gives a length no request has.
bool Drop_Rest_Of_Request(int socket, const std::uint8_t* frame, int length)
{
    if (length <= static_cast<int>(Mbap_Length))
        return true;
    // Bytes 4 and 5 of the MBAP header hold the big-endian count of the bytes after them, unit ID
    // included.
    const int declared = frame[4] << 8 | frame[5];
    // The header minus its unit-ID byte plus that count: with a 7-byte header, a count of 6 gives
    // 12 bytes, and if libmodbus read 8 then 4 are left.
    const int whole = static_cast<int>(Mbap_Length) - 1 + declared;
    if (whole > MODBUS_TCP_MAX_ADU_LENGTH)
        return false;
    int left = whole - length;
    std::uint8_t dropped[MODBUS_TCP_MAX_ADU_LENGTH];
    while (left > 0) {
        pollfd waiting{socket, POLLIN, 0};
        if (poll(&waiting, 1, Rest_Of_Request_Ms) != 1)
            return false;
        // Asks for no more than is left, so the start of a following request stays in the socket.
        const ssize_t got = recv(socket, dropped, static_cast<std::size_t>(left), 0);
        // Zero means the client closed the connection.
        if (got <= 0)
            return false;
        left -= static_cast<int>(got);
    }
    return true;
}

}   // namespace

struct Simulator::Impl {
    Simulator_Options Options;
    std::vector<std::unique_ptr<Sim_Slave_Data>> Slaves;
    std::list<Endpoint> Endpoints;   // stable addresses: connections point into it
    std::chrono::steady_clock::time_point Started;

    // Read by the acceptor and by each connection thread; once set, their loops end.
    std::atomic<bool> Stopping{false};
    bool Running = false;
    // A pipe whose read end is polled with the listeners; Stop writes a byte so poll returns at
    // once instead of after up to Reap_Interval_Ms.
    int Wake[2] = {-1, -1};
    std::thread Acceptor;
    std::mutex Connections_Mutex;
    // A list, so each thread's reference to its own Connection stays valid while others are added
    // or erased.
    std::list<Connection> Connections;

    // Guards both Log and Listener.
    mutable std::mutex Log_Mutex;
    std::deque<Write_Record> Log;
    Write_Listener Listener;

    // Bumped from every connection thread and read by Counts without a lock.
    std::atomic<long> Requests{0}, Exceptions{0}, Unknown_Unit{0}, Writes{0}, Accepted{0}, Refused{0};
    // Indexed by the request's function code byte.
    std::array<std::atomic<long>, 256> By_Function{};

    std::string Local_Ip_Of(const Slave_Key& key) const;
    Simulator_Start Place_Slaves();
    Simulator_Start Bind_All();
    void Close_Listeners();
    void Accept_Loop();
    void Accept_On(Endpoint& endpoint);
    void Reap(bool all);
    void Serve(Connection& connection);
    bool Answer(modbus_t* context, Endpoint& endpoint, const std::uint8_t* frame, int length);
    bool Reply_Exception(modbus_t* context, const std::uint8_t* frame, int code);
    void Log_Write(Write_Record record);
    std::int64_t Pattern_Ms() const;
};

std::string Simulator::Impl::Local_Ip_Of(const Slave_Key& key) const
{
    // The first Map entry for the slave's address wins; without one, Bind is used when set and the
    // slave's own address otherwise.
    for (const auto& [slave_ip, local_ip] : Options.Map)
        if (slave_ip == key.Ip)
            return local_ip;
    return Options.Bind.empty() ? key.Ip : Options.Bind;
}

// Puts each slave on its listener (made here, bound later), refusing an
// address that is not one, a port outside 1-65535 and two slaves with the
// same ID on one listener.
Simulator_Start Simulator::Impl::Place_Slaves()
{
    Simulator_Start start;
    std::map<std::pair<std::string, int>, Endpoint*> by_place;
    for (const auto& slave : Slaves) {
        const Slave_Key& key = slave->Plan().Key;
        // start is filled in step by step, so a fault returned midway names the slave that caused
        // it.
        start.Slave = key;
        start.Local_Ip = Local_Ip_Of(key);
        // For example, slave port 502 with Port_Offset 1000 is served on 1502.
        start.Local_Port = key.Port + Options.Port_Offset;
        if (!Valid_Ipv4(start.Local_Ip))
            return start.Fault = Start_Fault::Bad_Address, start;
        if (start.Local_Port < 1 || start.Local_Port > 65535)
            return start.Fault = Start_Fault::Port_Out_Of_Range, start;
        // Slaves with the same local address and port share one endpoint; the reference lets the
        // first of them create it.
        Endpoint*& endpoint = by_place[{start.Local_Ip, start.Local_Port}];
        if (endpoint == nullptr) {
            endpoint = &Endpoints.emplace_back();
            endpoint->Local_Ip = start.Local_Ip;
            // With System_Ports the system picks the port at bind time, though grouping still
            // follows the configured port.
            endpoint->Local_Port = Options.System_Ports ? 0 : start.Local_Port;
        }
        if (auto same = endpoint->Units.find(key.Slave_ID); same != endpoint->Units.end()) {
            start.Other = same->second->Plan().Key;
            return start.Fault = Start_Fault::Same_Slave_ID, start;
        }
        endpoint->Units[key.Slave_ID] = slave.get();
    }
    return {};
}

Simulator_Start Simulator::Impl::Bind_All()
{
    for (Endpoint& endpoint : Endpoints) {
        int bound_port = 0;
        endpoint.Listener = Listen_On(endpoint.Local_Ip, endpoint.Local_Port, bound_port);
        if (endpoint.Listener < 0) {
            Simulator_Start start;
            start.Fault = Start_Fault::Bind_Failed;
            start.Error = errno;
            // Every endpoint holds at least one slave, since one is made only while placing a
            // slave; the one with the lowest ID is named.
            start.Slave = endpoint.Units.begin()->second->Plan().Key;
            start.Local_Ip = endpoint.Local_Ip;
            start.Local_Port = endpoint.Local_Port;
            return start;
        }
        // The bound port replaces the asked one, so Endpoints reports where clients can connect.
        endpoint.Local_Port = bound_port;
    }
    return {};
}

void Simulator::Impl::Close_Listeners()
{
    for (Endpoint& endpoint : Endpoints)
        if (endpoint.Listener >= 0) {
            close(endpoint.Listener);
            // Reset to -1, so closing twice does not close another descriptor.
            endpoint.Listener = -1;
        }
}

void Simulator::Impl::Accept_Loop()
{
    std::vector<pollfd> waiting;
    // Entry 0 is the wake pipe; entries from 1 follow Endpoints in order, which the loop below
    // walks in step.
    waiting.push_back({Wake[0], POLLIN, 0});
    for (Endpoint& endpoint : Endpoints)
        waiting.push_back({endpoint.Listener, POLLIN, 0});
    while (!Stopping) {
        // An interrupted poll is retried; any other poll error ends the loop.
        if (poll(waiting.data(), waiting.size(), Reap_Interval_Ms) < 0 && errno != EINTR)
            break;
        auto endpoint = Endpoints.begin();
        for (std::size_t i = 1; i < waiting.size(); ++i, ++endpoint)
            if (waiting[i].revents & POLLIN)
                Accept_On(*endpoint);
        // Runs on every pass, including poll time-outs, so ended connections are joined at least
        // every Reap_Interval_Ms.
        Reap(false);
    }
}

void Simulator::Impl::Accept_On(Endpoint& endpoint)
{
    while (!Stopping) {
        const int s = accept4(endpoint.Listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (s < 0)
            return;
        // Over the limit the connection is accepted and closed at once, so the client sees it
        // dropped rather than left waiting.
        if (endpoint.Open >= Options.Max_Connections) {
            ++Refused;
            close(s);
            continue;
        }
        const int on = 1;
        // Replies are small, so Nagle's delay is turned off to send each one at once.
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ++Accepted;
        ++endpoint.Open;
        // Held while the entry is added and its thread started, so Reap never walks the list
        // during the change.
        std::lock_guard lock(Connections_Mutex);
        Connection& connection = Connections.emplace_back();
        connection.Socket = s;
        connection.Where = &endpoint;
        connection.Thread = std::thread([this, &connection] { Serve(connection); });
    }
}

// Joins the connections that ended (all of them, after shutting them down,
// when `all`), and closes their sockets.
void Simulator::Impl::Reap(bool all)
{
    std::lock_guard lock(Connections_Mutex);
    for (auto connection = Connections.begin(); connection != Connections.end();) {
        if (all)
            shutdown(connection->Socket, SHUT_RDWR);
        if (!all && !connection->Done) {
            ++connection;
            continue;
        }
        connection->Thread.join();
        // The socket is closed here, after the join, so its descriptor cannot be reused while the
        // thread still uses it.
        close(connection->Socket);
        // Frees a place under Max_Connections on that endpoint.
        --connection->Where->Open;
        connection = Connections.erase(connection);
    }
}

void Simulator::Impl::Serve(Connection& connection)
{
    // The context only frames and answers on the accepted socket; it never
    // connects anywhere.
    modbus_t* context = modbus_new_tcp("127.0.0.1", 0);
    if (context != nullptr) {
        modbus_set_socket(context, connection.Socket);
        modbus_set_indication_timeout(context, 0, 0);   // an idle client may wait as long as it likes
        // Before some exceptions libmodbus waits the response time-out and
        // flushes what came in; the wait would hold the slave for everyone.
        modbus_set_response_timeout(context, 0, 1);
        std::uint8_t frame[MODBUS_TCP_MAX_ADU_LENGTH];
        while (!Stopping) {
            const int length = modbus_receive(context, frame);
            // A negative length means a closed socket or a receive error; the connection then ends
            // and Reap closes its socket.
            if (length < 0 || !Drop_Rest_Of_Request(connection.Socket, frame, length))
                break;   // closed, stopped, or a request cut short or malformed
            // A zero length gets no answer and the loop reads again.
            if (length > 0 && !Answer(context, *connection.Where, frame, length))
                break;
        }
        modbus_free(context);
    }
    // Set only after the context is freed, so the Reap that joins this thread finds nothing left
    // to release.
    connection.Done = true;
}

// False when the connection cannot go on (its answer could not be sent).
bool Simulator::Impl::Answer(modbus_t* context, Endpoint& endpoint, const std::uint8_t* frame, int length)
{
    ++Requests;
    const Request_Shape shape = Shape_Of_Request(frame, static_cast<std::size_t>(length));
    // The mask keeps the index within the 256 counters.
    ++By_Function[static_cast<std::size_t>(shape.Function & 0xFF)];
    const auto unit = endpoint.Units.find(shape.Unit);
    if (unit == endpoint.Units.end()) {
        ++Unknown_Unit;
        // Without the option the request gets no reply and the connection stays open.
        return Options.Unknown_Unit_Exception ? Reply_Exception(context, frame, Gateway_Target_Failed) : true;
    }
    Sim_Slave_Data& slave = *unit->second;
    // Checked in order, so a request failing several checks gets the first matching code:
    // function, then quantity, then address.
    if (!shape.Supported)
        return Reply_Exception(context, frame, MODBUS_EXCEPTION_ILLEGAL_FUNCTION);
    if (!shape.Quantity_Ok)
        return Reply_Exception(context, frame, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
    if (!slave.Serves(shape))
        return Reply_Exception(context, frame, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
    std::optional<Write_Record> written;
    const int sent = slave.Reply(context, frame, length, shape, Pattern_Ms(), written);
    // A reply of header plus two bytes (function and exception code) is an exception sent by the
    // slave itself, and is counted as one.
    if (sent == static_cast<int>(Mbap_Length) + 2)
        ++Exceptions;
    if (written)
        Log_Write(std::move(*written));
    // A negative count means the reply could not be sent, which ends the connection.
    return sent >= 0;
}

bool Simulator::Impl::Reply_Exception(modbus_t* context, const std::uint8_t* frame, int code)
{
    ++Exceptions;
    return modbus_reply_exception(context, frame, static_cast<unsigned>(code)) >= 0;
}

void Simulator::Impl::Log_Write(Write_Record record)
{
    record.Unix_Ms = Unix_Ms_Now();
    ++Writes;
    std::lock_guard lock(Log_Mutex);
    // The listener is called under Log_Mutex, so calls are serialised and On_Write cannot swap it
    // mid-call; it must not call Write_Log or On_Write, which would lock the same mutex again.
    if (Listener)
        Listener(record);
    // At Write_Log_Capacity the oldest record is dropped to make room.
    if (Log.size() == Write_Log_Capacity)
        Log.pop_front();
    Log.push_back(std::move(record));
}

std::int64_t Simulator::Impl::Pattern_Ms() const
{
    // An injected clock, when given, replaces the steady time since Start.
    if (Options.Clock_Ms)
        return Options.Clock_Ms();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - Started).count();
}

Simulator::Simulator(Simulator_Plan plan, Simulator_Options options) : impl_(std::make_unique<Impl>())
{
    impl_->Options = std::move(options);
    for (Slave_Plan& slave : plan.Slaves)
        impl_->Slaves.push_back(std::make_unique<Sim_Slave_Data>(std::move(slave)));
}

Simulator::~Simulator()
{
    Stop();
}

bool Simulator::Set_Value(const Slave_Key& slave, Sim_Table table, int address, const Point_Pattern& pattern)
{
    for (const auto& data : impl_->Slaves)
        if (data->Plan().Key == slave)
            return data->Set(table, address, pattern);
    return false;
}

void Simulator::On_Write(Write_Listener listener)
{
    std::lock_guard lock(impl_->Log_Mutex);
    impl_->Listener = std::move(listener);
}

Simulator_Start Simulator::Start()
{
    Impl& impl = *impl_;
    Simulator_Start refused;
    // A running simulator or one with no slaves is refused before anything is built.
    if (impl.Running || impl.Slaves.empty()) {
        refused.Fault = impl.Running ? Start_Fault::Running : Start_Fault::No_Slaves;
        return refused;
    }
    // Drops the endpoints of an earlier run, so placement starts afresh.
    impl.Endpoints.clear();
    Simulator_Start start = impl.Place_Slaves();
    if (start.Ok())
        start = impl.Bind_All();
    // A pipe failure is reported as Bind_Failed with the errno of pipe2.
    if (start.Ok() && pipe2(impl.Wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        start.Fault = Start_Fault::Bind_Failed;
        start.Error = errno;
    }
    if (!start.Ok()) {
        // On any fault the listeners already bound are closed and nothing keeps running.
        impl.Close_Listeners();
        impl.Endpoints.clear();
        return start;
    }
    // Reset before the thread starts, since an earlier Stop left it set.
    impl.Stopping = false;
    impl.Started = std::chrono::steady_clock::now();
    // The thread holds impl by reference; the destructor's Stop joins it before Impl goes away.
    impl.Acceptor = std::thread([&impl] { impl.Accept_Loop(); });
    impl.Running = true;
    return start;
}

void Simulator::Stop()
{
    Impl& impl = *impl_;
    if (!impl.Running)
        return;
    impl.Stopping = true;
    char byte = 1;
    // Wakes the acceptor's poll at once.
    [[maybe_unused]] ssize_t written = write(impl.Wake[1], &byte, 1);
    // Joined first, so no connection is added while Reap(true) empties the list.
    impl.Acceptor.join();
    impl.Reap(true);
    // Listeners are closed only after the acceptor no longer polls them.
    impl.Close_Listeners();
    close(impl.Wake[0]);
    close(impl.Wake[1]);
    impl.Running = false;
}

bool Simulator::Running() const
{
    return impl_->Running;
}

std::vector<Served_Endpoint> Simulator::Endpoints() const
{
    std::vector<Served_Endpoint> endpoints;
    for (const Endpoint& endpoint : impl_->Endpoints) {
        Served_Endpoint served{endpoint.Local_Ip, endpoint.Local_Port, {}};
        // Within an endpoint the slaves come in ascending ID order.
        for (const auto& [id, slave] : endpoint.Units)
            served.Slaves.push_back(slave->Plan().Key);
        endpoints.push_back(std::move(served));
    }
    return endpoints;
}

std::vector<Write_Record> Simulator::Write_Log() const
{
    std::lock_guard lock(impl_->Log_Mutex);
    // A copy taken under the lock, oldest record first.
    return {impl_->Log.begin(), impl_->Log.end()};
}

Simulator_Counts Simulator::Counts() const
{
    const Impl& impl = *impl_;
    // Each counter is read on its own, so the values need not come from one instant.
    Simulator_Counts counts{impl.Requests, impl.Exceptions, impl.Unknown_Unit, impl.Writes,
                            impl.Accepted, impl.Refused, {}};
    for (std::size_t function = 0; function < impl.By_Function.size(); ++function)
        if (long count = impl.By_Function[function]; count > 0)
            counts.By_Function[static_cast<int>(function)] = count;
    return counts;
}
