#pragma once

#include <sys/socket.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Endpoint.h"

namespace platform::net::internal {

// Fills `storage` and answers the length the socket calls expect.
socklen_t ToSockaddr(const Endpoint& endpoint, sockaddr_storage& storage);
// Empty for families other than IPv4 and IPv6.
std::optional<Endpoint> FromSockaddr(const sockaddr* address);
std::optional<IpAddress> AddressFromSockaddr(const sockaddr* address);

int ToNative(AddressFamily family);

// "<what>: <system text for error>"
std::string ErrnoText(std::string_view what, int error);

}  // namespace platform::net::internal
