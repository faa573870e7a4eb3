#include "platform/net/SystemReachabilityProvider.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>

#include "platform/net/internal/SocketAddress.h"

namespace platform::net {

Reachability SystemReachabilityProvider::CurrentReachability() {
    return Classify(ReadInterfaces());
}

std::vector<NetworkInterface> SystemReachabilityProvider::ReadInterfaces() {
    std::vector<NetworkInterface> interfaces;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        auto address = internal::AddressFromSockaddr(entry->ifa_addr);
        if (!address) continue;
        NetworkInterface item;
        item.Name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        item.Address = *address;
        item.Up = (entry->ifa_flags & IFF_UP) != 0;
        item.Running = (entry->ifa_flags & IFF_RUNNING) != 0;
        item.Loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        interfaces.push_back(std::move(item));
    }
    ::freeifaddrs(list);
    return interfaces;
}

Reachability SystemReachabilityProvider::Classify(std::span<const NetworkInterface> interfaces) {
    bool usable = std::any_of(interfaces.begin(), interfaces.end(), [](const NetworkInterface& item) {
        return item.Up && item.Running && !item.Loopback && !item.Address.IsLoopback() &&
               !item.Address.IsLinkLocal() && !item.Address.IsUnspecified();
    });
    return usable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace platform::net
