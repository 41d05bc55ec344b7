// A Modbus TCP slave that misbehaves on purpose, for the probe's tests: for
// each request it reads, a script says which bytes go back, how slowly, and
// whether the connection is then closed. Frame() writes an answer field by
// field, so a test can get any of them wrong. It keeps the function code of
// every request it read (the probe must only ever read).
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "probe/Test_Slave_Listener.h"

using Bytes = std::vector<std::uint8_t>;

struct Scripted_Reply {
    Bytes Sent;               // what goes back (nothing: silence)
    int Byte_Gap_Ms = 0;      // a pause before every byte after the first; 0: one write
    bool Close_After = false; // the slave closes the connection once it is sent
};

// The request as read (header included), and which request of the slave's
// it is, counted from 1 over all its connections.
using Slave_Script = std::function<Scripted_Reply(const Bytes& request, int number)>;

struct Frame_Fields {
    int Transaction = -1;   // -1: the request's
    int Protocol = 0;
    int Length = -1;        // -1: the length of what follows it
    int Unit = -1;          // -1: the request's
};

// An answer to `request` carrying `pdu` (function code and data), with the
// header fields `fields` gives.
inline Bytes Frame(const Bytes& request, const Bytes& pdu, Frame_Fields fields = {})
{
    const int transaction = fields.Transaction >= 0 ? fields.Transaction : request[0] << 8 | request[1];
    const int length = fields.Length >= 0 ? fields.Length : static_cast<int>(pdu.size()) + 1;
    const int unit = fields.Unit >= 0 ? fields.Unit : request[6];
    Bytes frame;
    for (int word : {transaction, fields.Protocol, length}) {
        frame.push_back(static_cast<std::uint8_t>(word >> 8));
        frame.push_back(static_cast<std::uint8_t>(word));
    }
    frame.push_back(static_cast<std::uint8_t>(unit));
    for (std::uint8_t byte : pdu)
        frame.push_back(byte);
    return frame;
}

inline Bytes Joined(Bytes first, const Bytes& second)
{
    for (std::uint8_t byte : second)
        first.push_back(byte);
    return first;
}

class Scripted_Modbus_Slave : public Test_Slave_Listener {
public:
    explicit Scripted_Modbus_Slave(Slave_Script script) : script_(std::move(script)) { Start(); }
    ~Scripted_Modbus_Slave() override { Stop(); }

    std::vector<int> Functions_Asked()
    {
        std::lock_guard lock(mutex_);
        return functions_;
    }

private:
    // Reads `size` bytes; false when the client closed or the slave stops.
    bool Read_Exactly(int socket, std::uint8_t* into, std::size_t size)
    {
        for (std::size_t got = 0; got < size;) {
            pollfd waiting{socket, POLLIN, 0};
            if (Stopping())
                return false;
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            ssize_t n = recv(socket, into + got, size - got, 0);
            if (n <= 0)
                return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool Read_Request(int socket, Bytes& request)
    {
        request.assign(7, 0);
        if (!Read_Exactly(socket, request.data(), 7))
            return false;
        const std::size_t rest = static_cast<std::size_t>(request[4] << 8 | request[5]);
        if (rest < 2)
            return false;
        request.resize(7 + rest - 1);
        if (!Read_Exactly(socket, request.data() + 7, rest - 1))
            return false;
        std::lock_guard lock(mutex_);
        functions_.push_back(request[7]);
        return true;
    }

    void Send(int socket, const Scripted_Reply& reply)
    {
        if (reply.Byte_Gap_Ms == 0) {
            send(socket, reply.Sent.data(), reply.Sent.size(), MSG_NOSIGNAL);
            return;
        }
        for (std::size_t i = 0; i < reply.Sent.size() && !Stopping(); ++i) {
            if (i > 0)
                usleep(static_cast<useconds_t>(reply.Byte_Gap_Ms) * 1000);
            if (send(socket, &reply.Sent[i], 1, MSG_NOSIGNAL) != 1)
                return;
        }
    }

    void Serve_Connection(int socket) override
    {
        Bytes request;
        while (Read_Request(socket, request)) {
            Scripted_Reply reply = script_(request, ++requests_);
            Send(socket, reply);
            if (reply.Close_After)
                break;
        }
        close(socket);
    }

    Slave_Script script_;
    int requests_ = 0;   // on the serving thread only
    std::mutex mutex_;
    std::vector<int> functions_;
};
