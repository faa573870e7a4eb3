#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/Endpoint.h"
#include "platform/net/NetStatus.h"

namespace platform::net {

struct DatagramExchangeResult {
    NetStatus Status;
    // The reply, cut to maxReplySize; empty on failure.
    std::vector<std::uint8_t> Reply;
};

// One request and one reply over UDP, the shape of a time query: opens a socket of the
// peer's family, connects it, sends `request` and waits for the first datagram from the peer.
// `timeout` bounds the whole exchange. Blocks; run it on a worker.
DatagramExchangeResult ExchangeDatagram(const Endpoint& peer, std::span<const std::uint8_t> request,
                                        std::size_t maxReplySize, std::chrono::milliseconds timeout);

}  // namespace platform::net
