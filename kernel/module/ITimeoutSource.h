#pragma once

#include <functional>
#include <string>

#include "kernel/toolkit/Subscription.h"

namespace kernel {

// Named timeouts for services: the process's timeout manager sits behind it. A context not yet
// known is created with its default length; a context that has already timed out calls the
// listener at once. Listeners are called on the main thread, once.
class ITimeoutSource {
public:
    using Listener = std::function<void()>;

    virtual ~ITimeoutSource() = default;

    virtual Subscription StartListeningForTimeout(const std::string& context, Listener listener) = 0;
    virtual void StopListeningForTimeout(const std::string& context, Subscription subscription) = 0;
};

}  // namespace kernel
