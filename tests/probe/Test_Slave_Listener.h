// What every test slave of the probe shares: a listening socket on
// 127.0.0.1 that it keeps for its whole life (the port the system gave it is
// never let go, so a test running beside it cannot take it), a thread that
// serves one connection at a time, and counts of connections that a test
// reads once the slave has settled: every connection made before has been
// accepted and served to its end. A test asks for that state instead of
// waiting for a time that a loaded machine may overrun.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class Test_Slave_Listener {
public:
    Test_Slave_Listener(const Test_Slave_Listener&) = delete;
    Test_Slave_Listener& operator=(const Test_Slave_Listener&) = delete;

    int Port() const { return port_; }

    // Connections accepted so far (may still grow while a client connects).
    int Connections() const { return connections_; }

    // Connections once every connection made before this call has been
    // accepted and served to its end: call it after the probe returned.
    int Settled_Connections()
    {
        std::unique_lock lock(mutex_);
        const long ticket = ++settle_asked_;
        Wake();
        settled_changed_.wait_for(lock, std::chrono::seconds(30), [&] { return settled_ >= ticket; });
        return connections_;
    }

protected:
    Test_Slave_Listener()
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0
            || pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("test slave cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
    }

    virtual ~Test_Slave_Listener()
    {
        close(listener_);
        close(wake_[0]);
        close(wake_[1]);
    }

    // Serves one accepted connection until the client closes it or the slave
    // stops; closes the socket.
    virtual void Serve_Connection(int socket) = 0;

    // Called by the derived slave once it is fully made, and before it is
    // taken apart.
    void Start() { thread_ = std::thread([this] { Serve(); }); }
    void Stop()
    {
        stop_ = true;
        Wake();
        if (thread_.joinable())
            thread_.join();
    }
    bool Stopping() const { return stop_; }

private:
    void Wake()
    {
        char byte = 1;
        [[maybe_unused]] ssize_t written = write(wake_[1], &byte, 1);
    }

    bool Connection_Waiting(int timeout_ms)
    {
        pollfd waiting[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        poll(waiting, 2, timeout_ms);
        char drained[16];
        while (read(wake_[0], drained, sizeof drained) > 0) {
        }
        return (waiting[0].revents & POLLIN) != 0;
    }

    void Serve()
    {
        while (!stop_) {
            long asked = 0;   // taken before looking: a later ask needs a later look
            {
                std::lock_guard lock(mutex_);
                asked = settle_asked_;
            }
            if (!Connection_Waiting(0)) {
                {
                    std::lock_guard lock(mutex_);
                    settled_ = asked;
                }
                settled_changed_.notify_all();
                // The look above may have drained the wake of a Stop() that
                // came meanwhile (it sets stop_ before waking): not to wait
                // for a wake that is gone.
                if (stop_ || !Connection_Waiting(-1))
                    continue;
            }
            int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket < 0)
                continue;
            ++connections_;
            Serve_Connection(socket);
        }
    }

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::condition_variable settled_changed_;
    long settle_asked_ = 0, settled_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens, for as long as this lives: the
// port stays bound (without listening), so connecting to it is refused and
// no other program can start listening on it meanwhile.
class Refused_Port {
public:
    Refused_Port()
    {
        socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no port to refuse on 127.0.0.1");
        port_ = ntohs(address.sin_port);
    }
    ~Refused_Port() { close(socket_); }
    Refused_Port(const Refused_Port&) = delete;
    Refused_Port& operator=(const Refused_Port&) = delete;

    int Port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};
