// ICMP echo on POSIX systems. A raw socket (root or CAP_NET_RAW) sees every
// ICMP message that reaches the host, including, on loopback, the request
// itself; a datagram ICMP socket sees only replies to its own identifier;
// the ping program answers with its exit status. All three wait in slices
// of at most 10 ms and call back in between, so a window keeps repainting.
#include "platform/Icmp_Echo.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/Process_Launch.h"
#include "platform/Whole_Number.h"

namespace {

using Clock = std::chrono::steady_clock;
// Values from the ICMP protocol: a reply has type 0 and code 0, a request type 8, and the 8-byte
// header holds type, code, checksum, identifier and sequence in that order.
constexpr std::uint8_t Echo_Reply_Type = 0;
constexpr std::uint8_t Echo_Request_Type = 8;
constexpr int Icmp_Header_Size = 8;
// The longest single wait, so the idle callback runs at least this often while a reply is awaited.
constexpr int Slice_Ms = 10;

// Removes spaces and tabs at both ends only; a text of nothing but blanks gives an empty text, and
// " 10 " gives "10" (first 1, last 2).
std::string Trim_Blanks(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The Internet checksum: sums the bytes as big-endian 16-bit words, pads an odd last byte with a
// zero low byte, folds the carries back in and inverts. A packet whose checksum field is already
// correct sums to 0xffff, so this returns 0 for it, which Reply_Bytes tests.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += (std::uint32_t(data[i]) << 8) | data[i + 1];
    if (size % 2)
        sum += std::uint32_t(data[size - 1]) << 8;
    // Folding repeats because adding the carry can carry again: 0x1ffff becomes 0xffff + 1 =
    // 0x10000, then 0x0001.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// Builds a request in network byte order; bytes 2 and 3 stay zero while the checksum is computed
// over the whole packet, and only then receive it.
std::vector<std::uint8_t> Echo_Packet(std::uint16_t identifier, std::uint16_t sequence, int payload_size)
{
    std::vector<std::uint8_t> packet(Icmp_Header_Size + static_cast<std::size_t>(payload_size));
    packet[0] = Echo_Request_Type;
    packet[4] = identifier >> 8;
    packet[5] = identifier & 0xff;
    packet[6] = sequence >> 8;
    packet[7] = sequence & 0xff;
    // The data is the letters a to w repeated, 23 letters per round.
    for (std::size_t i = Icmp_Header_Size; i < packet.size(); ++i)
        packet[i] = static_cast<std::uint8_t>('a' + (i - Icmp_Header_Size) % 23);
    std::uint16_t sum = Checksum(packet.data(), packet.size());
    packet[2] = sum >> 8;
    packet[3] = sum & 0xff;
    return packet;
}

// Owns one descriptor and closes it when it goes out of scope; -1 means none was opened.
struct Socket {
    int fd = -1;
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What one received datagram means for the request.
struct Expected_Reply {
    bool raw;                      // the datagram starts with the IP header
    std::uint32_t source;          // network byte order
    std::uint16_t identifier;
    std::uint16_t sequence;
};

// The data bytes of the reply, or -1 when the datagram is something else.
int Reply_Bytes(const std::uint8_t* data, std::size_t size, std::uint32_t from, const Expected_Reply& expected)
{
    // A datagram from any other address is ignored, so a reply from a different host never counts.
    if (from != expected.source)
        return -1;
    std::size_t offset = 0;
    // A raw socket hands over the IPv4 header too: the version nibble must be 4 and the low nibble
    // gives the header length in 32-bit words, so 0x45 gives 5 * 4 = 20 bytes.
    if (expected.raw) {
        if (size < 20 || (data[0] >> 4) != 4)
            return -1;
        offset = std::size_t(data[0] & 0x0f) * 4;
    }
    // Too short to hold an ICMP header after the IP header.
    if (size < offset + Icmp_Header_Size)
        return -1;
    const std::uint8_t* icmp = data + offset;
    std::size_t icmp_size = size - offset;
    // Only echo replies with code 0 pass; on loopback the raw socket's copy of its own request
    // (type 8) stops here.
    if (icmp[0] != Echo_Reply_Type || icmp[1] != 0)
        return -1;
    if (((icmp[4] << 8) | icmp[5]) != expected.identifier || ((icmp[6] << 8) | icmp[7]) != expected.sequence)
        return -1;
    // The checksum is verified only for raw datagrams; replies on a datagram socket are taken
    // without this check.
    if (expected.raw && Checksum(icmp, icmp_size) != 0)
        return -1;
    // Counts only the data bytes, with the IP and ICMP headers left out.
    return static_cast<int>(icmp_size - Icmp_Header_Size);
}

// Reads every datagram waiting on the socket; the reply's data size, or -1.
int Drain_Socket(int fd, const Expected_Reply& expected)
{
    // 65536 bytes holds any IPv4 datagram, so none is cut short.
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        sockaddr_in from{};
        socklen_t from_size = sizeof from;
        // MSG_DONTWAIT makes the read fail once the queue is empty, which ends the loop with -1;
        // datagrams that are not the reply are read and dropped on the way.
        ssize_t got = ::recvfrom(fd, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &from_size);
        if (got < 0)
            return -1;
        int bytes = Reply_Bytes(buffer.data(), static_cast<std::size_t>(got), from.sin_addr.s_addr, expected);
        if (bytes >= 0)
            return bytes;
    }
}

Echo_Result Wait_For_Reply(int fd, const Expected_Reply& expected, const Echo_Request& request,
                           Clock::time_point sent)
{
    // Starts as a time-out, returned unchanged once the deadline passes; the Automatic method here
    // is overwritten by Echo_Through.
    Echo_Result result{Echo_Status::Time_Out, 0, {}, Echo_Method::Automatic};
    const Clock::time_point deadline = sent + std::chrono::milliseconds(request.timeout_ms);
    for (;;) {
        // Rounds the time left up to whole milliseconds, so 0.3 ms left still gets one poll of 1
        // ms instead of ending early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return result;
        pollfd ready{fd, POLLIN, 0};
        // Waits at most Slice_Ms, or less near the deadline: 25 ms left waits 10, 4 ms left waits
        // 4.
        int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, Slice_Ms)));
        // A readable socket may hold only unrelated datagrams; then the loop goes on waiting until
        // the deadline.
        if (polled > 0) {
            int bytes = Drain_Socket(fd, expected);
            if (bytes >= 0)
                return Echo_Result{Echo_Status::Reply, bytes, {}, Echo_Method::Automatic};
        } else if (polled < 0 && errno != EINTR) {
            // An interrupted poll counts as a quiet slice; any other poll failure ends the wait
            // with its error text.
            return Echo_Result{Echo_Status::Error, 0, std::strerror(errno), Echo_Method::Automatic};
        }
        // The callback runs after every slice, whether something arrived or not.
        if (request.idle)
            request.idle();
    }
}

