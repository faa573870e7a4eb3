#include "game/flow/DebugOptions.h"

#include <charconv>
#include <limits>

#include "ads/glimmon/Glimmon.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugConsole.h"
#include "engine/debug/DebugOption.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/PlayerBehaviourBase.h"
#include "game/combat/PlayerController.h"
#include "game/combat/TouchPad.h"
#include "game/flow/AppSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/IntegrationHooks.h"
#include "game/flow/LevelBehaviourBase.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerData.h"
#include "game/ui/screens/HitMarkerView.h"

namespace game {

namespace {

constexpr float FLOAT_MAX = std::numeric_limits<float>::max();

std::shared_ptr<engine::DebugOption> Ranged(std::shared_ptr<engine::DebugOption> option, double min,
                                            double max) {
    option->SetRange(min, max);
    return option;
}

// The page never makes a manager: in the first scene there is none, and a made one would
// outlive it into the game scene beside the real one.
template <typename T>
T* Existing() {
    return engine::Engine::Current().Scenes().FindFirstObjectByType<T>();
}

// The current level's player weapon; none outside a level, where the weapon options read 0 or
// false and ignore edits.
PlayerBehaviourBase* Weapon() {
    auto* levels = Existing<LevelManager>();
    LevelBehaviourBase* level = levels ? levels->CurrentLevel() : nullptr;
    return level ? level->Player() : nullptr;
}

MachineGunPlayerBehaviour* MachineGun() {
    return dynamic_cast<MachineGunPlayerBehaviour*>(Weapon());
}

// The shortest text that reads back as the same number, with a point: the invariant culture.
std::string InvariantNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

GameServiceHooks& Services() {
    return GameServiceHooks::Current();
}

}  // namespace

std::vector<std::shared_ptr<engine::DebugOption>> DebugOptions::Options() {
    using engine::DebugOption;
    return {
        Ranged(DebugOption::View<float>(
                   "DeadZone", [] { return TouchPad::DeadZone; },
                   [](float value) { TouchPad::DeadZone = value; }, "Input"),
               0, FLOAT_MAX),
        Ranged(DebugOption::View<float>(
                   "X_Sensitivity", [] { return PlayerController::XSensitivity; },
                   [](float value) { PlayerController::XSensitivity = value; }, "Input"),
               0, FLOAT_MAX),
        Ranged(DebugOption::View<float>(
                   "Y_Sensitivity", [] { return PlayerController::YSensitivity; },
                   [](float value) { PlayerController::YSensitivity = value; }, "Input"),
               0, FLOAT_MAX),
        Ranged(DebugOption::View<float>(
                   "BulletSpeed",
                   [] {
                       auto* weapon = Weapon();
                       return weapon ? weapon->BulletSpeed : 0.0f;
                   },
                   [](float value) {
                       if (auto* weapon = Weapon()) weapon->BulletSpeed = value;
                   },
                   "Mechanics"),
               50, FLOAT_MAX),
        Ranged(DebugOption::View<float>(
                   "FireRate",
                   [] {
                       auto* gun = MachineGun();
                       return gun ? gun->FireRate : 0.0f;
                   },
                   [](float value) {
                       if (auto* gun = MachineGun()) gun->FireRate = value;
                   },
                   "Mechanics"),
               0, FLOAT_MAX),
        Ranged(DebugOption::View<float>(
                   "BulletSpawnAngle",
                   [] {
                       auto* weapon = Weapon();
                       return weapon ? weapon->BulletSpawnAngle : 0.0f;
                   },
                   [](float value) {
                       if (auto* weapon = Weapon()) weapon->BulletSpawnAngle = value;
                   },
                   "Mechanics"),
               50, FLOAT_MAX),
        DebugOption::View<bool>(
            "MarkersShowHitPosition",
            [] {
                auto* marker = Existing<HitMarkerView>();
                return marker && marker->UseHitPosition();
            },
            [](bool value) {
                if (auto* marker = Existing<HitMarkerView>()) marker->SetUseHitPosition(value);
            },
            "Mechanics"),
        Ranged(DebugOption::View<int>(
                   "Coin", [] { return PlayerData::Coin(); }, [](int value) { PlayerData::SetCoin(value); },
                   "Player Data"),
               0, std::numeric_limits<int>::max()),
        Ranged(DebugOption::View<int>(
                   "LastPlayedLevel", [] { return PlayerData::LastPlayedLevel(); },
                   [](int value) { PlayerData::SetLastPlayedLevel(value); }, "Player Data"),
               0, std::numeric_limits<int>::max()),
        DebugOption::View<int>(
            "OpenGameCount", [] { return PlayerData::OpenGameCount(); }, {}, "Player Data"),
        DebugOption::View<bool>(
            "NoAds", [] { return PlayerData::NoAds(); }, {}, "Player Data"),
        DebugOption::View<bool>(
            "BannerReady", [] { return Services().IsBannerReady(); }, {}, "Ads"),
        DebugOption::View<bool>(
            "InterstitialReady", [] { return Services().IsInterstitialReady(); }, {}, "Ads"),
        DebugOption::View<bool>(
            "RewardedReady", [] { return Services().IsRewardedVideoReady(); }, {}, "Ads"),
        DebugOption::View<std::string>(
            "ContinueButtonDelay", [] { return InvariantNumber(Services().GetContinueButtonDelay()); }, {},
            "Remote Settings"),
        DebugOption::View<int>(
            "StepStatus",
            [] {
                auto& steps = IntegrationHooks::Current().AdControlsSteps;
                return steps ? steps() : 0;
            },
            {}, "Ads"),
        DebugOption::View<std::string>(
            "InterstitialDelayAfterRewarded",
            [] { return InvariantNumber(Services().GetInterstitialAfterRewardedDelay()); }, {},
            "Remote Settings"),
        DebugOption::View<bool>(
            "NoInternetPopup", [] { return Services().IsNoInternetPopup(); }, {}, "Remote Settings"),
        DebugOption::View<bool>(
            "InterstitalBetweenStages", [] { return Services().IsInterstitialBetweenStages(); }, {},
            "Remote Settings"),
        DebugOption::View<bool>(
            "LocalEnabled", [] { return AppSettings::LocalNotificationsEnabled; }, {}, "Notifications"),
        DebugOption::View<bool>(
            "IsDestroyed",
            [] {
                auto* gun = MachineGun();
                return gun && gun->IsDestroyed();
            },
            {}, "Misc"),
        DebugOption::View<bool>(
            "Stopped",
            [] {
                auto* gun = MachineGun();
                return gun && gun->Stopped;
            },
            {}, "Misc"),
        DebugOption::View<bool>(
            "Pause",
            [] {
                auto* game = Existing<GameManager>();
                return game && game->Paused.Value();
            },
            {}, "Misc"),
        DebugOption::Button(
            "ClearLarder",
            [] {
                auto& engine = engine::Engine::Current();
                engine.Prefs().DeleteAll();
                engine.Prefs().Save();
                engine.Quit();
            },
            "Others"),
        DebugOption::Button(
            "ToggleBanner",
            [] {
                if (auto& toggle = Services().ToggleBannerAd) toggle();
            },
            "Ads"),
        DebugOption::Button(
            "ShowInterstitial", [] { Services().RequestInterstitial({}); }, "Ads"),
        DebugOption::Button(
            "ShowRewardedVideo",
            [] {
                if (auto& show = Services().ShowRewardedVideo) show({}, {});
            },
            "Ads"),
        DebugOption::Button(
            "TestSuite", [] { ads::Glimmon::OpenDebugMenu(); }, "Ads"),
        DebugOption::Button(
            "OpenRateUsPopup",
            [] {
                if (auto* ui = Existing<GameUIManager>()) ui->ShowRateUsPopup({});
            },
            "Misc"),
        DebugOption::Button(
            "LocalTest",
            [] {
                if (auto& test = Services().TestNotification) test();
            },
            "Notifications"),
        DebugOption::Button(
            "TogglePause",
            [] {
                if (auto* game = Existing<GameManager>()) game->Paused.SetValue(!game->Paused.Value());
            },
            "Misc"),
    };
}

void DebugOptions::AddTo(engine::DebugConsole& console) {
    for (auto& option : Options()) console.AddOption(std::move(option));
}

}  // namespace game
