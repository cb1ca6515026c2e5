// A tables server on this computer for tests of the tables update, and the
// update pointed at it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Answers every request for "/downloads/Madad.vlx" with `status` and `body`
// (any other path gets 404), or, when silent, accepts the connection and never
// answers. Serves on its own thread until destroyed, for at most 30 seconds.
class TinyHttpServer {
public:
    TinyHttpServer(int status, std::string body, bool silent = false)
        : status_(status), body_(std::move(body)), silent_(silent) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 8) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("test server: no socket");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~TinyHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listen_);
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string firstRequestLine() {
        std::lock_guard lock(mutex_);
        return requestLine_;
    }

private:
    void run() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            const std::string request = readRequest(fd, deadline);
            {
                std::lock_guard lock(mutex_);
                if (requestLine_.empty()) requestLine_ = request.substr(0, request.find("\r\n"));
            }
            if (silent_) {
                held_.push_back(fd);
                continue;
            }
            const bool known = request.rfind("GET /downloads/Madad.vlx ", 0) == 0;
            const std::string body = known ? body_ : std::string("no such file");
            const std::string reply = "HTTP/1.1 " + std::to_string(known ? status_ : 404) +
                                      " X\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            size_t sent = 0;
            while (sent < reply.size()) {
                const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(fd);
        }
    }
    std::string readRequest(int fd, std::chrono::steady_clock::time_point deadline) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos && !stop_ &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        return request;
    }

    int status_;
    std::string body_;
    bool silent_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
    std::mutex mutex_;
    std::string requestLine_;
};

// An address on this computer where nothing listens: a connection to it is
// refused at once, as by a site that is down.
inline std::string refusedAddress() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // A port the system gives, then let go unlistened.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test server: no socket");
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

// Points the update at a server for the test's duration.
class ServerAddress {
public:
    explicit ServerAddress(const std::string& address) { ::setenv("VARNEL_TABLES_URL", address.c_str(), 1); }
    ~ServerAddress() { ::unsetenv("VARNEL_TABLES_URL"); }
};

}  // namespace testsupport
