#include "app/IntegrationWiring.h"

#include "engine/core/Engine.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/IntegrationHooks.h"
#include "game/integrations/ads/AdControls.h"
#include "game/integrations/ads/AdManager.h"
#include "game/integrations/fanfaro/Fanfaro.h"
#include "game/integrations/fanfaro/FanfaroCrossPromoSource.h"
#include "game/integrations/pingrel/NotificationManager.h"
#include "game/integrations/pingrel/Pingrel.h"
#include "game/integrations/tallyon/AnalyticControl.h"
#include "game/integrations/tallyon/Tallyon.h"

namespace app {

void WireIntegrations(engine::Engine& engine) {
    auto& hooks = engine.System<game::IntegrationHooks>();
    hooks.AdManagerInitialize = [] { game::AdManager::Instance()->Initialize(); };
    hooks.AnalyticControlInitialize = [] { game::AnalyticControl::Instance()->Initialize(); };
    hooks.AnalyticControlInitialized = [] { return game::AnalyticControl::Instance()->Initialized; };
    hooks.TallyonPresent = [] { return game::Tallyon::Instance() != nullptr; };
    hooks.NotificationManagerInitialize = [] { game::NotificationManager::Instance()->Initialize(); };
    hooks.NotificationManagerScheduleLocalNotifications = [] {
        game::NotificationManager::Instance()->ScheduleLocalNotifications();
    };
    hooks.AdControlsInitialize = [] { game::AdControls::Instance()->Initialize(); };
    hooks.AdControlsSteps = [] { return static_cast<int>(game::AdControls::Instance()->Steps); };
    hooks.AdControlsAppOpenSplashDelay = [] {
        return static_cast<int>(game::AdControls::Instance()->AppOpenSplashDelay);
    };
    hooks.AdControlsOnNoAdsActivated = [](bool on) { game::AdControls::Instance()->OnNoAdsActivated(on); };
    hooks.FanfaroInitialize = [] { game::Fanfaro::Instance()->Initialize(); };

    auto& services = engine.System<game::GameServiceHooks>();
    services.RewardedVideoReady = [] { return game::AdControls::Instance()->RewardedVideoReady(); };
    services.InterstitialReady = [] { return game::AdControls::Instance()->InterstitialReady(); };
    services.InterstitialAfterRewardedDelay = [] {
        return static_cast<double>(game::AdControls::Instance()->InterstitialAfterRewardedDelay);
    };
    services.InterstitialBetweenStages = [] {
        return game::AdControls::Instance()->InterstitialBetweenStages;
    };
    services.NoInternetPopup = [] { return game::AdControls::Instance()->NoInternetPopup; };
    services.ShowRewardedVideo = [](auto onSuccess, auto onFailure) {
        game::AdControls::Instance()->ShowRewardedVideo(std::move(onSuccess), std::move(onFailure));
    };
    services.ShowInterstitial = [](auto callback) {
        game::AdControls::Instance()->ShowInterstitial(std::move(callback));
    };
    services.TriggerLevelStateEvent = [](const std::string& state, int level) {
        game::AnalyticControl::Instance()->TriggerLevelStateEvent(state, level);
    };
    services.BannerReady = [] { return game::AdControls::Instance()->BannerReady(); };
    services.ContinueButtonDelay = [] {
        return static_cast<double>(game::AdControls::Instance()->ContinueButtonDelay);
    };
    services.ToggleBannerAd = [] { game::AdControls::Instance()->ToggleBannerAd(); };
    services.TestNotification = [] {
        auto* notifications = game::NotificationManager::Instance();
        notifications->Initialize();
        notifications->GetGameObject().GetComponent<game::Pingrel>()->TestNotification();
    };
    // What the game's screens read of the ad policy.
    services.ListenRewardedReadyStatus = [](std::function<void(bool)> listener) -> std::function<void()> {
        auto subscription = game::AdControls::RewardedReadyStatusChanged().Subscribe(std::move(listener));
        return [subscription] { game::AdControls::RewardedReadyStatusChanged().Unsubscribe(subscription); };
    };
    services.MakeCrossPromoSource = []() -> std::unique_ptr<game::ICrossPromoSource> {
        return std::make_unique<game::FanfaroCrossPromoSource>();
    };
}

}  // namespace app
