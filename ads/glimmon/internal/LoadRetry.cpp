#include "ads/glimmon/internal/LoadRetry.h"

#include <algorithm>
#include <cmath>

#include "ads/glimmon/Glimmon.h"
#include "engine/routine/Routine.h"
#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/RealtimeDelay.h"
#include "kernel/toolkit/RoutineExtensions.h"

namespace ads::internal {
namespace {

engine::Routine LoadAfter(double seconds, std::shared_ptr<bool> waiting, std::function<void()> load) {
    // False when the process is quitting: nothing more happens then.
    const bool elapsed = co_await kernel::RealtimeDelay::Wait(seconds);
    *waiting = false;
    if (elapsed) load();
}

}  // namespace

double LoadRetry::DelaySeconds(std::int32_t attempt) {
    return std::pow(2.0, std::min(attempt, MAX_EXPONENT));
}

void LoadRetry::OnFailed(std::function<void()> load) {
    if (*_waiting) return;
    if (kernel::InternetConnectionManager::NetworkReachability() == platform::net::Reachability::NotReachable)
        return;
    ++_attempt;
    const double delay = DelaySeconds(_attempt);
    Glimmon::Instance().Logger().DebugFormat("Retrying to load {0} in {1} seconds",
                                             {_className, static_cast<std::int32_t>(delay)});
    *_waiting = true;
    kernel::RoutineExtensions::Start(LoadAfter(delay, _waiting, std::move(load)));
}

}  // namespace ads::internal