// Opens the socket of the method; the errno of a refused open otherwise.
int Open_Icmp_Socket(bool raw, Socket& socket)
{
    // SOCK_CLOEXEC keeps the descriptor out of any program spawned later, such as ping.
    socket.fd = ::socket(AF_INET, (raw ? SOCK_RAW : SOCK_DGRAM) | SOCK_CLOEXEC, IPPROTO_ICMP);
    // 0 on success; errno is read right after the failed call, before anything can change it.
    return socket.fd >= 0 ? 0 : errno;
}

Echo_Result Echo_By_Socket(const Socket& socket, bool raw, std::uint32_t address, const Echo_Request& request)
{
    // A random identifier, so that ICMP traffic of other programs that a raw socket also sees is
    // unlikely to match.
    std::random_device random;
    Expected_Reply expected{raw, address, static_cast<std::uint16_t>(random() & 0xffff), request.sequence};
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = address;
    std::vector<std::uint8_t> packet = Echo_Packet(expected.identifier, request.sequence, request.payload_size);
    // Taken just before sending, so the timeout counts from the send.
    Clock::time_point sent = Clock::now();
    if (::sendto(socket.fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target)
        < 0)
        return Echo_Result{Echo_Status::Error, 0, std::strerror(errno), Echo_Method::Automatic};
    if (!raw) {   // the system puts the socket's own identifier into the request
        sockaddr_in bound{};
        socklen_t bound_size = sizeof bound;
        // When getsockname fails, the random identifier is kept.
        if (::getsockname(socket.fd, reinterpret_cast<sockaddr*>(&bound), &bound_size) == 0)
            expected.identifier = ntohs(bound.sin_port);
    }
    return Wait_For_Reply(socket.fd, expected, request, sent);
}

