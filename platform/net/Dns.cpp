#include "platform/net/Dns.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>

#include "platform/net/internal/SocketAddress.h"

namespace platform::net {
namespace {

bool IsUnderInvalid(std::string_view host) {
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    constexpr std::string_view label = "invalid";
    if (host.size() < label.size()) return false;
    std::string_view last = host.substr(host.size() - label.size());
    if (host.size() > label.size() && host[host.size() - label.size() - 1] != '.') return false;
    return std::equal(last.begin(), last.end(), label.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string Quoted(std::string_view host) {
    return "cannot resolve \"" + std::string(host) + "\"";
}

}  // namespace

DnsResult Dns::Resolve(std::string_view host) {
    DnsResult result;
    if (host.empty()) {
        result.Status = NetStatus::Failure("cannot resolve an empty host name");
        return result;
    }
    if (IsUnderInvalid(host)) {
        result.Status = NetStatus::Failure(Quoted(host) + ": " + gai_strerror(EAI_NONAME));
        return result;
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One entry per address instead of one per socket type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    std::string name(host);
    int code = getaddrinfo(name.c_str(), nullptr, &hints, &list);
    if (code != 0) {
        result.Status = NetStatus::Failure(code == EAI_SYSTEM ? internal::ErrnoText(Quoted(host), errno)
                                                              : Quoted(host) + ": " + gai_strerror(code));
        return result;
    }
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        auto address = internal::AddressFromSockaddr(entry->ai_addr);
        if (!address) continue;
        if (std::find(result.Addresses.begin(), result.Addresses.end(), *address) == result.Addresses.end()) {
            result.Addresses.push_back(*address);
        }
    }
    freeaddrinfo(list);
    if (result.Addresses.empty())
        result.Status = NetStatus::Failure(Quoted(host) + ": no IPv4 or IPv6 address");
    return result;
}

}  // namespace platform::net
