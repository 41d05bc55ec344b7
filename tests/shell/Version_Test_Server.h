// A tiny HTTP server for the tests of the HTTP GET and the version check. It
// listens on 127.0.0.1 on a port the system picks, keeps every request it
// receives, and answers each with the bytes it was given, or holds the
// connection silent until it is stopped (a server that never answers).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Version_Test_Server {
public:
    // `answer` is sent as it stands; an empty one keeps the connection silent.
    explicit Version_Test_Server(std::string answer) : answer_(std::move(answer))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Version_Test_Server()
    {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    Version_Test_Server(const Version_Test_Server&) = delete;
    Version_Test_Server& operator=(const Version_Test_Server&) = delete;

    // "http://127.0.0.1:PORT", the server part of a URL.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::vector<std::string> Requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // Waits (up to `limit`) until `count` requests have come in: the server's
    // thread notes one only once it has read it, which on a loaded machine
    // may be after the client has already given up.
    bool Wait_For_Requests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Requests().size() < count) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // A whole HTTP/1.0 answer with Content-Length.
    static std::string Answer(const std::string& body, const std::string& status = "200 OK")
    {
        return "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
               + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    // An answer that gives no length: the body ends when the connection closes.
    static std::string Answer_Without_Length(const std::string& body)
    {
        return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
    }

private:
    bool Wait_Readable(int socket) const
    {
        pollfd watch{socket, POLLIN, 0};
        while (!stop_)
            if (::poll(&watch, 1, 20) > 0)
                return true;
        return false;
    }

    void Serve()
    {
        while (Wait_Readable(listener_)) {
            int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
                continue;
            Handle(connection);
            ::close(connection);
        }
    }

    void Handle(int connection)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && Wait_Readable(connection)) {
            ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        if (answer_.empty()) {
            while (!stop_)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        std::size_t sent = 0;
        while (sent < answer_.size()) {
            ssize_t put = ::send(connection, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                break;
            sent += static_cast<std::size_t>(put);
        }
    }

    std::string answer_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
