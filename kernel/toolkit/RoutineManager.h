#pragma once

#include "kernel/toolkit/CancellationToken.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace kernel {

// The long-lived host of timed routines (see RoutineExtensions) and the owner of the teardown
// signal that asynchronous delays of the packages bind to: destroying the object, at the end of
// the process, ends its routines and fires the signal.
class RoutineManager : public SingletonBehaviour<RoutineManager> {
public:
    CancellationToken TeardownToken() const { return _teardown.Token(); }

protected:
    void OnTeardown() override;

private:
    CancellationSource _teardown;
};

}  // namespace kernel
