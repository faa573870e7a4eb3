/*
 * Converts between the module's Endpoint and IpAddress values and the sockaddr structures of the
 * socket calls, and puts system errors into words. Both directions branch on the address family
 * and copy the address as raw bytes, while ports are swapped between host and network order.
 */
#include "platform/net/internal/SocketAddress.h"

#include <netinet/in.h>

#include <array>
#include <cstring>

namespace platform::net::internal {

socklen_t ToSockaddr(const Endpoint& endpoint, sockaddr_storage& storage) {
    // Clears the fields not set below, such as the IPv6 flow label and scope id, so that they
    // reach the socket call as zero.
    std::memset(&storage, 0, sizeof(storage));
    auto bytes = endpoint.Address.Bytes();
    if (endpoint.Address.Family() == AddressFamily::IPv4) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        // Network order puts the high byte first: port 8080 is 0x1F90 and lies in memory as 1F 90.
        v4->sin_port = htons(endpoint.Port);
        // Copies as many bytes as Bytes() holds, so an IPv4 address must give exactly 4 here and
        // an IPv6 one 16 below.
        std::memcpy(&v4->sin_addr, bytes.data(), bytes.size());
        return sizeof(sockaddr_in);
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(endpoint.Port);
    std::memcpy(&v6->sin6_addr, bytes.data(), bytes.size());
    return sizeof(sockaddr_in6);
}

std::optional<IpAddress> AddressFromSockaddr(const sockaddr* address) {
    if (address == nullptr) return std::nullopt;
    if (address->sa_family == AF_INET) {
        std::array<std::uint8_t, 4> bytes{};
        std::memcpy(bytes.data(), &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, bytes.size());
        return IpAddress::V4(bytes);
    }
    if (address->sa_family == AF_INET6) {
        std::array<std::uint8_t, 16> bytes{};
        std::memcpy(bytes.data(), &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, bytes.size());
        return IpAddress::V6(bytes);
    }
    return std::nullopt;
}

std::optional<Endpoint> FromSockaddr(const sockaddr* address) {
    auto ip = AddressFromSockaddr(address);
    if (!ip) return std::nullopt;
    // A null pointer and other families have already left above, so whatever is not AF_INET here
    // is AF_INET6.
    std::uint16_t port = address->sa_family == AF_INET
                             ? ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port)
                             : ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    return Endpoint{*ip, port};
}

int ToNative(AddressFamily family) {
    return family == AddressFamily::IPv4 ? AF_INET : AF_INET6;
}

std::string ErrnoText(std::string_view what, int error) {
    char buffer[256] = {};
    // The GNU strerror_r answers a pointer that may or may not be the buffer.
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return std::string(what) + ": " + text;
}

}  // namespace platform::net::internal
