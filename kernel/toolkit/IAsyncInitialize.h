#pragma once

#include "kernel/toolkit/InitializationResult.h"

#include <functional>

namespace kernel {

// Something that starts asynchronously and can be waited for.
class IAsyncInitialize {
public:
    virtual ~IAsyncInitialize() = default;

    // Calls back once with Initialized or FailedToInitialize when the start ends, at once when it
    // already has.
    virtual void WhenReady(std::function<void(InitializationResult)> callback) = 0;
};

}  // namespace kernel
