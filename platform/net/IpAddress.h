#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::net {

enum class AddressFamily { IPv4, IPv6 };

// An IPv4 or IPv6 address, without port or IPv6 scope.
class IpAddress {
public:
    // 0.0.0.0
    IpAddress() = default;

    static IpAddress V4(const std::array<std::uint8_t, 4>& bytes);
    static IpAddress V6(const std::array<std::uint8_t, 16>& bytes);
    static IpAddress LoopbackV4();
    static IpAddress LoopbackV6();
    // Numeric text only ("127.0.0.1", "::1"); names go through Dns.
    static std::optional<IpAddress> Parse(std::string_view text);

    AddressFamily Family() const { return _family; }
    // 4 bytes for IPv4, 16 for IPv6, in network order.
    std::span<const std::uint8_t> Bytes() const;

    bool IsLoopback() const;
    // 169.254.0.0/16 or fe80::/10: usable only on the local link, never a sign of a network.
    bool IsLinkLocal() const;
    bool IsUnspecified() const;

    std::string ToString() const;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;

private:
    AddressFamily _family = AddressFamily::IPv4;
    std::array<std::uint8_t, 16> _bytes{};
};

}  // namespace platform::net
