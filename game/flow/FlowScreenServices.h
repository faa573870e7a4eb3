#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/flow/AdState.h"
#include "game/flow/EconomyService.h"
#include "game/flow/PlayerState.h"
#include "game/flow/RemoteSettings.h"
#include "game/flow/ScreenFlow.h"
#include "game/ui/screens/ScreenServices.h"

namespace game {

// The flow's side of ScreenServices: owns the services the screens call and installs them for
// the scene whose interface manager owns it. Clear removes only what this owner installed.
// Main thread.
class FlowScreenServices {
public:
    FlowScreenServices() = default;
    FlowScreenServices(const FlowScreenServices&) = delete;
    FlowScreenServices& operator=(const FlowScreenServices&) = delete;
    ~FlowScreenServices() { Clear(); }

    // Every service: the game scene. The store's review flow runs on `host`.
    void InstallForGame(engine::Component& host);
    // What the first scene's update popup needs: the remote switches and the store page.
    void InstallForSplash();
    void Clear();

private:
    void InstallCommon(ScreenServices& services);

    ScreenFlow _flow;
    PlayerState _player;
    AdState _ads;
    RemoteSettings _settings;
    EconomyService _economy;
    // Made by the integrations for the game scene; none without them.
    std::unique_ptr<ICrossPromoSource> _crossPromo;
    bool _installed = false;
};

}  // namespace game
