#include "kernel/toolkit/InternetConnectionManager.h"

#include <string>

#include "engine/routine/Waits.h"
#include "kernel/logging/Extensions.h"
#include "kernel/toolkit/SingletonReset.h"
#include "platform/net/ReachabilityMode.h"

namespace kernel {
namespace {

struct Statics {
    std::optional<platform::net::Reachability> Known;
    std::unique_ptr<GameEvent<platform::net::Reachability>> Changed =
        std::make_unique<GameEvent<platform::net::Reachability>>();
    std::shared_ptr<platform::net::IReachabilityProvider> Provider;
    std::unique_ptr<platform::net::NetworkReachability> Platform;
};

void ResetStatics();

Statics& State() {
    static Statics statics;
    static const bool registered = (internal::RegisterSingletonReset(&ResetStatics), true);
    (void)registered;
    return statics;
}

void ResetStatics() {
    Statics& statics = State();
    statics.Known.reset();
    statics.Changed = std::make_unique<GameEvent<platform::net::Reachability>>();
    statics.Provider.reset();
    statics.Platform.reset();
}

}  // namespace

GameEvent<platform::net::Reachability>& InternetConnectionManager::NetworkReachabilityChanged() {
    return *State().Changed;
}

void InternetConnectionManager::SetReachabilityProvider(
    std::shared_ptr<platform::net::IReachabilityProvider> provider) {
    Statics& statics = State();
    statics.Provider = std::move(provider);
    statics.Platform.reset();
}

platform::net::Reachability InternetConnectionManager::AskPlatform() {
    Statics& statics = State();
    if (!statics.Platform) {
        auto mode = platform::net::ReachabilityMode::Auto;
        if (engine::Engine::HasCurrent()) {
            const std::string text =
                engine::Engine::Current().GetSettings().GetString("net.reachability", "auto");
            mode = platform::net::ParseReachabilityMode(text).value_or(platform::net::ReachabilityMode::Auto);
        }
        statics.Platform = std::make_unique<platform::net::NetworkReachability>(mode, statics.Provider);
    }
    return statics.Platform->Current();
}

platform::net::Reachability InternetConnectionManager::NetworkReachability() {
    Statics& statics = State();
    if (!statics.Known) statics.Known = AskPlatform();
    return *statics.Known;
}

void InternetConnectionManager::SetNetworkReachability(platform::net::Reachability value) {
    Statics& statics = State();
    if (statics.Known && *statics.Known == value) return;
    statics.Known = value;
    statics.Changed->Raise(value);
    // The first poll runs while the manager is still being made, when Instance() refuses to
    // answer: that change is kept and raised, just not logged.
    try {
        engine::Ref<engine::Object> self(Instance());
        Extensions::DebugFormat(self, "Internet Reachability changed to: {0}",
                                {platform::FormatArg(std::string(platform::net::ToString(value)))});
    } catch (...) {
    }
}

void InternetConnectionManager::OnWake() {
    if (!engine::Engine::Current().Routines().IsRunning(_internetRoutine))
        _internetRoutine = StartRoutine(Poll());
}

engine::Routine InternetConnectionManager::Poll() {
    for (;;) {
        SetNetworkReachability(AskPlatform());
        co_await engine::SecondsRealtime(POLL_INTERVAL_SECONDS);
    }
}

void InternetConnectionManager::Inject() {
    Instance();
}

}  // namespace kernel
