#include "game/flow/FlowScreenServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Settings.h"
#include "game/combat/AirChaseVehicleBehaviour.h"
#include "game/combat/EnemyBehaviourBase.h"
#include "game/combat/FuryRoadVehicleBehaviour.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/LevelBehaviourBase.h"
#include "game/flow/LevelManager.h"
#include "game/ui/screens/ScreenServices.h"
#include "platform/browser/Browser.h"
#include "sdk/review/ReviewManager.h"

namespace game {
namespace {

void OpenUrl(const std::string& url) {
    std::string error;
    if (!platform::Browser().OpenUrl(url, &error))
        engine::Log::Error("Cannot open \"" + url + "\": " + error);
}

// The hit marker shows only for the guns; the mortar has no sight.
std::optional<engine::Vector3> GunSightsCenter() {
    auto* levels = LevelManager::Instance();
    LevelBehaviourBase* level = levels ? levels->CurrentLevel() : nullptr;
    auto* gun = level ? dynamic_cast<MachineGunPlayerBehaviour*>(level->Player()) : nullptr;
    if (!gun || !gun->SightsCenter()) return std::nullopt;
    return gun->SightsCenter()->Position();
}

// The store's in-app review: nothing depends on its outcome; each failed step is logged.
engine::Routine ReviewFlow() {
    sdk::ReviewManager manager;
    const sdk::ReviewFlowRequest request = co_await manager.RequestReviewFlow();
    if (!request.Error.empty() || !request.Info) {
        engine::Log::Error(request.Error);
        co_return;
    }
    const std::string error = co_await manager.LaunchReviewFlow(*request.Info);
    if (!error.empty()) engine::Log::Error(error);
}

}  // namespace

void FlowScreenServices::InstallCommon(ScreenServices& services) {
    services.Settings = &_settings;
    services.OpenUrl = OpenUrl;
    services.StorePageUrl = engine::Engine::Current().GetSettings().GetString("game.storePageUrl");
}

void FlowScreenServices::InstallForGame(engine::Component& host) {
    _crossPromo = GameServiceHooks::Current().CrossPromoSource();
    ScreenServices services{.Flow = &_flow,
                            .Player = &_player,
                            .Ads = &_ads,
                            .Economy = &_economy,
                            .CrossPromo = _crossPromo.get()};
    InstallCommon(services);
    services.GunSightsCenter = GunSightsCenter;
    services.HitEvents = {&EnemyBehaviourBase::Hit(), &AirChaseVehicleBehaviour::Hit(),
                          &FuryRoadVehicleBehaviour::Hit()};
    services.PlayButtonClick = [] {
        if (auto* audio = AudioManager::Instance()) audio->ButtonClick();
    };
    services.RequestReview = [host = engine::Ref<engine::Component>(&host)] {
        if (host) host->StartRoutine(ReviewFlow());
    };
    ScreenServices::Install(std::move(services));
    _installed = true;
}

void FlowScreenServices::InstallForSplash() {
    ScreenServices services;
    InstallCommon(services);
    ScreenServices::Install(std::move(services));
    _installed = true;
}

void FlowScreenServices::Clear() {
    // A later scene's owner may have installed its own since.
    if (!_installed || ScreenServices::Current().Settings != &_settings) return;
    ScreenServices::Clear();
    _installed = false;
}

}  // namespace game
