#include "ads/glimmon/DummyPartialScreenAd.h"

namespace ads {

void DummyPartialScreenAd::Load() {
    _isLoaded = false;
    _isLoading = true;
    _isShowing = false;
    _isDestroyed = false;
    LoadedStatusChanged().Raise();
    if (Offline()) {
        _isLoading = false;
        LoadedStatusChanged().Raise();
        return FailedToLoad().Raise();
    }
    StartLoad();
}

void DummyPartialScreenAd::Show(const std::optional<std::string>& /*adTag*/) {
    if (!(Config().*_traits.ShowSuccessfully)) {
        Log().Error(_traits.ShowFailedLine);
        return;
    }
    Log().Info(_traits.ShownLine);
    _isShowing = true;
    Shown().Raise(_records.Data);
    if (auto revenue = _records.PayImpression()) RevenueDataObtained().Raise(_records.Data, revenue);
}

void DummyPartialScreenAd::Hide() {
    if (!_isShowing) return;
    Log().Info(_traits.HiddenLine);
    _isShowing = false;
    Hidden().Raise();
}

void DummyPartialScreenAd::Destroy() {
    Log().Info(_traits.DestroyedLine);
    _isLoaded = false;
    _isLoading = false;
    _isShowing = false;
    _isDestroyed = true;
    Destroyed().Raise();
}

namespace {

using C = DummyMediationServiceConfig;

const DummyPartialScreenAd::Traits BANNER{{"BANNER", &C::LoadBannerSuccessfully, &C::LoadBannerDelay,
                                           "Dummy Banner Loaded", "Dummy Banner Load Failed"},
                                          &C::ShowBannerSuccessfully,
                                          "Dummy Banner is shown",
                                          "Dummy Banner is failed to be shown",
                                          "Dummy Banner is hidden",
                                          "Dummy Banner is destroyed"};
const DummyPartialScreenAd::Traits MREC{
    {"MREC", &C::LoadMrecSuccessfully, &C::LoadMrecDelay, "Dummy Mrec Loaded", "Dummy Mrec Load Failed"},
    &C::ShowMrecSuccessfully,
    "Dummy Mrec is shown",
    "Dummy Mrec is failed to be shown",
    "Dummy Mrec is hidden",
    "Dummy Mrec is destroyed"};

}  // namespace

DummyBannerAd::DummyBannerAd() : DummyPartialScreenAd(BANNER) {}
DummyMrecAd::DummyMrecAd() : DummyPartialScreenAd(MREC) {}

}  // namespace ads
