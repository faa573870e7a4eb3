#include "ads/glimmon/GlimmonFullscreenAdWrapper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "ads/glimmon/internal/AdTime.h"
#include "kernel/logging/LogManager.h"
#include "platform/text/InvariantNumber.h"

namespace ads {
namespace {

std::string Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

GlimmonFullscreenAdWrapper::GlimmonFullscreenAdWrapper()
    : _logger(kernel::LogManager::GetLogger("Glimmon-FullscreenAdWrapper")) {}

const kernel::ILog& GlimmonFullscreenAdWrapper::Logger() {
    return Instance()._logger;
}

std::int64_t GlimmonFullscreenAdWrapper::InterstitialForRewardedCount() {
    return Instance()._interstitialForRewardedCount;
}

void GlimmonFullscreenAdWrapper::Initialize() {
    auto config = Glimmon::Config();
    if (!config || !config->FullscreenAdWrapperEnabled) {
        Logger().Info(
            "Not initializing GlimmonFullscreenAdWrapper because it is disabled in the config. Requests will "
            "fallback to rewarded video...");
        return;
    }
    auto& self = Instance();
    self._initialized = true;
    self._interstitialDict.clear();
    self._rewardedVideoDict.clear();
    auto& interstitial = Glimmon::Interstitial();
    auto& rewarded = Glimmon::RewardedVideo();
    interstitial.Shown().Subscribe(&InterstitialOnShown);
    rewarded.Shown().Subscribe(&RewardedVideoOnShown);
    interstitial.Closed().Subscribe(&InterstitialOnClosed);
    interstitial.FailedToShow().Subscribe(&InterstitialOnFailedToShow);
    interstitial.AdDataObtained().Subscribe(&InterstitialOnAdDataObtained);
    rewarded.AdDataObtained().Subscribe(&RewardedVideoOnAdDataObtained);
}

void GlimmonFullscreenAdWrapper::ShowFullscreenAd(Callback success, Callback fail,
                                                  const std::optional<std::string>& adTag) {
    auto& self = Instance();
    if (!self._initialized) {
        Logger().Error(
            "Attempted to use ApplovinFullscreenAd ad when not initialized. Falling back to rewarded video.");
        Glimmon::RewardedVideo().Show(std::move(success), std::move(fail), adTag);
        return;
    }
    const double interstitialMax = MaxEcpm(self._interstitialDict);
    const double rewardedMax = MaxEcpm(self._rewardedVideoDict);
    const bool interstitialLoaded = Glimmon::Interstitial().IsLoaded();
    const bool rewardedLoaded = Glimmon::RewardedVideo().IsLoaded();
    const bool rewardedRevenueIsHigher = rewardedMax >= interstitialMax;
    auto config = Glimmon::Config();
    const std::int64_t forcedAfter = config ? config->FullscreenAdWrapperIntersBeforeForcedRewarded : 2;
    const bool countExceeded = self._interstitialForRewardedCount >= forcedAfter;
    LogRequestContextAndDecision(rewardedLoaded, interstitialLoaded, rewardedRevenueIsHigher, countExceeded);

    if (rewardedLoaded && (countExceeded || rewardedRevenueIsHigher || !interstitialLoaded)) {
        self._interstitialForRewardedCount = 0;
        Glimmon::RewardedVideo().Show(std::move(success), std::move(fail), adTag);
        return;
    }
    if (self._interForRewardedShown) {
        // The interstitial on screen keeps its request; a request still waiting for its show
        // gives way and is told it failed.
        if (Glimmon::Interstitial().IsShowing()) {
            Logger().Debug("Interstitial is already showing. Request refused.");
            if (fail) fail();
            return;
        }
        Answer(false);
    }
    self._successCallback = std::move(success);
    self._failureCallback = std::move(fail);
    self._interForRewardedShown = true;
    ++self._interstitialForRewardedCount;
    // A refused show answers FailedToShow at once, which ends this request with its failure.
    Glimmon::Interstitial().Show(adTag);
}

void GlimmonFullscreenAdWrapper::InterstitialOnAdDataObtained(const std::shared_ptr<AdDTO>& adData) {
    Remember(Instance()._interstitialDict, adData);
}

void GlimmonFullscreenAdWrapper::RewardedVideoOnAdDataObtained(const std::shared_ptr<AdDTO>& adData) {
    Remember(Instance()._rewardedVideoDict, adData);
}

void GlimmonFullscreenAdWrapper::InterstitialOnShown(const std::shared_ptr<AdDTO>& adDto) {
    Forget(Instance()._interstitialDict, "Interstitial ", adDto);
}

void GlimmonFullscreenAdWrapper::RewardedVideoOnShown(const std::shared_ptr<AdDTO>& adDto) {
    Forget(Instance()._rewardedVideoDict, "Rewarded Video ", adDto);
}

void GlimmonFullscreenAdWrapper::InterstitialOnClosed(bool /*watched*/) {
    Answer(true);
}

void GlimmonFullscreenAdWrapper::InterstitialOnFailedToShow() {
    Answer(false);
}

void GlimmonFullscreenAdWrapper::Answer(bool success) {
    auto& self = Instance();
    if (!self._interForRewardedShown) return;
    auto callback = std::exchange(success ? self._successCallback : self._failureCallback, nullptr);
    self._successCallback = nullptr;
    self._failureCallback = nullptr;
    self._interForRewardedShown = false;
    if (callback) callback();
}

void GlimmonFullscreenAdWrapper::LogAdInfo(const kernel::ILog& logger, const AdDTO& adData) {
    logger.Debug("Ad Data - " + adData.UID() + ":\n" + "  Creative ID: " + adData.CreativeId + "\n" +
                 "  Ecpm: " + platform::ToInvariantString(adData.Ecpm) + "\n" +
                 "  Start Loading Time: " + internal::InvariantText(adData.StartLoadingTime) + "\n" +
                 "  End Loading Time: " + internal::InvariantText(adData.EndLoadingTime) + "\n" +
                 "  Ad Format: " + adData.Format + "\n");
}

void GlimmonFullscreenAdWrapper::LogRequestContextAndDecision(bool rewardedVideoLoaded,
                                                              bool interstitialLoaded,
                                                              bool rewardedRevenueIsHigher,
                                                              bool interstitialForRewardedCountExceeded) {
    std::string decision;
    if (rewardedVideoLoaded && (rewardedRevenueIsHigher || interstitialForRewardedCountExceeded))
        decision =
            "  Decision: Pick Rewarded because it has higher revenue or Interstitial for Rewarded count "
            "exceeded.";
    else if (rewardedVideoLoaded && !interstitialLoaded)
        decision = "  Decision: Pick Rewarded because Interstitial is not loaded.";
    else
        decision = "  Decision: Pick Interstitial.";
    Logger().Debug(
        std::string("Request Context:\n") + "  Rewarded Video Loaded: " + Flag(rewardedVideoLoaded) + "\n" +
        "  Interstitial Loaded: " + Flag(interstitialLoaded) + "\n" +
        "  Rewarded Revenue Higher: " + Flag(rewardedRevenueIsHigher) + "\n" +
        "  Interstitial For Rewarded Count Exceeded: " + Flag(interstitialForRewardedCountExceeded) + "\n" +
        decision + "\n");
}

double GlimmonFullscreenAdWrapper::MaxEcpm(const EcpmByUid& ecpms) {
    double max = 0;
    for (const auto& [uid, ecpm] : ecpms) max = std::max(max, ecpm);
    return max;
}

void GlimmonFullscreenAdWrapper::Remember(EcpmByUid& ecpms, const std::shared_ptr<AdDTO>& adData) {
    if (!adData) return;
    // An eCPM that means nothing would decide every later request.
    if (!std::isfinite(adData->Ecpm) || adData->Ecpm < 0) {
        Logger().Warn("Dropped the eCPM " + std::to_string(adData->Ecpm) + " of " + adData->UID() +
                      ": not a finite amount of at least 0");
        return;
    }
    LogAdInfo(Logger(), *adData);
    ecpms[adData->UID()] = adData->Ecpm;
}

void GlimmonFullscreenAdWrapper::Forget(EcpmByUid& ecpms, const char* format,
                                        const std::shared_ptr<AdDTO>& adDto) {
    if (!adDto) return;
    Logger().Debug(std::string(format) + adDto->UID() + " was shown by Glimmon. Removing from dictionary.");
    ecpms.erase(adDto->UID());
}

}  // namespace ads
