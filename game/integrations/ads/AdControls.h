#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "kernel/toolkit/GameEvent.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace engine {
class Scene;
}

namespace game {

// The game's ad policy over the ad facade: the rewarded and interstitial wrappers, app-open
// ads on resume, the banner once the game scene is entered, the four ready events, the
// remote ad tunables and the count of first load results the start-up waits for. Loads and
// shows go through AdManager. Main thread.
class AdControls : public kernel::SingletonBehaviour<AdControls> {
public:
    using Callback = std::function<void()>;

    static constexpr double APP_OPEN_RELEASE_SECONDS = 5;

    static kernel::GameEvent<bool>& BannerReadyStatusChanged();
    static kernel::GameEvent<bool>& InterstitialReadyStatusChanged();
    static kernel::GameEvent<bool>& RewardedReadyStatusChanged();
    static kernel::GameEvent<bool>& AppOpenReadyStatusChanged();

    float ContinueButtonDelay = 2;
    float InterstitialAfterRewardedDelay = 10;
    bool NoInternetPopup = true;
    bool InterstitialBetweenStages = false;
    std::int32_t AppOpenSplashDelay = 10;
    std::int32_t Steps = 0;

    bool BannerReady() const;
    bool InterstitialReady() const;
    bool RewardedVideoReady() const;
    bool AppOpenReady() const;
    bool Done() const { return Steps <= 0; }
    bool CanShowAppOpen() const { return _canShowAppOpen; }
    bool ShowBannerFlag() const { return showBanner; }

    // Once, by the start-up sequence after analytics have started.
    void Initialize();
    // One of the two runs per request, when the ad has closed or failed to show.
    void ShowRewardedVideo(Callback onSuccessCallback, Callback onFailCallback);
    // `callback` runs when the request is over, whatever its outcome.
    void ShowInterstitial(Callback callback);
    void ToggleBannerAd();
    void OnNoAdsActivated(bool on);
    // The resume rule for app-open ads; the engine calls it, as GameManager's.
    void OnApplicationPause(bool paused) override;

private:
    void OnAdmostInitialized();
    void AppManagerOnStateChanged();
    void OnActiveSceneChanged(const std::string& previous, engine::Scene& next);
    void OnLoadResult(kernel::GameEvent<bool>& readyEvent, bool ready);
    void Toggle();
    void ReleaseAppOpenLater();

    bool showBanner = false;
    bool _canShowAppOpen = false;
    // The banner, interstitial and app-open load-result handlers, removed by no-ads.
    std::vector<std::function<void()>> _unsubscribeNonRewarded;
    kernel::Subscription _bannerToggleOnLoad;
    engine::Subscription _sceneChanged;
};

}  // namespace game
