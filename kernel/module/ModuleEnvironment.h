#pragma once

#include "kernel/module/IReachabilitySource.h"
#include "kernel/module/ITimeoutSource.h"

namespace kernel {

// The reachability and timeout sources that modules, bridges and services use: the toolkit's
// InternetConnectionManager and TimeoutManager unless another source is installed (tests, hosts
// without a network). Installed sources are forgotten with the singletons (ResetSingletons);
// none is ever null.
class ModuleEnvironment {
public:
    ModuleEnvironment() = delete;

    // None puts the manager back.
    static void SetReachabilitySource(IReachabilitySource* source);
    static IReachabilitySource* ReachabilitySource();
    static void SetTimeoutSource(ITimeoutSource* source);
    static ITimeoutSource* TimeoutSource();

    static bool IsReachable();
};

}  // namespace kernel
