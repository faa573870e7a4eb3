#pragma once

#include "kernel/toolkit/FailureReason.h"
#include "kernel/toolkit/InitializationResult.h"
#include "kernel/toolkit/Subject.h"

namespace kernel {

// Something whose start is driven and watched from outside.
class IInitializeHandler {
public:
    virtual ~IInitializeHandler() = default;

    virtual Subject<InitializationResult>& State() = 0;
    // Qualified: the member of the same name hides the type inside this class.
    virtual kernel::FailureReason FailureReason() const = 0;
    // Seconds from the start to its end.
    virtual double InitializationDuration() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace kernel
