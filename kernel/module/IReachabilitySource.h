#pragma once

#include <functional>

#include "kernel/toolkit/Subscription.h"

namespace kernel {

// Where modules and SDK bridges learn whether a network is reachable: the process's
// reachability poll sits behind it (any reachable kind counts as reachable).
class IReachabilitySource {
public:
    using Listener = std::function<void(bool reachable)>;

    virtual ~IReachabilitySource() = default;

    // The last polled value.
    virtual bool IsReachable() = 0;
    // Called on the main thread when the polled value changes.
    virtual Subscription SubscribeReachabilityChanged(Listener listener) = 0;
    virtual void UnsubscribeReachabilityChanged(Subscription subscription) = 0;
};

}  // namespace kernel
