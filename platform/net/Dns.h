#pragma once

#include <string_view>
#include <vector>

#include "platform/net/IpAddress.h"
#include "platform/net/NetStatus.h"

namespace platform::net {

struct DnsResult {
    NetStatus Status;
    // In the order the system resolver prefers them, without repeats; empty on failure.
    std::vector<IpAddress> Addresses;
};

// Host-name look-up through the system resolver. Safe on any thread; it blocks for as long as
// the resolver takes (its own time limits apply), so the main thread should not call it.
class Dns {
public:
    // A numeric address answers itself. Names under the reserved top-level "invalid" fail at
    // once without asking any server, as such names must.
    static DnsResult Resolve(std::string_view host);
};

}  // namespace platform::net
