#include "platform/net/DatagramExchange.h"

#include "platform/net/UdpSocket.h"

namespace platform::net {

DatagramExchangeResult ExchangeDatagram(const Endpoint& peer, std::span<const std::uint8_t> request,
                                        std::size_t maxReplySize, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + timeout;
    auto left = [&] { return std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()); };

    DatagramExchangeResult result;
    UdpSocket socket;
    result.Status = socket.Open(peer.Address.Family());
    if (result.Status.Ok()) result.Status = socket.Connect(peer);
    if (result.Status.Ok()) result.Status = socket.Send(request, left());
    if (!result.Status.Ok()) return result;

    std::vector<std::uint8_t> reply(maxReplySize);
    auto received = socket.Receive(reply, left());
    result.Status = received.Status;
    if (received.Status.Ok()) {
        reply.resize(received.Size);
        result.Reply = std::move(reply);
    }
    return result;
}

}  // namespace platform::net
