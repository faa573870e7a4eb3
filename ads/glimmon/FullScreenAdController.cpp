#include "ads/glimmon/FullScreenAdController.h"

#include "ads/glimmon/BannerAd.h"
#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/GlimmonUtility.h"

namespace ads {

FullScreenAdController::FullScreenAdController(const Traits& traits)
    : _traits(traits), _retry(traits.ClassName) {}

bool FullScreenAdController::Enabled() const {
    if (!Glimmon::Instance().Ready()) return false;
    auto* ad = ServiceAd();
    if (!ad || !ad->Enabled()) return false;
    return !_traits.GatedByNoAds || !Glimmon::NoAds();
}

bool FullScreenAdController::IsLoaded() const {
    auto* ad = ServiceAd();
    return ad && ad->IsLoaded();
}

bool FullScreenAdController::IsLoading() const {
    auto* ad = ServiceAd();
    return ad && ad->IsLoading();
}

bool FullScreenAdController::IsShowing() const {
    auto* ad = ServiceAd();
    return ad && ad->IsShowing();
}

IAd::Record FullScreenAdController::Data() const {
    auto* ad = ServiceAd();
    return ad ? ad->Data() : nullptr;
}

IAd::RevenueRecord FullScreenAdController::RevenueData() const {
    auto* ad = ServiceAd();
    return ad ? ad->RevenueData() : nullptr;
}

IAd::ErrorRecord FullScreenAdController::ErrorData() const {
    auto* ad = ServiceAd();
    return ad ? ad->ErrorData() : nullptr;
}

void FullScreenAdController::Initialize() {
    if (!Enabled()) return Refuse("is disabled");
    auto* ad = ServiceAd();
    _bound = true;
    ad->Loaded().Subscribe(_lifeline.Guard([this] { OnServiceLoaded(); }));
    ad->FailedToLoad().Subscribe(_lifeline.Guard([this] {
        FailedToLoad().Raise();
        _retry.OnFailed(_lifeline.Guard([this] { Load(); }));
    }));
    ad->Shown().Subscribe(_lifeline.Guard([this](const Record& record) { OnServiceShown(record); }));
    ad->FailedToShow().Subscribe(_lifeline.Guard([this] { OnServiceFailedToShow(); }));
    ad->Clicked().Subscribe(_lifeline.Guard([this] { Clicked().Raise(); }));
    ad->Closed().Subscribe(_lifeline.Guard([this](bool watched) { OnServiceClosed(watched); }));
    ad->LoadedStatusChanged().Subscribe(_lifeline.Guard([this] { LoadedStatusChanged().Raise(); }));
    ad->AdDataObtained().Subscribe(
        _lifeline.Guard([this](const Record& record) { AdDataObtained().Raise(record); }));
    ad->ErrorDataObtained().Subscribe(_lifeline.Guard([this](const Record& record, const ErrorRecord& error) {
        ErrorDataObtained().Raise(record, error);
    }));
    ad->RevenueDataObtained().Subscribe(_lifeline.Guard(
        [this](const Record& record, const RevenueRecord& revenue) { OnServiceRevenue(record, revenue); }));
    OnBound();
}

void FullScreenAdController::Load() {
    if (!Enabled()) return Refuse("is disabled");
    if (IsLoaded()) return Refuse("is already loaded");
    // While a retry waits, the chain's own next step is the format's next load.
    if (_retry.Waiting()) return Refuse("is waiting to retry its load");
    ServiceAd()->Load();
}

void FullScreenAdController::Refuse(const char* what) const {
    Glimmon::Instance().Logger().Info(std::string(_traits.Name) + " " + what);
}

void FullScreenAdController::RestoreBanner() const {
    if (_willHideBannerOnShown) Glimmon::Banner().Show(std::nullopt);
}

void FullScreenAdController::OnServiceLoaded() {
    Loaded().Raise();
    _retry.SetAttempt(0);
}

void FullScreenAdController::OnServiceShown(const Record& record) {
    Shown().Raise(record);
    if (_traits.HidesBanner) {
        auto& banner = Glimmon::Banner();
        _willHideBannerOnShown = banner.IsShowing();
        if (_willHideBannerOnShown) banner.Hide();
    }
    GlimmonUtility::SendAdAction(AdAction::Shown, record);
}

void FullScreenAdController::OnServiceRevenue(const Record& record, const RevenueRecord& revenue) {
    RevenueDataObtained().Raise(record, revenue);
    if (!_traits.ImpressionCountKey) return;
    auto& store = Glimmon::Store();
    store.Set(_traits.ImpressionCountKey, store.Get<std::int32_t>(_traits.ImpressionCountKey, 0) + 1);
}

}  // namespace ads
