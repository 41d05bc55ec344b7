// Connecting a probe link, and one request on it: the request framed, the
// answer read against one deadline for the whole of it, checked field by
// field, and nothing left behind on the connection.
#include "probe/Probe_Link.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

// Waits are cut into slices so that a stop is seen while connecting.
constexpr int Stop_Poll_Slice_Ms = 50;

// The whole milliseconds left until `deadline`, rounded up: a wait of 1 ms
// is a real wait, never cut to 0 by the time already spent.
int Ms_Left(Probe_Clock::time_point deadline)
{
    const long long left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Probe_Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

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

Probe_Result Not_Asked_Result(Not_Asked_Why why)
{
    Probe_Result result;
    result.Outcome = Probe_Outcome::Not_Asked;
    result.Why = why;
    return result;
}

// Waits until a non-blocking connect ends: 0 when connected, else the error
// (ETIMEDOUT when the deadline passed, ECANCELED when the sweep stopped).
int Await_Connect(int socket, Probe_Clock::time_point deadline, const Probe_Stop& stop)
{
    for (;;) {
        if (stop.Stopped())
            return ECANCELED;
        const int left = Ms_Left(deadline);
        if (left <= 0)
            return ETIMEDOUT;
        pollfd waiting{socket, POLLOUT, 0};
        int ready = poll(&waiting, 1, std::min(left, Stop_Poll_Slice_Ms));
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

// A connected non-blocking socket, or -1 with `error` set.
int Connect_Socket(const std::string& ip, int port, Probe_Clock::time_point deadline, const Probe_Stop& stop,
                   int& error)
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
        error = errno == EINPROGRESS ? Await_Connect(sock, deadline, stop) : errno;
    if (error != 0) {
        close(sock);
        return -1;
    }
    return sock;
}

}   // namespace

// The end of a wait: the request's own time-out, or the sweep's time limit
// when that comes first.
struct Probe_Link::Deadline {
    Probe_Clock::time_point At;
    bool Sweep_Limit = false;
};

bool Probe_Link::Open(const std::string& ip, int port, Probe_Result& failure)
{
    Close();
    const Probe_Clock::time_point own = Probe_Clock::now() + std::chrono::milliseconds(timeout_ms_);
    const bool limit_first = sweep_deadline_ < own;
    int error = 0;
    int sock = Connect_Socket(ip, port, limit_first ? sweep_deadline_ : own, stop_, error);
    if (sock < 0) {
        if (error == ECANCELED)
            failure = Not_Asked_Result(Not_Asked_Why::Stopped);
        else if (error == ETIMEDOUT && limit_first)
            failure = Not_Asked_Result(Not_Asked_Why::Time_Limit);
        else
            failure = Connect_Failure(error, error == ETIMEDOUT);
        return false;
    }
    socket_ = sock;
    transaction_ = 0;
    stop_.Watch(socket_);
    return true;
}

void Probe_Link::Close()
{
    if (socket_ < 0)
        return;
    stop_.Unwatch(socket_);
    close(socket_);
    socket_ = -1;
}

bool Probe_Link::Has_Stray_Input() const
{
    pollfd waiting{socket_, POLLIN, 0};
    return poll(&waiting, 1, 0) != 0;
}

Probe_Link::Read_End Probe_Link::Send_All(const std::vector<std::uint8_t>& bytes, const Deadline& deadline,
                                          int& error)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        if (stop_.Stopped())
            return Read_End::Stopped;
        ssize_t n = send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            error = errno;
            return Read_End::Failed;
        }
        const int left = Ms_Left(deadline.At);
        if (left <= 0)
            return deadline.Sweep_Limit ? Read_End::Time_Limit : Read_End::Timed_Out;
        pollfd waiting{socket_, POLLOUT, 0};
        poll(&waiting, 1, left);
    }
    return Read_End::Done;
}

