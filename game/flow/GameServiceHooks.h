#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "game/ui/screens/ICrossPromoSource.h"

namespace engine {
class Engine;
}

namespace game {

// The calls the game scene and the debug options make into the ad policy, the analytics
// control, the notification schedule and cross-promotion, set by the entry point where the
// integrations are registered. A hook left empty answers as a game without ads would: no ad is
// ever ready, a shown interstitial calls back at once, analytics events go nowhere, the debug
// buttons do nothing and the cross-promotion panels stay empty. One per engine. Main thread.
class GameServiceHooks final : public engine::EngineSystem {
public:
    using Callback = std::function<void()>;

    explicit GameServiceHooks(engine::Engine&) {}
    static GameServiceHooks& Current();

    std::function<bool()> RewardedVideoReady;
    std::function<bool()> InterstitialReady;
    std::function<double()> InterstitialAfterRewardedDelay;
    std::function<bool()> InterstitialBetweenStages;
    std::function<bool()> NoInternetPopup;
    std::function<void(Callback onSuccess, Callback onFailure)> ShowRewardedVideo;
    std::function<void(Callback callback)> ShowInterstitial;
    std::function<void(const std::string& levelState, int levelIndex)> TriggerLevelStateEvent;
    // For the debug options.
    std::function<bool()> BannerReady;
    std::function<double()> ContinueButtonDelay;
    std::function<void()> ToggleBannerAd;
    std::function<void()> TestNotification;
    // Calls `listener` with each change of the rewarded ad's readiness until the returned
    // action runs.
    std::function<std::function<void()>(std::function<void(bool)> listener)> ListenRewardedReadyStatus;
    // A source of the cross-promotion panels' games, images and tracker, one for each game
    // scene's screen services, which own it.
    std::function<std::unique_ptr<ICrossPromoSource>()> MakeCrossPromoSource;

    bool IsRewardedVideoReady() const { return RewardedVideoReady && RewardedVideoReady(); }
    bool IsInterstitialReady() const { return InterstitialReady && InterstitialReady(); }
    bool IsBannerReady() const { return BannerReady && BannerReady(); }
    double GetContinueButtonDelay() const { return ContinueButtonDelay ? ContinueButtonDelay() : 2.0; }
    double GetInterstitialAfterRewardedDelay() const {
        return InterstitialAfterRewardedDelay ? InterstitialAfterRewardedDelay() : 10.0;
    }
    bool IsInterstitialBetweenStages() const {
        return InterstitialBetweenStages && InterstitialBetweenStages();
    }
    bool IsNoInternetPopup() const { return !NoInternetPopup || NoInternetPopup(); }
    void RequestInterstitial(Callback callback) const {
        if (ShowInterstitial)
            ShowInterstitial(std::move(callback));
        else if (callback)
            callback();
    }
    // Without the hook the readiness never changes: nothing to listen to, nothing to end.
    std::function<void()> ListenRewardedReady(std::function<void(bool)> listener) const {
        if (!ListenRewardedReadyStatus) return {};
        return ListenRewardedReadyStatus(std::move(listener));
    }
    std::unique_ptr<ICrossPromoSource> CrossPromoSource() const {
        return MakeCrossPromoSource ? MakeCrossPromoSource() : nullptr;
    }
    void LevelState(const std::string& levelState, int levelIndex) const {
        if (TriggerLevelStateEvent) TriggerLevelStateEvent(levelState, levelIndex);
    }
};

}  // namespace game
