#include "game/integrations/ads/AdManager.h"

#include <algorithm>
#include <utility>

#include "ads/glimmon/AppOpenAd.h"
#include "ads/glimmon/BannerAd.h"
#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "game/flow/AppManager.h"
#include "game/flow/AppSettings.h"
#include "game/flow/PlayerData.h"
#include "game/integrations/tallyon/Tallyon.h"
#include "kernel/toolkit/MainThreadDispatcher.h"

namespace game {
namespace {

// Subscribes for the rest of the run; a handler whose AdManager is gone does nothing.
template <typename... Args, typename Handler>
void Bind(kernel::GameEvent<Args...>& event, AdManager& manager, Handler handler) {
    engine::Ref<AdManager> self(&manager);
    event.Subscribe([self, handler](Args... args) {
        if (self) handler(*self, args...);
    });
}

}  // namespace

void AdManager::Initialize() {
    for (AdType type : {AdType::Banner, AdType::Rewarded, AdType::Interstitial, AdType::AppOpen})
        adStatus[type] = false;
    auto revenue = [](AdManager& self, ads::IAd::Record data, ads::IAd::RevenueRecord revenueData) {
        self.OnEcpmValueObtained(std::move(data), std::move(revenueData));
    };

    auto& banner = ads::Glimmon::Banner();
    Bind(banner.Loaded(), *this, [](AdManager& self) {
        self.SetStatus(AdType::Banner, true);
        self.RemoveRequest(AdType::Banner);
    });
    Bind(banner.FailedToLoad(), *this, [](AdManager& self) {
        self.SetStatus(AdType::Banner, false);
        self.RemoveRequest(AdType::Banner);
        TrackEvent("Banner_Show_Fail");
    });
    Bind(banner.Clicked(), *this, [](AdManager&) { TrackEvent("Banner_Click"); });
    Bind(banner.RevenueDataObtained(), *this, revenue);

    auto& interstitial = ads::Glimmon::Interstitial();
    Bind(interstitial.Loaded(), *this, [](AdManager& self) { self.SetStatus(AdType::Interstitial, true); });
    Bind(interstitial.FailedToLoad(), *this, [](AdManager& self) {
        // Left ready on purpose: the show then asks the facade, whose failure re-reads it.
        self.SetStatus(AdType::Interstitial, true);
        self.RemoveRequest(AdType::Interstitial);
        TrackEvent("Interstitial_Sdk_Fail");
    });
    Bind(interstitial.Shown(), *this, [](AdManager&, ads::IAd::Record) { TrackEvent("Interstitial_Show"); });
    Bind(interstitial.FailedToShow(), *this, [](AdManager& self) {
        self.SetStatus(AdType::Interstitial, ads::Glimmon::Interstitial().IsLoaded());
        self.RemoveRequest(AdType::Interstitial);
        TrackEvent("Interstitial_Show_fail");
        self.CompleteInterstitial(false);
    });
    Bind(interstitial.Clicked(), *this, [](AdManager&) { TrackEvent("Interstitial_Click"); });
    // After a close the table follows the format's other loaded units: a loaded ad is never
    // reported unready.
    Bind(interstitial.Closed(), *this, [](AdManager& self, bool) {
        self.SetStatus(AdType::Interstitial, ads::Glimmon::Interstitial().IsLoaded());
        self.RemoveRequest(AdType::Interstitial);
        self.CompleteInterstitial(true);
    });
    Bind(interstitial.RevenueDataObtained(), *this, revenue);

    auto& rewarded = ads::Glimmon::RewardedVideo();
    Bind(rewarded.Loaded(), *this, [](AdManager& self) { self.SetStatus(AdType::Rewarded, true); });
    Bind(rewarded.FailedToLoad(), *this, [](AdManager& self) {
        self.SetStatus(AdType::Rewarded, false);
        self.RemoveRequest(AdType::Rewarded);
        TrackEvent("Rewarded_Sdk_Fail");
    });
    Bind(rewarded.Shown(), *this, [](AdManager&, ads::IAd::Record) { TrackEvent("Rewarded_Show"); });
    Bind(rewarded.Clicked(), *this, [](AdManager&) { TrackEvent("Rewarded_Click"); });
    Bind(rewarded.Closed(), *this, [](AdManager& self, bool) {
        self.SetStatus(AdType::Rewarded, ads::Glimmon::RewardedVideo().IsLoaded());
        self.RemoveRequest(AdType::Rewarded);
    });
    Bind(rewarded.Closed(), *this, [](AdManager& self, bool) { self.RemoveRequest(AdType::Rewarded); });
    Bind(rewarded.FailedToShow(), *this, [](AdManager& self) {
        self.SetStatus(AdType::Rewarded, false);
        self.RemoveRequest(AdType::Rewarded);
        TrackEvent("Rewarded_Show_Fail");
    });
    Bind(rewarded.RevenueDataObtained(), *this, revenue);

    auto& appOpen = ads::Glimmon::AppOpen();
    Bind(appOpen.Loaded(), *this, [](AdManager& self) { self.SetStatus(AdType::AppOpen, true); });
    Bind(appOpen.FailedToLoad(), *this, [](AdManager& self) {
        self.SetStatus(AdType::AppOpen, true);
        self.RemoveRequest(AdType::AppOpen);
        TrackEvent("AppOpen_Sdk_Fail");
    });
    Bind(appOpen.Shown(), *this, [](AdManager&, ads::IAd::Record) { TrackEvent("AppOpen_Show"); });
    Bind(appOpen.FailedToShow(), *this, [](AdManager& self) {
        self.SetStatus(AdType::AppOpen, ads::Glimmon::AppOpen().IsLoaded());
        self.RemoveRequest(AdType::AppOpen);
        TrackEvent("AppOpen_Show_Fail");
    });
    Bind(appOpen.Clicked(), *this, [](AdManager&) { TrackEvent("AppOpen_Click"); });
    Bind(appOpen.Closed(), *this, [](AdManager& self, bool) {
        self.SetStatus(AdType::AppOpen, ads::Glimmon::AppOpen().IsLoaded());
        self.RemoveRequest(AdType::AppOpen);
    });
    Bind(appOpen.RevenueDataObtained(), *this, revenue);
}

bool AdManager::Status(AdType type) const {
    auto found = adStatus.find(type);
    return found != adStatus.end() && found->second;
}

void AdManager::RemoveRequest(AdType type) {
    auto found = std::find(adRequests.begin(), adRequests.end(), type);
    if (found != adRequests.end()) adRequests.erase(found);
}

void AdManager::TrackEvent(const char* name) {
    if (auto* tallyon = Tallyon::Instance()) tallyon->Firebase_TrackEvent(name);
}

void AdManager::ShowBanner() {
    if (PlayerData::NoAds()) return;
    if (Status(AdType::Banner)) {
        ads::Glimmon::Banner().Show(std::nullopt);
    } else {
        TrackEvent("Banner_Fail");
    }
}

void AdManager::HideBanner() {
    ads::Glimmon::Banner().Hide();
}

void AdManager::LoadInterstitial() {
    if (PlayerData::NoAds()) return;
    // No flow object (the game is quitting) reads as the state it starts in, online.
    if (const AppManager* app = AppManager::Instance(); app && app->State() != AppState::ONLINE) return;
    const bool pending =
        std::find(adRequests.begin(), adRequests.end(), AdType::Interstitial) != adRequests.end();
    if (!AppSettings::InterstitialAdEnabled && pending) return;
    ads::Glimmon::Interstitial().Load();
    adRequests.push_back(AdType::Interstitial);
}

void AdManager::ShowInterstitial(InterstitialCallback callback) {
    interstitialCallbacks.push_back(std::move(callback));
    if (PlayerData::NoAds()) {
        CompleteInterstitial(false);
        return;
    }
    // An earlier request still waits for its interstitial: this one joins it.
    if (interstitialCallbacks.size() > 1) return;
    if (Status(AdType::Interstitial)) {
        ads::Glimmon::Interstitial().Show(std::nullopt);
        return;
    }
    TrackEvent("Interstitial_Ready_Fail");
    CompleteInterstitial(false);
}

void AdManager::CompleteInterstitial(bool shown) {
    auto callbacks = std::exchange(interstitialCallbacks, {});
    for (auto& callback : callbacks)
        if (callback) callback(shown);
}

void AdManager::ShowRewardedVideo(Callback grantCallback, Callback dismissCallback) {
    if (Status(AdType::Rewarded)) {
        ads::Glimmon::RewardedVideo().Show(std::move(grantCallback), std::move(dismissCallback),
                                           std::nullopt);
        return;
    }
    TrackEvent("Rewarded_Ready_Fail");
    if (dismissCallback) dismissCallback();
}

void AdManager::ShowAppOpen() {
    if (Status(AdType::AppOpen)) {
        ads::Glimmon::AppOpen().Show(std::nullopt);
    } else {
        TrackEvent("AppOpen_Ready_Fail");
    }
}

void AdManager::OnEcpmValueObtained(ads::IAd::Record adData, ads::IAd::RevenueRecord adRevenueData) {
    engine::Ref<AdManager> self(this);
    kernel::MainThreadDispatcher::Instance()->Enqueue([self, adData, adRevenueData] {
        if (self) self->ReportRevenue(adData, adRevenueData);
    });
}

void AdManager::ReportRevenue(const ads::IAd::Record& adData, const ads::IAd::RevenueRecord& adRevenueData) {
    auto* tallyon = Tallyon::Instance();
    if (!tallyon || !adRevenueData) return;
    const ads::AdDTO empty;
    const ads::AdDTO& data = adData ? *adData : empty;
    tallyon->AdjustRevenueEvent(adRevenueData->Revenue(), data.Source, data.Id, data.Tag, "USD");
    tallyon->Firebase_TrackRevenueEvent(adRevenueData->Revenue(), data.Source, data.Id, data.Tag,
                                        data.MediationSource, "USD");
    const double ecpm = adRevenueData->Ecpm();
    if (ecpm > 1000 && ecpm < 250000) {
        tallyon->AdjustEcpmEvent(HIGH_VALUE_EVENT_TOKEN, ecpm);
        tallyon->Firebase_EcpmEvent(HIGH_VALUE_EVENT_NAME, ecpm);
    }
}

}  // namespace game
