// Connecting a probe link, and one request on it through libmodbus.
#include "probe/Probe_Link.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

#include <modbus/modbus.h>

namespace {

using Clock = std::chrono::steady_clock;

// Waits are cut into slices so that a stop is seen while connecting.
constexpr int Stop_Poll_Slice_Ms = 50;

std::string System_Reason(int error)
{
    return std::generic_category().message(error);
}

Probe_Result Connect_Failure(int error, bool timed_out)
{
    Probe_Result result;
    result.Outcome = Probe_Outcome::No_Answer;
    result.In_Connect = true;
    result.Timed_Out = timed_out;
    result.Reason = System_Reason(error);
    return result;
}

Probe_Result Stopped_Result()
{
    Probe_Result result;
    result.Outcome = Probe_Outcome::Not_Asked;
    result.Why = Not_Asked_Why::Stopped;
    return result;
}

// Waits until a non-blocking connect ends: 0 when connected, else the error
// (ETIMEDOUT when the time-out passed, ECANCELED when the sweep stopped).
int Await_Connect(int socket, int timeout_ms, const Probe_Stop& stop)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (stop.Stopped())
            return ECANCELED;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return ETIMEDOUT;
        pollfd waiting{socket, POLLOUT, 0};
        int ready = poll(&waiting, 1, static_cast<int>(std::min<long long>(left, Stop_Poll_Slice_Ms)));
        if (ready < 0 && errno != EINTR)
            return errno;
        if (ready > 0) {
            int error = 0;
            socklen_t size = sizeof error;
            if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                return errno;
            return error;
        }
    }
}

// A connected non-blocking socket (the way libmodbus keeps its own), or -1
// with `error` set.
int Connect_Socket(const std::string& ip, int port, int timeout_ms, const Probe_Stop& stop, int& error)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (port < 0 || port > 65535 || inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
        error = EINVAL;
        return -1;
    }
    int sock = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (sock < 0) {
        error = errno;
        return -1;
    }
    int one = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    error = 0;
    if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        error = errno == EINPROGRESS ? Await_Connect(sock, timeout_ms, stop) : errno;
    if (error != 0) {
        close(sock);
        return -1;
    }
    return sock;
}

int Read_Request(modbus_t* context, const Probe_Rule& rule, std::vector<std::uint16_t>& values)
{
    values.assign(static_cast<std::size_t>(rule.NPoint), 0);
    if (rule.Bits()) {
        std::vector<std::uint8_t> bits(values.size(), 0);
        int rc = rule.Function == Read_Coils ? modbus_read_bits(context, rule.Address, rule.NPoint, bits.data())
                                             : modbus_read_input_bits(context, rule.Address, rule.NPoint, bits.data());
        for (std::size_t i = 0; i < bits.size(); ++i)
            values[i] = bits[i] ? 1 : 0;
        return rc;
    }
    if (rule.Function == Read_Holding_Registers)
        return modbus_read_registers(context, rule.Address, rule.NPoint, values.data());
    return modbus_read_input_registers(context, rule.Address, rule.NPoint, values.data());
}

// The exception code libmodbus reports for an exception answer, else 0.
int Exception_Code_Of(int error)
{
    int code = error - MODBUS_ENOBASE;
    return code >= MODBUS_EXCEPTION_ILLEGAL_FUNCTION && code < MODBUS_EXCEPTION_MAX ? code : 0;
}

}   // namespace

bool Probe_Link::Open(const std::string& ip, int port, Probe_Result& failure)
{
    Close();
    int error = 0;
    int sock = Connect_Socket(ip, port, timeout_ms_, stop_, error);
    if (sock < 0) {
        failure = error == ECANCELED ? Stopped_Result() : Connect_Failure(error, error == ETIMEDOUT);
        return false;
    }
    context_ = modbus_new_tcp(ip.c_str(), port);
    if (context_ == nullptr) {
        close(sock);
        failure = Connect_Failure(errno, false);
        return false;
    }
    modbus_set_socket(context_, sock);
    modbus_set_response_timeout(context_, static_cast<std::uint32_t>(timeout_ms_ / 1000),
                                static_cast<std::uint32_t>(timeout_ms_ % 1000) * 1000);
    // Between the bytes of one answer the same bound holds.
    modbus_set_byte_timeout(context_, static_cast<std::uint32_t>(timeout_ms_ / 1000),
                            static_cast<std::uint32_t>(timeout_ms_ % 1000) * 1000);
    socket_ = sock;
    stop_.Watch(socket_);
    return true;
}

void Probe_Link::Close()
{
    if (context_ == nullptr)
        return;
    stop_.Unwatch(socket_);
    modbus_close(context_);
    modbus_free(context_);
    context_ = nullptr;
    socket_ = -1;
}

Probe_Result Probe_Link::Ask(const Probe_Rule& rule)
{
    Probe_Result result;
    modbus_set_slave(context_, rule.Slave_ID);
    const Clock::time_point sent = Clock::now();
    int rc = Read_Request(context_, rule, result.Values);
    int error = errno;
    result.Round_Trip_Ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    if (rc >= 0) {
        result.Outcome = Probe_Outcome::Ok;
        return result;
    }
    result.Values.clear();
    if (int code = Exception_Code_Of(error)) {
        result.Outcome = Probe_Outcome::Exception;
        result.Exception_Code = code;
        return result;
    }
    Close();
    if (stop_.Stopped())
        return Stopped_Result();
    result.Outcome = Probe_Outcome::No_Answer;
    result.Timed_Out = error == ETIMEDOUT;
    result.Reason = modbus_strerror(error);
    return result;
}
