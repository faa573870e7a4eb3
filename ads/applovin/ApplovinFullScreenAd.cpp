#include "ads/applovin/ApplovinFullScreenAd.h"

#include <functional>

#include "ads/applovin/ApplovinMediationService.h"
#include "ads/applovin/internal/Revenue.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "sdk/max/MaxSdk.h"

namespace ads {

ApplovinFullScreenAd::ApplovinFullScreenAd(const Texts& texts)
    : ExtraParameters(applovin::DeviceExtraParameters()), _texts(texts) {}

void ApplovinFullScreenAd::LogDebug(const std::string& line) const {
    ApplovinMediationService::Instance().Logger().Debug(line);
}

std::unique_ptr<sdk::ApsAdRequest> ApplovinFullScreenAd::VideoPrebid(const std::string& slotId) {
    const auto& size = ApplovinMediationService::Instance().Config()->AmazonVideoSize;
    return std::make_unique<sdk::ApsVideoAdRequest>(size.Width, size.Height, slotId,
                                                    ApplovinMediationService::AmazonAdNetworkInfo);
}

bool ApplovinFullScreenAd::IsLoaded() const {
    return Enabled() && sdk::MaxSdk::Current().IsInitialized() && SdkIsReady();
}

void ApplovinFullScreenAd::Initialize() {
    const auto& logger = ApplovinMediationService::Instance().Logger();
    if (_texts.InitializeTag)
        logger.Info(std::string(_texts.InitializeTag) + "Attempt to initialize ad: " + AdUnitId());
    if (_initialized) return;
    _initialized = true;
    if (_texts.InitializeTag)
        logger.Info(std::string(_texts.InitializeTag) + "Initializing ad: " + AdUnitId());
    // Made here, on the main thread, before any callback needs it.
    kernel::MainThreadDispatcher::Instance();
    _guard.SetAdUnitId(AdUnitId());
    Subscribe();
}

void ApplovinFullScreenAd::Subscribe() {
    auto& events = SdkEvents();
    events.OnAdLoadedEvent.Add(Filtered(&ApplovinFullScreenAd::OnLoaded));
    events.OnAdLoadFailedEvent.Add(Filtered(&ApplovinFullScreenAd::OnLoadFailed));
    events.OnAdDisplayedEvent.Add(
        Filtered([](ApplovinFullScreenAd* self, const sdk::MaxAdInfo&) { self->OnDisplayed(); }));
    events.OnAdClickedEvent.Add(
        Filtered([](ApplovinFullScreenAd* self, const sdk::MaxAdInfo&) { self->OnClicked(); }));
    events.OnAdHiddenEvent.Add(
        Filtered([](ApplovinFullScreenAd* self, const sdk::MaxAdInfo&) { self->OnHidden(); }));
    events.OnAdDisplayFailedEvent.Add(Filtered([](ApplovinFullScreenAd* self, const sdk::MaxErrorInfo& error,
                                                  const sdk::MaxAdInfo&) { self->OnDisplayFailed(error); }));
    events.OnAdRevenuePaidEvent.Add(Filtered(&ApplovinFullScreenAd::OnRevenuePaid));
    events.OnAdReceivedRewardEvent.Add(Filtered([](ApplovinFullScreenAd* self, const sdk::MaxReward& reward,
                                                   const sdk::MaxAdInfo&) { self->OnReward(reward); }));
}

void ApplovinFullScreenAd::Load() {
    const std::string id = AdUnitId();
    // An id read from the configuration may have changed since the last load.
    _guard.SetAdUnitId(id);
    if (_texts.Verbose) LogDebug(std::string(_texts.Tag) + "Load requested for " + id);
    if (_hold.Blocked()) {
        if (_texts.Verbose) LogDebug(std::string(_texts.Tag) + "Load blocked for " + id);
        _hold.Defer();
        return;
    }
    if (IsLoaded() || IsLoading()) {
        if (_texts.Verbose)
            ApplovinMediationService::Instance().Logger().DebugFormat(
                std::string(_texts.Tag) + "IsLoading: {0}, IsLoaded: {1} {2}", {IsLoading(), IsLoaded(), id});
        return;
    }
    if (id.empty()) {
        ApplovinMediationService::Instance().Logger().Error(_texts.InvalidId);
        return;
    }
    if (_texts.Verbose) LogDebug(std::string(_texts.Tag) + "Starting load for " + id);
    _records.BeginLoad(id, _texts.Format);
    if (PrebidWanted() && !_prebid.HasRequest()) {
        _prebid.Request(PrebidRequest(), [this](const std::string& key, const std::string& native) {
            if (!key.empty()) SdkSetLocalExtraParameter(key, native);
            SdkLoad();
        });
    } else {
        SdkLoad();
    }
    LoadedStatusChanged().Raise();
    _isLoading = true;
}

void ApplovinFullScreenAd::Show(const std::optional<std::string>& adTag) {
    _watched = false;
    // A show before any load has no record to stamp; the SDK still gets the request.
    if (_records.Data) _records.Data->StartDisplayingTime = kernel::DateTimeUtility::UtcNow();
    if (_texts.Verbose) LogDebug(std::string(_texts.Tag) + "Request interstitial show: " + AdUnitId());
    SdkShow(adTag.value_or(std::string()), applovin::ToJson(ExtraParameters));
}

void ApplovinFullScreenAd::ReleaseLoads() {
    if (_hold.Release()) Load();
}

void ApplovinFullScreenAd::OnLoaded(const sdk::MaxAdInfo& answered) {
    const sdk::MaxAdInfo info = applovin::WithValidRevenue(answered);
    LogDebug(Name("Loaded"));
    LogDebug(std::string(_texts.Tag) + info.ToString());
    _isLoading = false;
    _revenue = info.Revenue;
    _records.EndLoad(*this, AdUnitId(), _texts.Format, info);
}

void ApplovinFullScreenAd::OnLoadFailed(const sdk::MaxErrorInfo& error) {
    const auto& logger = ApplovinMediationService::Instance().Logger();
    logger.Error(Name("LoadFailed"));
    logger.Error(std::string(_texts.Tag) + error.ToString());
    _isLoading = false;
    _records.FailLoad(*this, error.Code);
}

void ApplovinFullScreenAd::OnDisplayed() {
    LogDebug(Name("Displayed"));
    _isShowing = true;
    Shown().Raise(_records.Data);
}

void ApplovinFullScreenAd::OnDisplayFailed(const sdk::MaxErrorInfo& error) {
    if (_records.Data) _records.Data->EndDisplayingTime = kernel::DateTimeUtility::UtcNow();
    const auto& logger = ApplovinMediationService::Instance().Logger();
    logger.Error(std::string(_texts.Tag) + "On" + _texts.DisplayFailStem + "FailedToDisplay: " + AdUnitId());
    logger.Error(std::string(_texts.Tag) + error.ToString());
    _isShowing = false;
    FailedToShow().Raise();
    _records.ErrorData = applovin::ErrorRecord(AdOpError::Display, error.Code);
    ErrorDataObtained().Raise(_records.Data, _records.ErrorData);
}

void ApplovinFullScreenAd::OnClicked() {
    LogDebug(Name("Clicked"));
    Clicked().Raise();
}

void ApplovinFullScreenAd::OnHidden() {
    if (_records.Data) _records.Data->EndDisplayingTime = kernel::DateTimeUtility::UtcNow();
    LogDebug(Name("Hidden"));
    _isShowing = false;
    const bool watched = Watched();
    _watched = false;
    Closed().Raise(watched);
}

void ApplovinFullScreenAd::OnRevenuePaid(const sdk::MaxAdInfo& info) {
    LogDebug(Name("RevenuePaid"));
    if (!applovin::KeepPaidRevenue(info)) return;
    const RevenueRecord revenue = _records.Pay(info.Revenue, false);
    RevenueDataObtained().Raise(_records.Data, revenue);
}

void ApplovinFullScreenAd::OnReward(const sdk::MaxReward& reward) {
    if (_records.Data) _records.Data->EndDisplayingTime = kernel::DateTimeUtility::UtcNow();
    LogDebug(Name("ReceivedReward"));
    LogDebug(reward.ToString());
    _watched = true;
}

}  // namespace ads