// Reads exactly `size` bytes before the deadline; `got_before_end`, when
// given, says how many came before a read ended early. A stop shuts the
// socket down, which ends the wait at once.
Probe_Link::Read_End Probe_Link::Read_Exactly(std::uint8_t* into, std::size_t size, const Deadline& deadline,
                                              int& error, std::size_t* got_before_end)
{
    std::size_t ignored = 0;
    std::size_t& got = got_before_end ? *got_before_end : ignored;
    for (got = 0; got < size;) {
        if (stop_.Stopped())
            return Read_End::Stopped;
        const int left = Ms_Left(deadline.At);
        if (left <= 0)
            return deadline.Sweep_Limit ? Read_End::Time_Limit : Read_End::Timed_Out;
        pollfd waiting{socket_, POLLIN, 0};
        if (poll(&waiting, 1, left) <= 0)
            continue;   // the loop looks at the time left again
        ssize_t n = recv(socket_, into + got, size - got, 0);
        if (n == 0)
            return Read_End::Closed;
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            error = errno;
            return Read_End::Failed;
        }
    }
    return Read_End::Done;
}

Probe_Result Probe_Link::Ended_Early(Read_End end, bool mid_answer, int error)
{
    Close();
    if (end == Read_End::Stopped || stop_.Stopped())
        return Not_Asked_Result(Not_Asked_Why::Stopped);
    Probe_Result result;
    result.Outcome = Probe_Outcome::No_Answer;
    result.Timed_Out = end == Read_End::Timed_Out;
    result.Time_Limit = end == Read_End::Time_Limit;
    if (end == Read_End::Closed)
        result.Answer.Fault = mid_answer ? Answer_Fault::Closed_Mid_Answer : Answer_Fault::Closed_Before_Answer;
    if (end == Read_End::Failed)
        result.Reason = System_Reason(error);
    return result;
}

Probe_Result Probe_Link::Refused(const Answer_Check& check)
{
    Close();
    Probe_Result result;
    result.Outcome = Probe_Outcome::No_Answer;
    result.Answer = check;
    return result;
}

Probe_Result Probe_Link::Ask(const Probe_Rule& rule)
{
    const Read_Request request = Request_Of(rule, ++transaction_);
    const std::vector<std::uint8_t> bytes = Request_Bytes(request);
    if (bytes.empty())
        return Not_Asked_Result(Not_Asked_Why::Rule_Fault);
    const Probe_Clock::time_point sent = Probe_Clock::now();
    const Probe_Clock::time_point own = sent + std::chrono::milliseconds(timeout_ms_);
    const Deadline deadline = sweep_deadline_ < own ? Deadline{sweep_deadline_, true} : Deadline{own, false};
    int error = 0;
    std::uint8_t head[Answer_Head_Size];
    if (Read_End end = Send_All(bytes, deadline, error); end != Read_End::Done)
        return Ended_Early(end, false, error);
    // The head in one read where it arrives whole (one poll and one read
    // fewer per request: the live monitor's CPU time per poll fell from 2.1
    // to 1.3 times a bare libmodbus loop's, bench/Monitor_Bench); whether
    // the slave closed before its first byte or later is told by the bytes
    // that came.
    std::size_t got = 0;
    if (Read_End end = Read_Exactly(head, sizeof head, deadline, error, &got); end != Read_End::Done)
        return Ended_Early(end, got > 0, error);
    bool exception = false;
    std::size_t rest = 0;
    if (Answer_Check check = Check_Answer_Head(request, head, exception, rest); check.Fault != Answer_Fault::None)
        return Refused(check);
    std::vector<std::uint8_t> body(rest);
    if (Read_End end = Read_Exactly(body.data(), body.size(), deadline, error); end != Read_End::Done)
        return Ended_Early(end, true, error);
    Probe_Result result;
    result.Round_Trip_Ms = std::chrono::duration<double, std::milli>(Probe_Clock::now() - sent).count();
    if (exception) {
        result.Outcome = Probe_Outcome::Exception;
        result.Exception_Code = body[0];
    } else if (Answer_Check check = Check_Byte_Count(request, body[0]); check.Fault != Answer_Fault::None) {
        return Refused(check);
    } else {
        result.Outcome = Probe_Outcome::Ok;
        result.Values = Answer_Values(request, body.data() + 1);
    }
    if (Has_Stray_Input())   // more than one answer came: none of it may reach the next rule
        Close();
    return result;
}
