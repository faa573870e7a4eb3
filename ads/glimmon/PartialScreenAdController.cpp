#include "ads/glimmon/PartialScreenAdController.h"

#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/GlimmonUtility.h"

namespace ads {

PartialScreenAdController::PartialScreenAdController(const Traits& traits)
    : _traits(traits), _retry(traits.ClassName) {}

bool PartialScreenAdController::Enabled() const {
    if (!Glimmon::Instance().Ready()) return false;
    auto* ad = ServiceAd();
    return ad && ad->Enabled() && !Glimmon::NoAds();
}

bool PartialScreenAdController::IsLoaded() const {
    auto* ad = ServiceAd();
    return ad && ad->IsLoaded();
}

bool PartialScreenAdController::IsLoading() const {
    auto* ad = ServiceAd();
    return ad && ad->IsLoading();
}

bool PartialScreenAdController::IsShowing() const {
    auto* ad = ServiceAd();
    return ad && ad->IsShowing();
}

bool PartialScreenAdController::IsDestroyed() const {
    auto* ad = ServiceAd();
    return ad && ad->IsDestroyed();
}

IAd::Record PartialScreenAdController::Data() const {
    auto* ad = ServiceAd();
    return ad ? ad->Data() : nullptr;
}

IAd::RevenueRecord PartialScreenAdController::RevenueData() const {
    auto* ad = ServiceAd();
    return ad ? ad->RevenueData() : nullptr;
}

IAd::ErrorRecord PartialScreenAdController::ErrorData() const {
    auto* ad = ServiceAd();
    return ad ? ad->ErrorData() : nullptr;
}

void PartialScreenAdController::Initialize() {
    if (!Enabled()) return Refuse("is disabled");
    auto* ad = ServiceAd();
    ad->Loaded().Subscribe(_lifeline.Guard([this] { OnServiceLoaded(); }));
    ad->FailedToLoad().Subscribe(_lifeline.Guard([this] {
        FailedToLoad().Raise();
        _retry.OnFailed(_lifeline.Guard([this] { Load(); }));
    }));
    ad->Shown().Subscribe(_lifeline.Guard([this](const Record& record) { OnServiceShown(record); }));
    ad->Hidden().Subscribe(_lifeline.Guard([this] { Hidden().Raise(); }));
    ad->Destroyed().Subscribe(_lifeline.Guard([this] { Destroyed().Raise(); }));
    ad->Clicked().Subscribe(_lifeline.Guard([this] { Clicked().Raise(); }));
    ad->LoadedStatusChanged().Subscribe(_lifeline.Guard([this] { LoadedStatusChanged().Raise(); }));
    ad->AdDataObtained().Subscribe(
        _lifeline.Guard([this](const Record& record) { AdDataObtained().Raise(record); }));
    ad->RevenueDataObtained().Subscribe(_lifeline.Guard(
        [this](const Record& record, const RevenueRecord& revenue) { OnServiceRevenue(record, revenue); }));
    ad->ErrorDataObtained().Subscribe(_lifeline.Guard([this](const Record& record, const ErrorRecord& error) {
        ErrorDataObtained().Raise(record, error);
    }));
}

void PartialScreenAdController::Load() {
    if (!Enabled()) return Refuse("is disabled");
    if (IsLoaded()) return Refuse("is already loaded");
    // While a retry waits, the chain's own next step is the format's next load.
    if (_retry.Waiting()) return Refuse("is waiting to retry its load");
    ServiceAd()->Load();
}

void PartialScreenAdController::Show(const std::optional<std::string>& adTag) {
    if (!Enabled()) return Refuse("is disabled");
    if (IsShowing()) return Refuse("is already showing");
    ServiceAd()->Show(adTag);
}

void PartialScreenAdController::Hide() {
    if (!Enabled()) return Refuse("is disabled");
    if (!IsShowing()) return Refuse("is already hidden");
    ServiceAd()->Hide();
}

void PartialScreenAdController::Destroy() {
    if (IsDestroyed()) return Refuse("is already destroyed");
    if (auto* ad = ServiceAd()) ad->Destroy();
}

void PartialScreenAdController::Refuse(const char* what) const {
    Glimmon::Instance().Logger().Info(std::string(_traits.Name) + " " + what);
}

void PartialScreenAdController::OnServiceLoaded() {
    Loaded().Raise();
    _retry.SetAttempt(0);
    if (!_traits.AutoShowAfterLoad) return;
    auto config = Glimmon::Config();
    if (config && config->AutoShowBannerAfterLoad) Show(std::nullopt);
}

void PartialScreenAdController::OnServiceShown(const Record& record) {
    Shown().Raise(record);
    GlimmonUtility::SendAdAction(AdAction::Shown, record);
}

void PartialScreenAdController::OnServiceRevenue(const Record& record, const RevenueRecord& revenue) {
    RevenueDataObtained().Raise(record, revenue);
    if (!_traits.ImpressionCountKey) return;
    auto& store = Glimmon::Store();
    store.Set(_traits.ImpressionCountKey, store.Get<std::int32_t>(_traits.ImpressionCountKey, 0) + 1);
}

}  // namespace ads
