#include "platform/net/NetworkReachability.h"

#include <utility>

#include "platform/net/SystemReachabilityProvider.h"

namespace platform::net {

NetworkReachability::NetworkReachability(ReachabilityMode mode,
                                         std::shared_ptr<IReachabilityProvider> provider)
    : _mode(mode),
      _provider(provider ? std::move(provider) : std::make_shared<SystemReachabilityProvider>()) {}

Reachability NetworkReachability::Current() const {
    switch (_mode) {
        case ReachabilityMode::Online:
            return Reachability::ReachableViaLocalAreaNetwork;
        case ReachabilityMode::Offline:
            return Reachability::NotReachable;
        case ReachabilityMode::Auto:
            break;
    }
    return _provider->CurrentReachability();
}

}  // namespace platform::net
