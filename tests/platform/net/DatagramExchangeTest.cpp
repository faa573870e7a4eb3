#include "platform/net/DatagramExchange.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/net/UdpSocket.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

// A loopback peer on a thread that answers the first datagram it gets with `reply`, or stays
// silent when `reply` is empty.
class LoopbackPeer {
public:
    explicit LoopbackPeer(std::vector<std::uint8_t> reply) {
        EXPECT_TRUE(_socket.Open(AddressFamily::IPv4).Ok());
        EXPECT_TRUE(_socket.Bind({IpAddress::LoopbackV4(), 0}).Ok());
        Where = *_socket.LocalEndpoint();
        _thread = std::thread([this, reply = std::move(reply)] {
            std::array<std::uint8_t, 512> buffer{};
            auto got = _socket.Receive(buffer, 2s);
            if (!got.Status.Ok()) return;
            _request.assign(buffer.begin(), buffer.begin() + got.Size);
            if (!reply.empty()) _socket.SendTo(got.From, std::span<const std::uint8_t>(reply));
        });
    }
    ~LoopbackPeer() {
        if (_thread.joinable()) _thread.join();
    }

    // What the peer received; waits for its thread.
    std::vector<std::uint8_t> Request() {
        _thread.join();
        return _request;
    }

    Endpoint Where;

private:
    UdpSocket _socket;
    std::vector<std::uint8_t> _request;
    std::thread _thread;
};

std::vector<std::uint8_t> TimeQuery() {
    std::vector<std::uint8_t> query(48, 0);
    query[0] = 0x1B;
    return query;
}

TEST(DatagramExchange, SendsTheRequestAndReturnsTheReply) {
    std::vector<std::uint8_t> answer(48, 0);
    answer[40] = 0xE0;
    answer[47] = 0x01;
    LoopbackPeer peer(answer);

    auto result = ExchangeDatagram(peer.Where, TimeQuery(), 48, 1s);

    ASSERT_TRUE(result.Status.Ok()) << result.Status.Error;
    EXPECT_EQ(result.Reply, answer);
    EXPECT_EQ(peer.Request(), TimeQuery());
}

TEST(DatagramExchange, ReplyIsCutToTheLargestSizeAsked) {
    std::vector<std::uint8_t> answer(60);
    for (std::size_t i = 0; i < answer.size(); ++i) answer[i] = static_cast<std::uint8_t>(i);
    LoopbackPeer peer(answer);

    auto result = ExchangeDatagram(peer.Where, TimeQuery(), 48, 1s);

    ASSERT_TRUE(result.Status.Ok()) << result.Status.Error;
    EXPECT_EQ(result.Reply, std::vector<std::uint8_t>(answer.begin(), answer.begin() + 48));
}

TEST(DatagramExchange, SilentPeerEndsInATimeout) {
    LoopbackPeer peer({});

    auto result = ExchangeDatagram(peer.Where, TimeQuery(), 48, 80ms);

    EXPECT_TRUE(result.Status.TimedOut);
    EXPECT_TRUE(result.Reply.empty());
    EXPECT_EQ(peer.Request(), TimeQuery());
}

TEST(DatagramExchange, PeerWithoutListenerIsAFailureNotATimeout) {
    Endpoint nobody;
    {
        UdpSocket probe;
        ASSERT_TRUE(probe.Open(AddressFamily::IPv4).Ok());
        ASSERT_TRUE(probe.Bind({IpAddress::LoopbackV4(), 0}).Ok());
        nobody = *probe.LocalEndpoint();
    }

    auto result = ExchangeDatagram(nobody, TimeQuery(), 48, 1s);

    EXPECT_FALSE(result.Status.Ok());
    EXPECT_FALSE(result.Status.TimedOut);
    EXPECT_TRUE(result.Reply.empty());
}

}  // namespace
}  // namespace platform::net
