#include "platform/net/UdpSocket.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <vector>

namespace platform::net {
namespace {

using namespace std::chrono_literals;

std::span<const std::uint8_t> Bytes(const std::vector<std::uint8_t>& bytes) {
    return bytes;
}

// A socket bound to a system-chosen loopback port of the family under test.
class UdpSocketTest : public testing::TestWithParam<AddressFamily> {
protected:
    void SetUp() override {
        ASSERT_TRUE(_server.Open(GetParam()).Ok());
        NetStatus bound = _server.Bind({Loopback(), 0});
        if (!bound.Ok()) GTEST_SKIP() << "no loopback for this family: " << bound.Error;
        _serverEndpoint = *_server.LocalEndpoint();
    }

    IpAddress Loopback() const {
        return GetParam() == AddressFamily::IPv4 ? IpAddress::LoopbackV4() : IpAddress::LoopbackV6();
    }

    UdpSocket _server;
    Endpoint _serverEndpoint;
};

TEST_P(UdpSocketTest, DatagramCrossesLoopbackBothWays) {
    UdpSocket client;
    ASSERT_TRUE(client.Open(GetParam()).Ok());
    std::vector<std::uint8_t> request{1, 2, 3, 0, 255};
    ASSERT_TRUE(client.SendTo(_serverEndpoint, Bytes(request)).Ok());

    std::array<std::uint8_t, 64> buffer{};
    auto received = _server.Receive(buffer, 1s);
    ASSERT_TRUE(received.Status.Ok()) << received.Status.Error;
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + received.Size), request);
    EXPECT_FALSE(received.Truncated);
    // The sender's address is what a reply must go back to.
    EXPECT_EQ(received.From.Address, Loopback());
    EXPECT_EQ(received.From.Port, client.LocalEndpoint()->Port);

    std::vector<std::uint8_t> reply{9, 8};
    ASSERT_TRUE(_server.SendTo(received.From, Bytes(reply)).Ok());
    auto back = client.Receive(buffer, 1s);
    ASSERT_TRUE(back.Status.Ok()) << back.Status.Error;
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + back.Size), reply);
    EXPECT_EQ(back.From, _serverEndpoint);
}

TEST_P(UdpSocketTest, SilentSocketTimesOutAfterTheLimit) {
    // Zero must not turn into "wait for ever".
    for (auto limit : {0ms, 60ms}) {
        SCOPED_TRACE(limit.count());
        std::array<std::uint8_t, 16> buffer{};
        auto start = std::chrono::steady_clock::now();
        auto received = _server.Receive(buffer, limit);
        auto waited = std::chrono::steady_clock::now() - start;

        EXPECT_TRUE(received.Status.TimedOut);
        EXPECT_EQ(received.Status.Error, "timed out");
        EXPECT_EQ(received.Size, 0u);
        EXPECT_GE(waited, limit);
    }
}

TEST_P(UdpSocketTest, DatagramLongerThanTheBufferIsCutAndFlagged) {
    UdpSocket client;
    ASSERT_TRUE(client.Open(GetParam()).Ok());
    std::vector<std::uint8_t> request(100, 0x5a);
    ASSERT_TRUE(client.SendTo(_serverEndpoint, Bytes(request)).Ok());

    std::array<std::uint8_t, 48> buffer{};
    auto received = _server.Receive(buffer, 1s);
    ASSERT_TRUE(received.Status.Ok()) << received.Status.Error;
    EXPECT_EQ(received.Size, 48u);
    EXPECT_TRUE(received.Truncated);
}

TEST_P(UdpSocketTest, ConnectedSocketReportsRefusalInsteadOfWaiting) {
    // Free the port, so that nothing listens there any more.
    Endpoint deadPeer = _serverEndpoint;
    _server.Close();

    UdpSocket client;
    ASSERT_TRUE(client.Open(GetParam()).Ok());
    ASSERT_TRUE(client.Connect(deadPeer).Ok());
    std::vector<std::uint8_t> request{1};
    ASSERT_TRUE(client.Send(Bytes(request)).Ok());
    std::array<std::uint8_t, 16> buffer{};
    auto received = client.Receive(buffer, 1s);

    EXPECT_FALSE(received.Status.TimedOut);
    EXPECT_NE(received.Status.Error.find("Connection refused"), std::string::npos) << received.Status.Error;
}

TEST_P(UdpSocketTest, ClosingFreesThePort) {
    Endpoint taken = _serverEndpoint;
    {
        UdpSocket second;
        ASSERT_TRUE(second.Open(GetParam()).Ok());
        EXPECT_FALSE(second.Bind(taken).Ok());
    }
    _server = UdpSocket();  // move-assigning closes the old socket
    UdpSocket again;
    ASSERT_TRUE(again.Open(GetParam()).Ok());
    EXPECT_TRUE(again.Bind(taken).Ok());
}

INSTANTIATE_TEST_SUITE_P(Loopback, UdpSocketTest, testing::Values(AddressFamily::IPv4, AddressFamily::IPv6),
                         [](const auto& info) {
                             return info.param == AddressFamily::IPv4 ? "IPv4" : "IPv6";
                         });

TEST(UdpSocket, MovedSocketKeepsWorkingAndTheSourceIsClosed) {
    UdpSocket first;
    ASSERT_TRUE(first.Open(AddressFamily::IPv4).Ok());
    ASSERT_TRUE(first.Bind({IpAddress::LoopbackV4(), 0}).Ok());
    Endpoint where = *first.LocalEndpoint();

    UdpSocket moved(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(moved.IsOpen());
    EXPECT_EQ(moved.LocalEndpoint(), where);
}

TEST(UdpSocket, FailuresCarryTheirReason) {
    std::vector<std::uint8_t> payload{1};
    std::array<std::uint8_t, 4> buffer{};

    UdpSocket closed;
    EXPECT_EQ(closed.SendTo({IpAddress::LoopbackV4(), 9}, Bytes(payload)).Error, "socket is not open");
    EXPECT_EQ(closed.Receive(buffer, 10ms).Status.Error, "socket is not open");
    EXPECT_FALSE(closed.LocalEndpoint().has_value());

    // The case of a name that resolved to IPv6 while the caller opened IPv4.
    UdpSocket v4;
    ASSERT_TRUE(v4.Open(AddressFamily::IPv4).Ok());
    NetStatus mismatch = v4.Connect({IpAddress::LoopbackV6(), 9});
    EXPECT_FALSE(mismatch.Ok());
    EXPECT_FALSE(mismatch.TimedOut);
    EXPECT_NE(mismatch.Error.find("[::1]:9"), std::string::npos) << mismatch.Error;
}

}  // namespace
}  // namespace platform::net
