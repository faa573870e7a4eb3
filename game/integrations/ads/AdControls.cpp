#include "game/integrations/ads/AdControls.h"

#include <cmath>
#include <utility>

#include "ads/glimmon/AppOpenAd.h"
#include "ads/glimmon/BannerAd.h"
#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/QVAdmostBridge.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "game/flow/AppManager.h"
#include "game/flow/AppSettings.h"
#include "game/flow/EngineExtensions.h"
#include "game/flow/PlayerData.h"
#include "game/integrations/ads/AdManager.h"
#include "sdk/adjust/Adjust.h"
#include "sdk/admost/Admost.h"

namespace game {

kernel::GameEvent<bool>& AdControls::BannerReadyStatusChanged() {
    static kernel::GameEvent<bool> event;
    return event;
}
kernel::GameEvent<bool>& AdControls::InterstitialReadyStatusChanged() {
    static kernel::GameEvent<bool> event;
    return event;
}
kernel::GameEvent<bool>& AdControls::RewardedReadyStatusChanged() {
    static kernel::GameEvent<bool> event;
    return event;
}
kernel::GameEvent<bool>& AdControls::AppOpenReadyStatusChanged() {
    static kernel::GameEvent<bool> event;
    return event;
}

bool AdControls::BannerReady() const {
    return ads::Glimmon::Banner().IsLoaded();
}
bool AdControls::InterstitialReady() const {
    return ads::Glimmon::Interstitial().IsLoaded();
}
bool AdControls::RewardedVideoReady() const {
    return ads::Glimmon::RewardedVideo().IsLoaded();
}
bool AdControls::AppOpenReady() const {
    return ads::Glimmon::AppOpen().IsLoaded();
}

void AdControls::Initialize() {
    // Test devices: the iOS ids, then the Android ones, without empty entries.
    if (auto config = ads::Glimmon::Config()) {
        const MaxTesters& testers = AppSettings::MaxTesters;
        std::vector<std::string> ids;
        for (const auto* list : {&testers.Idfas, &testers.Gaids})
            if (*list)
                for (const auto& id : **list)
                    if (!id.empty()) ids.push_back(id);
        config->TestDeviceIds = std::move(ids);
    }

    // The MAX SDK's user id; that SDK has no stand-in yet, so the answer is only awaited.
    sdk::Adjust::Current().GetAdid([](const std::string&) {});

    engine::Ref<AdControls> self(this);
    ads::QVAdmostBridge::Instance().WhenReady([self](kernel::InitializationResult) {
        if (self) self->OnAdmostInitialized();
    });

    if (!AdManager::Instance()) return;

    auto subscribe = [this, self](ads::IAd& ad, kernel::GameEvent<bool>& readyEvent, const char* readyLine,
                                  bool rewarded) {
        auto loaded = ad.Loaded().Subscribe([self, &readyEvent, readyLine] {
            if (!self) return;
            if (readyLine) EngineExtensions::Log(self.Get(), readyLine);
            self->OnLoadResult(readyEvent, true);
        });
        auto failed = ad.FailedToLoad().Subscribe([self, &readyEvent] {
            if (self) self->OnLoadResult(readyEvent, false);
        });
        if (!rewarded) {
            _unsubscribeNonRewarded.push_back([&ad, loaded, failed] {
                ad.Loaded().Unsubscribe(loaded);
                ad.FailedToLoad().Unsubscribe(failed);
            });
        }
    };

    if (!ads::Glimmon::NoAds()) {
        // The banner's line names the visibility it sees, and a load may show it.
        auto& banner = ads::Glimmon::Banner();
        auto loaded = banner.Loaded().Subscribe([self] {
            if (!self) return;
            EngineExtensions::Log(self.Get(),
                                  std::string("banner ready: ") + (self->showBanner ? "True" : "False"));
            self->OnLoadResult(BannerReadyStatusChanged(), true);
            if (self->showBanner)
                if (auto* manager = AdManager::Instance()) manager->ShowBanner();
        });
        auto failed = banner.FailedToLoad().Subscribe([self] {
            if (self) self->OnLoadResult(BannerReadyStatusChanged(), false);
        });
        _unsubscribeNonRewarded.push_back([&banner, loaded, failed] {
            banner.Loaded().Unsubscribe(loaded);
            banner.FailedToLoad().Unsubscribe(failed);
        });
        subscribe(ads::Glimmon::Interstitial(), InterstitialReadyStatusChanged(), "interstitial ready",
                  false);
        subscribe(ads::Glimmon::AppOpen(), AppOpenReadyStatusChanged(), "app open ready", false);
        Steps += 3;
    }
    subscribe(ads::Glimmon::RewardedVideo(), RewardedReadyStatusChanged(), "rewarded ready", true);
    Steps += 1;

    _sceneChanged = engine::Engine::Current().Scenes().ActiveSceneChanged.Subscribe(
        [self](const std::string& previous, engine::Scene& next) {
            if (self) self->OnActiveSceneChanged(previous, next);
        });
    if (auto* app = AppManager::Instance()) {
        app->StateChanged().Subscribe([self] {
            if (self) self->AppManagerOnStateChanged();
        });
    }
}

void AdControls::OnLoadResult(kernel::GameEvent<bool>& readyEvent, bool ready) {
    readyEvent.Raise(ready);
    --Steps;
}

void AdControls::OnAdmostInitialized() {
    auto& admost = sdk::Admost::Current();
    auto config = ads::Glimmon::Config();
    ContinueButtonDelay =
        static_cast<float>(std::trunc(admost.GetRemoteDouble("continueButtonDelay", ContinueButtonDelay)));
    InterstitialAfterRewardedDelay = static_cast<float>(
        admost.GetRemoteDouble("interstitialAfterRewardedDelay", InterstitialAfterRewardedDelay));
    NoInternetPopup = admost.GetRemoteBool("noInternetPopup", NoInternetPopup);
    InterstitialBetweenStages = admost.GetRemoteBool("interstitialBetweenStages", InterstitialBetweenStages);
    if (config) {
        config->InterstitialShowCap = static_cast<std::int32_t>(
            admost.GetRemoteLong("interstitialLoadCap", config->InterstitialShowCap));
        config->FirstInterstitialShowCap = static_cast<std::int32_t>(
            admost.GetRemoteLong("interstitialLoadDelay", config->FirstInterstitialShowCap));
        config->AppOpenShowCap =
            static_cast<std::int32_t>(admost.GetRemoteLong("appOpenShowCap", config->AppOpenShowCap));
        config->FirstAppOpenShowCap = static_cast<std::int32_t>(
            admost.GetRemoteLong("firstAppOpenShowCap", config->FirstAppOpenShowCap));
    }
    AppOpenSplashDelay =
        static_cast<std::int32_t>(admost.GetRemoteLong("appOpenSplashDelay", AppOpenSplashDelay));
    ads::Glimmon::Instance().Initialize();
}

void AdControls::AppManagerOnStateChanged() {
    const AppManager* app = AppManager::Instance();
    const bool online = !app || app->State() == AppState::ONLINE;
    BannerReadyStatusChanged().Raise(online && BannerReady());
    InterstitialReadyStatusChanged().Raise(online && InterstitialReady());
    RewardedReadyStatusChanged().Raise(online && RewardedVideoReady());
    AppOpenReadyStatusChanged().Raise(online && AppOpenReady());
}

void AdControls::OnActiveSceneChanged(const std::string&, engine::Scene&) {
    engine::Engine::Current().Scenes().ActiveSceneChanged.Unsubscribe(_sceneChanged);
    _canShowAppOpen = true;
    ToggleBannerAd();
}

void AdControls::ToggleBannerAd() {
    if (BannerReady()) return Toggle();
    if (_bannerToggleOnLoad) return;
    engine::Ref<AdControls> self(this);
    _bannerToggleOnLoad = ads::Glimmon::Banner().Loaded().Subscribe([self] {
        if (!self) return;
        ads::Glimmon::Banner().Loaded().Unsubscribe(std::exchange(self->_bannerToggleOnLoad, {}));
        self->Toggle();
    });
}

void AdControls::Toggle() {
    const bool wasShown = showBanner;
    showBanner = !showBanner;
    auto* manager = AdManager::Instance();
    if (!manager) return;
    if (wasShown) {
        manager->HideBanner();
    } else {
        manager->ShowBanner();
    }
}

void AdControls::OnApplicationPause(bool paused) {
    if (paused) return;
    if (_canShowAppOpen && !ads::Glimmon::Interstitial().IsShowing() &&
        !ads::Glimmon::RewardedVideo().IsShowing() && ads::Glimmon::AppOpen().IsLoaded())
        if (auto* manager = AdManager::Instance()) manager->ShowAppOpen();
}

void AdControls::ShowRewardedVideo(Callback onSuccessCallback, Callback onFailCallback) {
    _canShowAppOpen = false;
    auto* manager = AdManager::Instance();
    if (!manager) return;
    engine::Ref<AdControls> self(this);
    auto finish = [self](const Callback& callback) {
        if (self) self->ReleaseAppOpenLater();
        if (callback) callback();
        RewardedReadyStatusChanged().Raise(false);
    };
    manager->ShowRewardedVideo([finish, onSuccessCallback] { finish(onSuccessCallback); },
                               [finish, onFailCallback] { finish(onFailCallback); });
}

void AdControls::ShowInterstitial(Callback callback) {
    if (ads::Glimmon::NoAds()) {
        if (callback) callback();
        return;
    }
    _canShowAppOpen = false;
    auto* manager = AdManager::Instance();
    if (!manager) return;
    engine::Ref<AdControls> self(this);
    manager->ShowInterstitial([self, callback](bool) {
        if (self) self->ReleaseAppOpenLater();
        if (callback) callback();
        InterstitialReadyStatusChanged().Raise(false);
        if (auto* adManager = AdManager::Instance()) adManager->LoadInterstitial();
    });
}

void AdControls::ReleaseAppOpenLater() {
    _canShowAppOpen = false;
    StartRoutine([](AdControls& self) -> engine::Routine {
        co_await engine::SecondsRealtime(APP_OPEN_RELEASE_SECONDS);
        self._canShowAppOpen = true;
    }(*this));
}

void AdControls::OnNoAdsActivated(bool on) {
    if (!on) return;
    if (PlayerData::NoAds()) ads::Glimmon::SetNoAdsActive();
    auto& banner = ads::Glimmon::Banner();
    banner.Hide();
    banner.Destroy();
    for (auto& unsubscribe : std::exchange(_unsubscribeNonRewarded, {})) unsubscribe();
}

}  // namespace game
