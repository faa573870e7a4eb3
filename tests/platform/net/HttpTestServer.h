#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::test {

// A small HTTP/1.1 server on loopback for the client's tests, each connection on a thread of
// its own. A connection that sends no request head within 200 ms is closed. Routes:
//   /status/N       N with body "status N"
//   /slow/MS        200 "slow" after MS milliseconds
//   /never          headers, then a body that never comes (until the server stops)
//   /huge/N         200 with N bytes of 'x'
//   /redirect/N     302 to /redirect/N-1, and /redirect/0 is 200 "arrived"
//   anything set with Route(path, body) answers 200 with that body; after Hold(path) its
//   answers wait until Release(path), so a test can act while a request is in flight
// Hits counts requests per path.
class HttpTestServer {
public:
    HttpTestServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listener, 16) != 0)
            throw std::runtime_error("test server: cannot listen on loopback");
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~HttpTestServer() {
        _stop = true;
        _thread.join();
        for (auto& connection : _connections) connection.join();
        ::close(_listener);
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    void Route(const std::string& path, std::string body) {
        std::lock_guard lock(_mutex);
        _routes[path] = std::move(body);
    }
    void Unroute(const std::string& path) {
        std::lock_guard lock(_mutex);
        _routes.erase(path);
    }
    void Hold(const std::string& path) {
        std::lock_guard lock(_mutex);
        _held.insert(path);
    }
    void Release(const std::string& path) {
        std::lock_guard lock(_mutex);
        _held.erase(path);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _hits[path];
    }

private:
    void Serve() {
        while (!_stop) {
            pollfd ready{_listener, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int client = ::accept(_listener, nullptr, nullptr);
            if (client < 0) continue;
            _connections.emplace_back([this, client] {
                Handle(client);
                ::close(client);
            });
        }
    }

    void Handle(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd ready{client, POLLIN, 0};
            if (::poll(&ready, 1, 200) <= 0) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(_mutex);
            ++_hits[path];
        }
        auto number = [&](const std::string& prefix) { return std::stol(path.substr(prefix.size())); };
        if (path.rfind("/status/", 0) == 0) {
            const long status = number("/status/");
            return Send(client, status, "status " + std::to_string(status));
        }
        if (path.rfind("/slow/", 0) == 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(number("/slow/"));
            while (!_stop && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return Send(client, 200, "slow");
        }
        if (path == "/never") {
            SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nstart");
            while (!_stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return;
        }
        if (path.rfind("/huge/", 0) == 0) return Send(client, 200, std::string(number("/huge/"), 'x'));
        if (path.rfind("/redirect/", 0) == 0) {
            const long left = number("/redirect/");
            if (left == 0) return Send(client, 200, "arrived");
            return SendAll(client, "HTTP/1.1 302 Found\r\nLocation: /redirect/" + std::to_string(left - 1) +
                                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
        std::string body;
        {
            std::lock_guard lock(_mutex);
            auto found = _routes.find(path);
            if (found == _routes.end()) return Send(client, 404, "not found");
            body = found->second;
        }
        while (!_stop && Held(path)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Send(client, 200, body);
    }

    bool Held(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _held.count(path) != 0;
    }

    void Send(int client, long status, const std::string& body) {
        SendAll(client, "HTTP/1.1 " + std::to_string(status) +
                            " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    void SendAll(int client, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t wrote = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return;
            sent += static_cast<std::size_t>(wrote);
        }
    }

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::map<std::string, std::string> _routes;
    std::map<std::string, int> _hits;
    std::set<std::string> _held;
    std::vector<std::thread> _connections;  // touched by the accepting thread only
    std::thread _thread;
};

}  // namespace platform::test
