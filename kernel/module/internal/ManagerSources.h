#pragma once

#include "kernel/module/IReachabilitySource.h"
#include "kernel/module/ITimeoutSource.h"

namespace kernel::internal {

// The toolkit's reachability poll behind the module kernel's reachability source: any
// reachable kind counts as reachable.
class InternetConnectionSource : public IReachabilitySource {
public:
    bool IsReachable() override;
    Subscription SubscribeReachabilityChanged(Listener listener) override;
    void UnsubscribeReachabilityChanged(Subscription subscription) override;
};

// The toolkit's timeout manager behind the services' timeout source. Nothing fires when the
// manager is gone (the application is quitting).
class TimeoutManagerSource : public ITimeoutSource {
public:
    Subscription StartListeningForTimeout(const std::string& context, Listener listener) override;
    void StopListeningForTimeout(const std::string& context, Subscription subscription) override;
};

}  // namespace kernel::internal
