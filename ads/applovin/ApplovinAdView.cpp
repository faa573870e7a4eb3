#include "ads/applovin/ApplovinAdView.h"

#include <functional>

#include "ads/applovin/ApplovinMediationService.h"
#include "ads/applovin/internal/Revenue.h"
#include "engine/log/Log.h"
#include "kernel/toolkit/MainThreadDispatcher.h"

namespace ads {

ApplovinAdView::ApplovinAdView(const Texts& texts)
    : ExtraParameters(applovin::DeviceExtraParameters()), _texts(texts) {}

void ApplovinAdView::Log(const std::string& line) const {
    const auto& logger = ApplovinMediationService::Instance().Logger();
    _texts.Info ? logger.Info(line) : logger.Debug(line);
}

void ApplovinAdView::LogFailure(const std::string& line) const {
    const auto& logger = ApplovinMediationService::Instance().Logger();
    _texts.Info ? logger.Info(line) : logger.Error(line);
}

void ApplovinAdView::Initialize() {
    LogInitialize();
    if (_initialized) return;
    _initialized = true;
    kernel::MainThreadDispatcher::Instance();
    _guard.SetAdUnitId(AdUnitId());
    auto on = [this](auto handler) {
        return applovin::UnitCallback(this, _guard, _texts.FiltersByUnitId, handler);
    };
    auto& events = SdkEvents();
    events.OnAdLoadedEvent.Add(on(&ApplovinAdView::OnLoaded));
    events.OnAdLoadFailedEvent.Add(on(&ApplovinAdView::OnLoadFailed));
    events.OnAdClickedEvent.Add(on([](ApplovinAdView* self, const sdk::MaxAdInfo&) { self->OnClicked(); }));
    events.OnAdRevenuePaidEvent.Add(on(&ApplovinAdView::OnRevenuePaid));
    events.OnAdExpandedEvent.Add(on([](ApplovinAdView* self, const sdk::MaxAdInfo&) { self->OnExpanded(); }));
    events.OnAdCollapsedEvent.Add(
        on([](ApplovinAdView* self, const sdk::MaxAdInfo&) { self->OnCollapsed(); }));
}

void ApplovinAdView::Load() {
    if (_hold.Defer()) return;
    if (_isLoaded || _isLoading) return;
    // An id read from the configuration may have changed since the last load.
    _guard.SetAdUnitId(AdUnitId());
    if (AdUnitId().empty()) {
        LogFailure(InvalidIdLine());
        return;
    }
    _records.BeginLoad(AdUnitId(), _texts.Format);
    if (CreatesBeforeFlags()) StartLoad();
    _isShowing = false;
    _isLoaded = false;
    _isLoading = true;
    _isDestroyed = false;
    LoadedStatusChanged().Raise();
    if (!CreatesBeforeFlags()) StartLoad();
}

void ApplovinAdView::MarkDestroyed() {
    _isShowing = _isLoaded = _isLoading = false;
    _isDestroyed = true;
}

void ApplovinAdView::OnLoaded(const sdk::MaxAdInfo& answered) {
    const sdk::MaxAdInfo info = applovin::WithValidRevenue(answered);
    OnAdLoadedFromNetwork(info);
    Log(Name("Loaded"));
    Log(info.ToString());
    _isLoaded = true;
    _isLoading = false;
    _revenue = info.Revenue;
    _records.EndLoad(*this, AdUnitId(), _texts.Format, info);
    // The next refresh's loading time counts from here.
    _records.Data->StartLoadingTime = kernel::DateTimeUtility::UtcNow();
}

void ApplovinAdView::OnLoadFailed(const sdk::MaxErrorInfo& error) {
    LogFailure(Name("LoadFailed"));
    LogFailure(error.ToString());
    _isLoaded = _isLoading = false;
    _records.FailLoad(*this, error.Code);
}

void ApplovinAdView::OnClicked() {
    Log(Name("Clicked"));
    Clicked().Raise();
}

void ApplovinAdView::OnRevenuePaid(const sdk::MaxAdInfo& info) {
    Log(Name("RevenuePaid"));
    if (!applovin::KeepPaidRevenue(info)) return;
    const RevenueRecord revenue = _records.Pay(info.Revenue, _texts.RenewRevenueRecord);
    RevenueDataObtained().Raise(_records.Data, revenue);
}

void ApplovinAdView::OnExpanded() {
    if (_texts.ExpandedToPlatformLog)
        engine::Log::Info(Name("Expanded"));
    else
        Log(Name("Expanded"));
}

void ApplovinAdView::OnCollapsed() {
    Log(Name("Collapsed"));
}

}  // namespace ads