Echo_Result Echo_By_Ping_Program(std::uint32_t address, const Echo_Request& request)
{
    // The address is in network byte order, which inet_ntop turns into the dotted text given to
    // ping.
    char dotted[INET_ADDRSTRLEN] = {};
    in_addr in{address};
    ::inet_ntop(AF_INET, &in, dotted, sizeof dotted);
    // ping's -W takes whole seconds: the timeout is rounded up with a minimum of 1, so 400 ms
    // gives 1 and 1500 ms gives 2.
    int wait_seconds = std::max(1, (request.timeout_ms + 999) / 1000);
    Spawn_Options spawn;
    spawn.search_path = true;
    spawn.quiet = true;
    // -n skips name lookups, -q prints only the summary, -c 1 sends a single request and -s sets
    // the data size.
    Launch_Result started = Spawn_Program({"ping", "-n", "-q", "-c", "1", "-s", std::to_string(request.payload_size),
                                           "-W", std::to_string(wait_seconds), dotted},
                                          spawn);
    if (started.status == Launch_Status::Not_Started)
        return Echo_Result{Echo_Status::Error, 0, "ping: " + started.reason, Echo_Method::Ping_Program};
    Wait_Options wait;
    wait.timeout_ms = request.timeout_ms + 100;   // the program's own start-up
    wait.poll_ms = Slice_Ms;
    wait.idle = request.idle;
    wait.kill_on_timeout = true;
    Launch_Result ended = Await_Program(started, wait);
    // Exit status 1 is taken as no reply, the same as the program being killed after the wait; 0
    // is a reply and any other status an error.
    if (ended.status == Launch_Status::Timed_Out || (ended.status == Launch_Status::Ended && ended.exit_code == 1))
        return Echo_Result{Echo_Status::Time_Out, 0, {}, Echo_Method::Ping_Program};
    // ping's output is not read, so a success reports the requested payload size as the bytes
    // received.
    if (ended.exit_code == 0)
        return Echo_Result{Echo_Status::Reply, request.payload_size, {}, Echo_Method::Ping_Program};
    return Echo_Result{Echo_Status::Error, 0, "ping ended with status " + std::to_string(ended.exit_code),
                       Echo_Method::Ping_Program};
}

// These errors mean the method is not allowed or not supported here, so Permitted_Method tries the
// next one; any other error does not.
bool Socket_Not_Permitted(int error)
{
    return error == EPERM || error == EACCES || error == EPROTONOSUPPORT || error == ESOCKTNOSUPPORT;
}

Echo_Result Echo_Through(Echo_Method method, std::uint32_t address, const Echo_Request& request)
{
    if (method == Echo_Method::Ping_Program)
        return Echo_By_Ping_Program(address, request);
    // Any method but Ping_Program and Raw_Socket opens a datagram socket; Automatic is replaced
    // before this is called.
    bool raw = method == Echo_Method::Raw_Socket;
    Socket socket;
    if (int error = Open_Icmp_Socket(raw, socket); error != 0)
        return Echo_Result{Echo_Status::Error, 0, std::strerror(error), method};
    Echo_Result result = Echo_By_Socket(socket, raw, address, request);
    // Records the method actually used over the one set while waiting.
    result.method = method;
    return result;
}

