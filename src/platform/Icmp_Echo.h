// One ICMP echo request to an IPv4 host and its outcome. The request goes
// through a raw socket when the tool may open one, else through an
// unprivileged ICMP datagram socket where the system allows it, else through
// the system's ping program, so that an ordinary user can test a device too.
// Replies are matched by type, identifier, sequence and source: on loopback
// a raw socket also receives the request itself, which is not a reply.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

enum class Echo_Method { Automatic, Raw_Socket, Datagram_Socket, Ping_Program };
enum class Echo_Status { Reply, Time_Out, Error };

struct Echo_Request {
    std::string host;               // dotted address or host name
    int payload_size = 1024;        // bytes of data carried by the request
    int timeout_ms = 400;           // how long to wait for the reply
    std::uint16_t sequence = 0;
    Echo_Method method = Echo_Method::Automatic;
    std::function<void()> idle;     // called about every 10 ms while waiting (may be empty)
};

struct Echo_Result {
    Echo_Status status = Echo_Status::Error;
    int bytes_received = 0;         // data bytes of the reply
    std::string reason;             // why, when Error
    Echo_Method method = Echo_Method::Automatic;   // the way actually used
};

// The outcome as the update dialog keeps it: 1 reply with data, 2 time-out, 0 error.
int Ping_Res(const Echo_Result& result);

// Four octets when the text is four groups of decimal digits separated by
// dots, each 0 to 255; leading zeros are decimal ("010" is 10).
std::optional<std::array<std::uint8_t, 4>> Parse_Dotted_Quad(const std::string& text);

// The host's IPv4 address (network byte order): a dotted quad as above, a
// text of digits and dots that is not one is refused, any other text goes to
// the system's resolver. Empty with the reason when there is none.
std::optional<std::uint32_t> Resolve_Echo_Host(const std::string& host, std::string& reason);

Echo_Result Send_Echo_Request(const Echo_Request& request);
