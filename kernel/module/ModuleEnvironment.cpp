#include "kernel/module/ModuleEnvironment.h"

#include <atomic>

#include "kernel/module/internal/ManagerSources.h"
#include "kernel/toolkit/SingletonReset.h"

namespace kernel {
namespace {

std::atomic<IReachabilitySource*> reachabilitySource{nullptr};
std::atomic<ITimeoutSource*> timeoutSource{nullptr};

void Forget() {
    reachabilitySource.store(nullptr);
    timeoutSource.store(nullptr);
}

}  // namespace

void ModuleEnvironment::SetReachabilitySource(IReachabilitySource* source) {
    internal::RegisterSingletonReset(&Forget);
    reachabilitySource.store(source);
}

IReachabilitySource* ModuleEnvironment::ReachabilitySource() {
    static internal::InternetConnectionSource manager;
    auto* source = reachabilitySource.load();
    return source ? source : &manager;
}

void ModuleEnvironment::SetTimeoutSource(ITimeoutSource* source) {
    internal::RegisterSingletonReset(&Forget);
    timeoutSource.store(source);
}

ITimeoutSource* ModuleEnvironment::TimeoutSource() {
    static internal::TimeoutManagerSource manager;
    auto* source = timeoutSource.load();
    return source ? source : &manager;
}

bool ModuleEnvironment::IsReachable() {
    return ReachabilitySource()->IsReachable();
}

}  // namespace kernel