// The first way the system permits: raw socket, datagram socket, ping program.
Echo_Method Permitted_Method()
{
    // Each probe socket is closed at the end of its turn. An error that is not a permission or
    // support one still selects that socket method, so the real send then reports it instead of
    // falling back to ping.
    for (bool raw : {true, false}) {
        Socket probe;
        int error = Open_Icmp_Socket(raw, probe);
        if (error == 0 || !Socket_Not_Permitted(error))
            return raw ? Echo_Method::Raw_Socket : Echo_Method::Datagram_Socket;
    }
    return Echo_Method::Ping_Program;
}

} // namespace

// A reply with no data bytes counts as a time-out (2), like no reply, so a payload_size of 0 never
// gives 1.
int Ping_Res(const Echo_Result& result)
{
    switch (result.status) {
    case Echo_Status::Reply:
        return result.bytes_received > 0 ? 1 : 2;
    case Echo_Status::Time_Out:
        return 2;
    case Echo_Status::Error:
        break;
    }
    return 0;
}

// Each of the first three groups ends at the next dot and the fourth at the end of the text, so
// extra groups land in the fourth and fail the digit test: "1.2.3.4.5" has the fourth group "4.5".
std::optional<std::array<std::uint8_t, 4>> Parse_Dotted_Quad(const std::string& text)
{
    std::array<std::uint8_t, 4> octets{};
    std::size_t begin = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t end = i < 3 ? text.find('.', begin) : text.size();
        if (end == std::string::npos)
            return std::nullopt;
        // Spaces and tabs around a group are allowed and dropped; an empty group, as in "1..2.3",
        // fails.
        std::string group = Trim_Blanks(text.substr(begin, end - begin));
        if (group.empty() || group.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        // Leading zeros are removed before parsing, so "010" reads as 10, and an all-zero group
        // becomes "0".
        std::size_t digits = group.find_first_not_of('0');
        std::optional<std::int32_t> value =
            Parse_Whole_Number(digits == std::string::npos ? "0" : group.substr(digits));
        // A value over 255, or one that Parse_Whole_Number does not give, fails the whole text.
        if (!value || *value > 255)
            return std::nullopt;
        octets[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(*value);
        begin = end + 1;
    }
    return octets;
}

std::optional<std::uint32_t> Resolve_Echo_Host(const std::string& host, std::string& reason)
{
    if (auto octets = Parse_Dotted_Quad(host)) {
        std::uint32_t address;
        // The octets are copied in text order, which is network byte order, the order
        // sin_addr.s_addr keeps.
        std::memcpy(&address, octets->data(), 4);
        return address;
    }
    if (Trim_Blanks(host).empty()) {
        reason = "no address given";
        return std::nullopt;
    }
    if (host.find_first_not_of("0123456789. \t") == std::string::npos) {
        reason = "'" + host + "' is not an IPv4 address";
        return std::nullopt;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (int error = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); error != 0 || !found) {
        reason = "'" + host + "': " + ::gai_strerror(error);
        return std::nullopt;
    }
    // Only the first address found is used; the list is freed after that address is copied out.
    std::uint32_t address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return address;
}

Echo_Result Send_Echo_Request(const Echo_Request& request)
{
    std::string reason;
    std::optional<std::uint32_t> address = Resolve_Echo_Host(request.host, reason);
    if (!address)
        return Echo_Result{Echo_Status::Error, 0, reason, request.method};
    // Checked after resolving, so a bad host reports its own reason first; 65507 is the most data
    // an IPv4 datagram can carry after the 20-byte IP and 8-byte ICMP headers.
    if (request.payload_size < 0 || request.payload_size > 65507 || request.timeout_ms < 0)
        return Echo_Result{Echo_Status::Error, 0, "invalid echo request", request.method};
    // Automatic becomes the first permitted way; a method that is set explicitly is used as given,
    // with no fallback.
    Echo_Method method = request.method == Echo_Method::Automatic ? Permitted_Method() : request.method;
    return Echo_Through(method, *address, request);
}
