#pragma once

#include <memory>
#include <optional>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "kernel/toolkit/GameEvent.h"
#include "kernel/toolkit/SingletonBehaviour.h"
#include "platform/net/IReachabilityProvider.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/Reachability.h"

namespace kernel {

// Polls the platform's reachability every 2 s of real time and raises a change event. The
// platform's answer follows the engine setting "net.reachability" (auto, online, offline).
// Main thread only.
class InternetConnectionManager : public SingletonBehaviour<InternetConnectionManager> {
public:
    static constexpr double POLL_INTERVAL_SECONDS = 2;

    // The last polled value; before any poll the platform is asked once (raising nothing).
    static platform::net::Reachability NetworkReachability();
    // Raised by the poll with the new value, only when it changed.
    static GameEvent<platform::net::Reachability>& NetworkReachabilityChanged();

    // Where "auto" mode takes its answer from; none means the machine's interfaces. Takes
    // effect for reads after the call. For tests and hosts without real interfaces.
    static void SetReachabilityProvider(std::shared_ptr<platform::net::IReachabilityProvider> provider);

    // Its load-time hook: made before the first scene, which starts the poll.
    static void Inject();

protected:
    void OnWake() override;

private:
    friend class SingletonBehaviour<InternetConnectionManager>;
    engine::Routine Poll();
    static void SetNetworkReachability(platform::net::Reachability value);
    static platform::net::Reachability AskPlatform();

    engine::RoutineHandle _internetRoutine;
};

}  // namespace kernel
