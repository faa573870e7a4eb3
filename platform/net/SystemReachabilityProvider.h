#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/net/IReachabilityProvider.h"
#include "platform/net/IpAddress.h"

namespace platform::net {

// One address of one network interface, as the system lists it.
struct NetworkInterface {
    std::string Name;
    IpAddress Address;
    bool Up = false;
    bool Running = false;
    bool Loopback = false;
};

// Reachability from this machine's interfaces. A machine has no carrier network, so the
// answer is ReachableViaLocalAreaNetwork or NotReachable. One system call per question, cheap
// enough for a poll every few seconds.
class SystemReachabilityProvider : public IReachabilityProvider {
public:
    Reachability CurrentReachability() override;

    // Interfaces with an IPv4 or IPv6 address; empty when the system cannot list them.
    static std::vector<NetworkInterface> ReadInterfaces();
    // Reachable when one interface is up, running, not loopback, and has an address that is
    // neither link-local nor unspecified: that is a network with somewhere to go.
    static Reachability Classify(std::span<const NetworkInterface> interfaces);
};

}  // namespace platform::net
