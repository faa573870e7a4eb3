#pragma once

#include <memory>

#include "platform/net/IReachabilityProvider.h"
#include "platform/net/Reachability.h"
#include "platform/net/ReachabilityMode.h"

namespace platform::net {

// The platform's answer to "is there internet": the provider's answer, unless the setting
// forces one. Main thread only.
class NetworkReachability {
public:
    // A null provider means the machine's own interfaces (SystemReachabilityProvider).
    explicit NetworkReachability(ReachabilityMode mode = ReachabilityMode::Auto,
                                 std::shared_ptr<IReachabilityProvider> provider = nullptr);

    // Offline: NotReachable; Online: ReachableViaLocalAreaNetwork; both without asking the
    // provider. Auto: the provider's answer.
    Reachability Current() const;

    ReachabilityMode Mode() const { return _mode; }
    void SetMode(ReachabilityMode mode) { _mode = mode; }

private:
    ReachabilityMode _mode;
    std::shared_ptr<IReachabilityProvider> _provider;
};

}  // namespace platform::net
