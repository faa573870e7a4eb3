#include "platform/net/IpAddress.h"

#include <arpa/inet.h>

#include <algorithm>

namespace platform::net {

IpAddress IpAddress::V4(const std::array<std::uint8_t, 4>& bytes) {
    IpAddress address;
    address._family = AddressFamily::IPv4;
    std::copy(bytes.begin(), bytes.end(), address._bytes.begin());
    return address;
}

IpAddress IpAddress::V6(const std::array<std::uint8_t, 16>& bytes) {
    IpAddress address;
    address._family = AddressFamily::IPv6;
    address._bytes = bytes;
    return address;
}

IpAddress IpAddress::LoopbackV4() {
    return V4({127, 0, 0, 1});
}

IpAddress IpAddress::LoopbackV6() {
    std::array<std::uint8_t, 16> bytes{};
    bytes[15] = 1;
    return V6(bytes);
}

std::optional<IpAddress> IpAddress::Parse(std::string_view text) {
    // inet_pton needs a terminated string; anything longer than an IPv6 text is not one.
    if (text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
    std::string terminated(text);
    std::array<std::uint8_t, 4> v4{};
    if (inet_pton(AF_INET, terminated.c_str(), v4.data()) == 1) return V4(v4);
    std::array<std::uint8_t, 16> v6{};
    if (inet_pton(AF_INET6, terminated.c_str(), v6.data()) == 1) return V6(v6);
    return std::nullopt;
}

std::span<const std::uint8_t> IpAddress::Bytes() const {
    return {_bytes.data(), _family == AddressFamily::IPv4 ? 4u : 16u};
}

bool IpAddress::IsLoopback() const {
    if (_family == AddressFamily::IPv4) return _bytes[0] == 127;
    return *this == LoopbackV6();
}

bool IpAddress::IsLinkLocal() const {
    if (_family == AddressFamily::IPv4) return _bytes[0] == 169 && _bytes[1] == 254;
    return _bytes[0] == 0xfe && (_bytes[1] & 0xc0) == 0x80;
}

bool IpAddress::IsUnspecified() const {
    auto bytes = Bytes();
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::string IpAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(_family == AddressFamily::IPv4 ? AF_INET : AF_INET6, _bytes.data(), text, sizeof(text));
    return text;
}

}  // namespace platform::net
