#include "ads/glimmon/DummyFullScreenAd.h"

namespace ads {

void DummyFullScreenAd::Load() {
    if (_isLoaded || _isLoading) return;
    if (Offline()) {
        _isLoading = false;
        return FailedToLoad().Raise();
    }
    _isLoading = true;
    StartLoad();
}

void DummyFullScreenAd::Show(const std::optional<std::string>& /*adTag*/) {
    _isLoaded = false;
    if (Config().*_traits.ShowSuccessfully) {
        Log().Info(_traits.ShownLine);
        Shown().Raise(_records.Data);
        if (auto revenue = _records.PayImpression()) RevenueDataObtained().Raise(_records.Data, revenue);
        Log().Info(_traits.ClosedLine);
        Closed().Raise(_traits.Rewarded ? Config().GiveRewardAfterRewardedVideo : true);
    } else {
        Log().Error(_traits.ShowFailedLine);
        FailedToShow().Raise();
    }
    LoadedStatusChanged().Raise();
}

namespace {

using C = DummyMediationServiceConfig;

const DummyFullScreenAd::Traits INTERSTITIAL{
    {"INTER", &C::LoadInterstitialSuccessfully, &C::LoadInterstitialDelay, "Dummy Interstitial Loaded",
     "Dummy Interstitial Load Failed"},
    &C::ShowInterstitialSuccessfully,
    false,
    "Dummy Interstitial Shown",
    "Dummy Interstitial Closed",
    "Dummy Interstitial is failed to be shown"};
const DummyFullScreenAd::Traits REWARDED_VIDEO{
    {"REWARDED", &C::LoadRewardedVideoSuccessfully, &C::LoadRewardedVideoDelay, "Dummy Rewarded Video Loaded",
     "Dummy Rewarded Video Load Failed"},
    &C::ShowRewardedVideoSuccessfully,
    true,
    "Dummy Rewarded Video Shown",
    "Dummy Rewarded Video Closed",
    "Dummy Rewarded Video is failed to be shown"};
const DummyFullScreenAd::Traits APP_OPEN{{"APPOPEN", &C::LoadAppOpenSuccessfully, &C::LoadAppOpenDelay,
                                          "Dummy App Open Loaded", "Dummy App Open Load Failed"},
                                         &C::ShowAppOpenSuccessfully,
                                         false,
                                         "Dummy AppOpen Shown",
                                         "Dummy AppOpen Closed",
                                         "Dummy AppOpen is failed to be shown"};

}  // namespace

DummyInterstitialAd::DummyInterstitialAd() : DummyFullScreenAd(INTERSTITIAL) {}
DummyRewardedVideoAd::DummyRewardedVideoAd() : DummyFullScreenAd(REWARDED_VIDEO) {}
DummyAppOpenAd::DummyAppOpenAd() : DummyFullScreenAd(APP_OPEN) {}

}  // namespace ads
