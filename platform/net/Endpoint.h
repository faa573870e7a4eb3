#pragma once

#include <cstdint>
#include <string>

#include "platform/net/IpAddress.h"

namespace platform::net {

// Where a datagram goes or came from.
struct Endpoint {
    IpAddress Address;
    std::uint16_t Port = 0;

    // "127.0.0.1:123", "[::1]:123"
    std::string ToString() const;

    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

}  // namespace platform::net
