#pragma once

#include "platform/net/Reachability.h"

namespace platform::net {

// Where the reachability answer comes from: the machine's interfaces, or a fake in tests.
class IReachabilityProvider {
public:
    virtual ~IReachabilityProvider() = default;
    virtual Reachability CurrentReachability() = 0;
};

}  // namespace platform::net
