#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "kernel/toolkit/SntpClient.h"
#include "platform/net/UdpSocket.h"

extern char** environ;

namespace kernel::test {

// A server reply: the header byte from version and mode, the stratum, and the transmit
// timestamp at bytes 40 to 47, big-endian.
inline std::vector<std::uint8_t> SntpReply(std::uint32_t seconds, std::uint32_t fraction, int version = 4,
                                           int mode = 4, int stratum = 2, std::size_t size = 48) {
    std::vector<std::uint8_t> reply(std::max<std::size_t>(size, 48), 0);
    reply[0] = static_cast<std::uint8_t>((version & 7) << 3 | (mode & 7));
    reply[1] = static_cast<std::uint8_t>(stratum);
    for (int i = 0; i < 4; ++i) {
        reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
        reply[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
    reply.resize(size);
    return reply;
}

// A time server on loopback that answers every request with what `answer` makes of it (also
// an empty datagram); no answer keeps it silent.
class SntpFakeServer {
public:
    using Reply = std::optional<std::vector<std::uint8_t>>;
    using Answer = std::function<Reply(std::span<const std::uint8_t> request)>;

    static Reply Silent() { return std::nullopt; }

    explicit SntpFakeServer(Reply reply)
        : SntpFakeServer([reply](std::span<const std::uint8_t>) { return reply; }) {}

    explicit SntpFakeServer(Answer answer) {
        EXPECT_TRUE(_socket.Open(platform::net::AddressFamily::IPv4).Ok());
        EXPECT_TRUE(_socket.Bind({platform::net::IpAddress::LoopbackV4(), 0}).Ok());
        _port = _socket.LocalEndpoint()->Port;
        _thread = std::jthread([this, answer = std::move(answer)](std::stop_token stop) {
            std::array<std::uint8_t, 512> buffer{};
            while (!stop.stop_requested()) {
                auto got = _socket.Receive(buffer, std::chrono::milliseconds(20));
                if (!got.Status.Ok()) continue;
                std::span<const std::uint8_t> request(buffer.data(), got.Size);
                {
                    std::lock_guard lock(_mutex);
                    _requests.emplace_back(request.begin(), request.end());
                }
                auto reply = answer(request);
                if (reply) _socket.SendTo(got.From, std::span<const std::uint8_t>(*reply));
            }
        });
    }
    ~SntpFakeServer() {
        _thread.request_stop();
        _thread.join();
    }

    std::uint16_t Port() const { return _port; }
    std::vector<std::vector<std::uint8_t>> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    platform::net::UdpSocket _socket;
    std::uint16_t _port = 0;
    mutable std::mutex _mutex;
    std::vector<std::vector<std::uint8_t>> _requests;
    std::jthread _thread;
};

// A loopback UDP port that nothing listens on (as of the call).
inline std::uint16_t UnusedLoopbackPort() {
    platform::net::UdpSocket probe;
    EXPECT_TRUE(probe.Open(platform::net::AddressFamily::IPv4).Ok());
    EXPECT_TRUE(probe.Bind({platform::net::IpAddress::LoopbackV4(), 0}).Ok());
    return probe.LocalEndpoint()->Port;
}

inline constexpr const char* CHRONYD = "/usr/sbin/chronyd";

// The system's NTP daemon serving its local clock on 127.0.0.1 from a temporary folder, never
// touching the system clock. Stopped when destroyed.
class ChronyServer {
public:
    static bool Available() { return ::access(CHRONYD, X_OK) == 0; }

    ChronyServer() {
        _folder = std::filesystem::temp_directory_path() /
                  ("sntp-chrony-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(_folder);
        _port = UnusedLoopbackPort();
        auto config = _folder / "chrony.conf";
        std::ofstream(config) << "port " << _port << "\n"
                              << "bindaddress 127.0.0.1\n"
                              << "local stratum 8\n"
                              << "allow 127.0.0.1\n"
                              << "cmdport 0\n"
                              << "pidfile " << (_folder / "chronyd.pid").string() << "\n"
                              << "driftfile " << (_folder / "chrony.drift").string() << "\n";

        std::vector<std::string> args{CHRONYD, "-d", "-x", "-f", config.string()};
        // As root it would drop to its own system user; stay as we are instead.
        if (::geteuid() == 0) args.insert(args.end(), {"-u", "root"});
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        auto log = (_folder / "chronyd.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&_pid, CHRONYD, &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChronyServer() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    ChronyServer(const ChronyServer&) = delete;
    ChronyServer& operator=(const ChronyServer&) = delete;

    bool Started() const { return _pid > 0; }
    std::uint16_t Port() const { return _port; }

    // Asks until the daemon answers (it needs a moment to open its socket), at most ~5 s.
    bool WaitUntilServing() const {
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (SntpClient::Query("127.0.0.1", _port, std::chrono::milliseconds(100)).Ok()) return true;
            // A refused query comes back at once; give the daemon time to open its socket.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    std::string Log() const {
        std::ifstream in(_folder / "chronyd.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    static inline int counter = 0;
    std::filesystem::path _folder;
    std::uint16_t _port = 0;
    pid_t _pid = -1;
};

}  // namespace kernel::test
