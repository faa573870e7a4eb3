#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "game/ui/screens/IAdState.h"
#include "game/ui/screens/ICrossPromoSource.h"
#include "game/ui/screens/IEconomy.h"
#include "game/ui/screens/IPlayerState.h"
#include "game/ui/screens/IRemoteSettings.h"
#include "game/ui/screens/IScreenFlow.h"

namespace game {

// The game's services as the screens reach them. The flow owns the services and installs
// them before the scene's registry initializes; it clears them when it goes. A screen whose
// service is missing does nothing instead of failing.
struct ScreenServices {
    IScreenFlow* Flow = nullptr;
    IPlayerState* Player = nullptr;
    IAdState* Ads = nullptr;
    IRemoteSettings* Settings = nullptr;
    IEconomy* Economy = nullptr;
    ICrossPromoSource* CrossPromo = nullptr;
    // Opens a link in the browser or store app.
    std::function<void(const std::string& url)> OpenUrl;
    // The app store's in-app review: a request step and a launch step, each logging its error.
    std::function<void()> RequestReview;
    // The audio registry's button-click sound.
    std::function<void()> PlayButtonClick;
    // The store page of this game, opened by the update popup.
    std::string StorePageUrl;
    // The world position of the current level's gun sight, none while the player weapon is
    // not a gun (the mortar shows no hit marker).
    std::function<std::optional<engine::Vector3>()> GunSightsCenter;
    // The combat events that report where a shot hit: the hit marker listens to them.
    std::vector<engine::Event<engine::Vector3>*> HitEvents;

    static ScreenServices& Current();
    // The button-click sound, when the audio registry is there.
    static void PlayButtonClickSound() {
        if (const auto& click = Current().PlayButtonClick) click();
    }
    static void Install(ScreenServices services) { Current() = std::move(services); }
    static void Clear() { Current() = {}; }
};

}  // namespace game
