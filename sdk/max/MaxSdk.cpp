#include "sdk/max/MaxSdk.h"

#include <sstream>

#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace sdk {
namespace {

constexpr const char* TAG = "MaxSdk";
constexpr const char* FORMATS[] = {"BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"};

void Write(const std::string& line) {
    engine::Log::Write(engine::LogType::Info, TAG, line);
}

}  // namespace

// One unit's behaviour, read from the settings at each load and show.
struct MaxSdk::Behaviour {
    double FillRate = 1;
    double LatencySeconds = 1;
    double Revenue = 0.001;
    std::string Network = "AppLovin";
    int ErrorCode = MaxErrorInfo::NO_FILL;
    bool DisplayFails = false;
    int DisplayErrorCode = -23;
    double ShowSeconds = 2;
    bool RewardGranted = true;
    double RefreshSeconds = 0;
};

MaxSdk::MaxSdk(engine::Engine& engine)
    : _engine(engine), _random(static_cast<std::uint32_t>(engine.GetSettings().GetInt("sdk.max.seed", 1))) {}

MaxSdk::~MaxSdk() = default;

MaxSdk& MaxSdk::Current() {
    return engine::Engine::Current().System<MaxSdk>();
}

MaxSdk::Behaviour MaxSdk::BehaviourOf(const std::string& adUnitId) const {
    const auto& settings = _engine.GetSettings();
    const std::string unit = "sdk.max.units." + adUnitId + ".";
    const std::string fallback = "sdk.max.defaults.";
    auto number = [&](const char* name, double builtIn) {
        return settings.GetDouble(unit + name, settings.GetDouble(fallback + name, builtIn));
    };
    auto flag = [&](const char* name, bool builtIn) {
        return settings.GetBool(unit + name, settings.GetBool(fallback + name, builtIn));
    };
    Behaviour b;
    b.FillRate = number("fillRate", b.FillRate);
    b.LatencySeconds = number("latencySeconds", b.LatencySeconds);
    b.Revenue = number("revenue", b.Revenue);
    b.Network = settings.GetString(unit + "network", settings.GetString(fallback + "network", b.Network));
    b.ErrorCode = static_cast<int>(number("errorCode", b.ErrorCode));
    b.DisplayFails = flag("displayFails", b.DisplayFails);
    b.DisplayErrorCode = static_cast<int>(number("displayErrorCode", b.DisplayErrorCode));
    b.ShowSeconds = number("showSeconds", b.ShowSeconds);
    b.RewardGranted = flag("rewardGranted", b.RewardGranted);
    b.RefreshSeconds = number("refreshSeconds", b.RefreshSeconds);
    return b;
}

double MaxSdk::Now() const {
    return engine::Time::Current().RealtimeSinceStartup();
}

void MaxSdk::Record(const std::string& call) {
    std::lock_guard lock(_mutex);
    _calls.push_back(call);
}

std::vector<std::string> MaxSdk::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

void MaxSdk::SetVerboseLogging(bool enabled) {
    Record(std::string("SetVerboseLogging ") + (enabled ? "true" : "false"));
}

void MaxSdk::SetSdkKey(const std::string& key) {
    Record("SetSdkKey " + key);
    std::lock_guard lock(_mutex);
    _sdkKey = key;
}

void MaxSdk::SetUserId(const std::string& userId) {
    Record("SetUserId " + userId);
    std::lock_guard lock(_mutex);
    _userId = userId;
}

std::string MaxSdk::UserId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}

void MaxSdk::InitializeSdk() {
    Record("InitializeSdk");
    std::lock_guard lock(_mutex);
    if (_initializeRequested) return;
    _initializeRequested = true;
    _initializeDue = Now() + _engine.GetSettings().GetDouble("sdk.max.initDelaySeconds", 0.5);
}

bool MaxSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initializedOk;
}

MaxSdkConfiguration MaxSdk::GetSdkConfiguration() const {
    const auto& settings = _engine.GetSettings();
    MaxSdkConfiguration configuration;
    {
        std::lock_guard lock(_mutex);
        configuration.IsSuccessfullyInitialized = _initializedOk;
    }
    configuration.CountryCode = settings.GetString("sdk.max.countryCode", "US");
    const std::string state = settings.GetString("sdk.max.consentDialogState", "DoesNotApply");
    using State = MaxSdkConfiguration::ConsentDialogState;
    configuration.ConsentState = state == "Applies"
                                     ? State::Applies
                                     : (state == "DoesNotApply" ? State::DoesNotApply : State::Unknown);
    return configuration;
}

void MaxSdk::SetMuted(bool muted) {
    Record(std::string("SetMuted ") + (muted ? "true" : "false"));
}

void MaxSdk::SetCreativeDebuggerEnabled(bool enabled) {
    Record(std::string("SetCreativeDebuggerEnabled ") + (enabled ? "true" : "false"));
}

void MaxSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
    Write("Mediation debugger opened");
}

void MaxSdk::SetHasUserConsent(bool consent) {
    Record(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
    std::lock_guard lock(_mutex);
    _consent = consent ? 1 : 0;
}

int MaxSdk::HasUserConsent() const {
    std::lock_guard lock(_mutex);
    return _consent;
}

void MaxSdk::OnFrame() {
    const double now = Now();
    bool raise = false;
    {
        std::lock_guard lock(_mutex);
        if (_initializeRequested && !_initializedRaised && now >= _initializeDue) {
            _initializedRaised = true;
            _initializedOk = _engine.GetSettings().GetBool("sdk.max.initSucceeds", true) && !_sdkKey.empty();
            raise = true;
        }
    }
    if (raise) {
        const MaxSdkConfiguration configuration = GetSdkConfiguration();
        Write(std::string("SDK initialized: ") +
              (configuration.IsSuccessfullyInitialized ? "success" : "failure"));
        _initialized.Raise(configuration);
    }
    _thread.Pump(now);
}

MaxAdInfo MaxSdk::NewAd(Kind kind, const std::string& adUnitId, const Behaviour& behaviour) {
    MaxAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = FORMATS[kind];
    info.NetworkName = behaviour.Network;
    info.NetworkPlacement = behaviour.Network + "-" + adUnitId;
    info.CreativeIdentifier = "creative-" + std::to_string(++_creatives);
    info.Revenue = behaviour.Revenue;
    info.WaterfallInfo.LatencyMillis = static_cast<std::int64_t>(behaviour.LatencySeconds * 1000);
    return info;
}

bool MaxSdk::Fills(const Behaviour& behaviour) {
    return std::uniform_real_distribution<double>(0, 1)(_random) < behaviour.FillRate;
}

void MaxSdk::Load(Kind kind, const std::string& adUnitId) {
    const Behaviour behaviour = BehaviourOf(adUnitId);
    std::uint64_t generation;
    bool filled;
    MaxAdInfo info;
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[kind][adUnitId];
        unit.Ready = false;
        unit.Paid = false;
        generation = ++unit.Generation;
        filled = Fills(behaviour);
        info = NewAd(kind, adUnitId, behaviour);
    }
    Write(std::string("Load ") + FORMATS[kind] + " " + adUnitId);
    _thread.Schedule(behaviour.LatencySeconds, [this, kind, adUnitId, generation, filled, info, behaviour] {
        Answer(kind, adUnitId, generation, filled, info, behaviour);
    });
}

void MaxSdk::Answer(Kind kind, const std::string& adUnitId, std::uint64_t generation, bool filled,
                    MaxAdInfo info, const Behaviour& behaviour) {
    bool payNow = false;
    bool refresh = false;
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[kind][adUnitId];
        // A destroyed view or a newer load makes this answer stale.
        if (unit.Generation != generation || ((kind == BANNER || kind == MREC) && !unit.Created)) return;
        unit.Ready = filled;
        if (filled) {
            info.Placement = unit.Placement;
            unit.Ad = info;
            payNow = unit.Shown && !unit.Paid;
            if (payNow) unit.Paid = true;
        }
        refresh = kind == BANNER || kind == MREC;
    }
    auto& events = _events[kind];
    if (filled) {
        Write(std::string("Loaded ") + FORMATS[kind] + " " + adUnitId + " from " + info.NetworkName +
              ", revenue " + std::to_string(info.Revenue));
        events.OnAdLoadedEvent.Raise(adUnitId, info);
        if (payNow) PayRevenue(kind, info);
    } else {
        Write(std::string("Load failed ") + FORMATS[kind] + " " + adUnitId + ", code " +
              std::to_string(behaviour.ErrorCode));
        events.OnAdLoadFailedEvent.Raise(adUnitId, MaxErrorInfo{behaviour.ErrorCode, "No fill"});
    }
    if (refresh && behaviour.RefreshSeconds > 0) {
        // Ad views refresh on their own, filling by the same rate as a load; the next answer
        // comes as another load callback.
        _thread.Schedule(behaviour.RefreshSeconds, [this, kind, adUnitId, generation, behaviour] {
            bool refilled;
            MaxAdInfo next;
            {
                std::lock_guard inner(_mutex);
                Unit& unit = _units[kind][adUnitId];
                if (unit.Generation != generation || !unit.Created) return;
                refilled = Fills(behaviour);
                next = NewAd(kind, adUnitId, behaviour);
                unit.Paid = false;
            }
            Answer(kind, adUnitId, generation, refilled, next, behaviour);
        });
    }
}

void MaxSdk::PayRevenue(Kind kind, const MaxAdInfo& info) {
    Write(std::string("Revenue paid ") + FORMATS[kind] + " " + info.AdUnitIdentifier + " " +
          std::to_string(info.Revenue) + " USD from " + info.NetworkName);
    _events[kind].OnAdRevenuePaidEvent.Raise(info.AdUnitIdentifier, info);
}

bool MaxSdk::IsReady(Kind kind, const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto found = _units[kind].find(adUnitId);
    return found != _units[kind].end() && found->second.Ready;
}

void MaxSdk::Show(Kind kind, const std::string& adUnitId, const std::string& placement,
                  const std::string& customData) {
    const Behaviour behaviour = BehaviourOf(adUnitId);
    Write(std::string("Show ") + FORMATS[kind] + " " + adUnitId + " placement \"" + placement +
          "\" custom data " + customData);
    MaxAdInfo info;
    bool ready;
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[kind][adUnitId];
        ready = unit.Ready;
        unit.Ready = false;
        unit.Ad.Placement = placement;
        info = unit.Ad;
    }
    auto& events = _events[kind];
    if (!ready || behaviour.DisplayFails) {
        const MaxErrorInfo error{ready ? behaviour.DisplayErrorCode : MaxErrorInfo::AD_NOT_READY,
                                 ready ? "Display failed" : "Ad not ready"};
        _thread.Schedule(0, [&events, adUnitId, error, info] {
            events.OnAdDisplayFailedEvent.Raise(adUnitId, error, info);
        });
        return;
    }
    _thread.Schedule(0, [this, kind, &events, adUnitId, info] {
        events.OnAdDisplayedEvent.Raise(adUnitId, info);
        PayRevenue(kind, info);
    });
    const bool reward = kind == REWARDED && behaviour.RewardGranted;
    _thread.Schedule(behaviour.ShowSeconds, [&events, adUnitId, info, reward] {
        if (reward) events.OnAdReceivedRewardEvent.Raise(adUnitId, MaxReward{"coins", 1}, info);
        events.OnAdHiddenEvent.Raise(adUnitId, info);
    });
}

void MaxSdk::CreateView(Kind kind, const std::string& adUnitId, engine::Rect layout) {
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[kind][adUnitId];
        unit.Created = true;
        unit.Shown = false;
        unit.Layout = layout;
    }
    Load(kind, adUnitId);
}

void MaxSdk::SetViewShown(Kind kind, const std::string& adUnitId, bool shown) {
    std::lock_guard lock(_mutex);
    _units[kind][adUnitId].Shown = shown;
}

void MaxSdk::ShowView(Kind kind, const std::string& adUnitId) {
    MaxAdInfo info;
    bool pay = false;
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[kind][adUnitId];
        unit.Shown = true;
        pay = unit.Created && unit.Ready && !unit.Paid;
        if (pay) unit.Paid = true;
        info = unit.Ad;
    }
    if (pay) _thread.Schedule(0, [this, kind, info] { PayRevenue(kind, info); });
}

void MaxSdk::DestroyView(Kind kind, const std::string& adUnitId) {
    std::lock_guard lock(_mutex);
    Unit& unit = _units[kind][adUnitId];
    unit.Created = unit.Shown = unit.Ready = false;
    ++unit.Generation;
}

void MaxSdk::SetLocalExtra(Kind kind, const std::string& adUnitId, const std::string& key,
                           const std::string& value) {
    std::lock_guard lock(_mutex);
    _units[kind][adUnitId].LocalExtras[key] = value;
    _calls.push_back(std::string("SetLocalExtraParameter ") + FORMATS[kind] + " " + adUnitId + " " + key);
}

std::map<std::string, std::string> MaxSdk::LocalExtraParameters(const std::string& format,
                                                                const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    for (int kind = 0; kind < KINDS; ++kind) {
        if (format != FORMATS[kind]) continue;
        auto found = _units[kind].find(adUnitId);
        if (found != _units[kind].end()) return found->second.LocalExtras;
    }
    return {};
}

float MaxSdk::GetScreenDensity() const {
    return engine::Screen::Current().Dpi() / 160.0f;
}

void MaxSdk::CreateBanner(const std::string& adUnitId, MaxAdPosition position) {
    Record("CreateBanner " + adUnitId + " " + std::to_string(static_cast<int>(position)));
    CreateView(BANNER, adUnitId, engine::Rect(0, 0, 320, 50));
}

void MaxSdk::CreateBanner(const std::string& adUnitId, float x, float y) {
    std::ostringstream call;
    call << "CreateBanner " << adUnitId << " " << x << " " << y;
    Record(call.str());
    CreateView(BANNER, adUnitId, engine::Rect(x, y, 320, 50));
}

void MaxSdk::SetBannerWidth(const std::string& adUnitId, float width) {
    std::ostringstream call;
    call << "SetBannerWidth " << adUnitId << " " << width;
    Record(call.str());
    std::lock_guard lock(_mutex);
    Unit& unit = _units[BANNER][adUnitId];
    unit.Layout.width = width;
    unit.Layout.height = GetAdaptiveBannerHeight(width);
}

void MaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                     const std::string& value) {
    Record("SetBannerExtraParameter " + adUnitId + " " + key + " " + value);
}

void MaxSdk::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const std::string& value) {
    SetLocalExtra(BANNER, adUnitId, key, value);
}

void MaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    std::ostringstream call;
    call << "SetBannerBackgroundColor " << adUnitId << " " << color.r << " " << color.g << " " << color.b
         << " " << color.a;
    Record(call.str());
}

void MaxSdk::SetBannerCustomData(const std::string& adUnitId, const std::string& customData) {
    Record("SetBannerCustomData " + adUnitId + " " + customData);
    Write("Banner " + adUnitId + " custom data " + customData);
}

void MaxSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    Record("SetBannerPlacement " + adUnitId + " " + placement);
    std::lock_guard lock(_mutex);
    _units[BANNER][adUnitId].Placement = placement;
}

void MaxSdk::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner " + adUnitId);
    Write("Show BANNER " + adUnitId);
    ShowView(BANNER, adUnitId);
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
    Record("HideBanner " + adUnitId);
    SetViewShown(BANNER, adUnitId, false);
}

void MaxSdk::DestroyBanner(const std::string& adUnitId) {
    Record("DestroyBanner " + adUnitId);
    DestroyView(BANNER, adUnitId);
}

engine::Rect MaxSdk::GetBannerLayout(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    auto found = _units[BANNER].find(adUnitId);
    return found == _units[BANNER].end() ? engine::Rect() : found->second.Layout;
}

void MaxSdk::CreateMRec(const std::string& adUnitId, MaxAdPosition position) {
    Record("CreateMRec " + adUnitId + " " + std::to_string(static_cast<int>(position)));
    CreateView(MREC, adUnitId, engine::Rect(0, 0, 300, 250));
}

void MaxSdk::SetMRecCustomData(const std::string& adUnitId, const std::string& customData) {
    Record("SetMRecCustomData " + adUnitId + " " + customData);
    Write("MREC " + adUnitId + " custom data " + customData);
}

void MaxSdk::SetMRecPlacement(const std::string& adUnitId, const std::string& placement) {
    Record("SetMRecPlacement " + adUnitId + " " + placement);
    std::lock_guard lock(_mutex);
    _units[MREC][adUnitId].Placement = placement;
}

void MaxSdk::ShowMRec(const std::string& adUnitId) {
    Record("ShowMRec " + adUnitId);
    Write("Show MREC " + adUnitId);
    ShowView(MREC, adUnitId);
}

void MaxSdk::HideMRec(const std::string& adUnitId) {
    Record("HideMRec " + adUnitId);
    SetViewShown(MREC, adUnitId, false);
}

void MaxSdk::DestroyMRec(const std::string& adUnitId) {
    Record("DestroyMRec " + adUnitId);
    DestroyView(MREC, adUnitId);
}

void MaxSdk::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial " + adUnitId);
    Load(INTER, adUnitId);
}

bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(INTER, adUnitId);
}

void MaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                              const std::string& customData) {
    Record("ShowInterstitial " + adUnitId + " " + placement + " " + customData);
    Show(INTER, adUnitId, placement, customData);
}

void MaxSdk::SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                const std::string& value) {
    SetLocalExtra(INTER, adUnitId, key, value);
}

void MaxSdk::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd " + adUnitId);
    Load(REWARDED, adUnitId);
}

bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(REWARDED, adUnitId);
}

void MaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                            const std::string& customData) {
    Record("ShowRewardedAd " + adUnitId + " " + placement + " " + customData);
    Show(REWARDED, adUnitId, placement, customData);
}

void MaxSdk::SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                              const std::string& value) {
    SetLocalExtra(REWARDED, adUnitId, key, value);
}

void MaxSdk::LoadAppOpenAd(const std::string& adUnitId) {
    Record("LoadAppOpenAd " + adUnitId);
    Load(APPOPEN, adUnitId);
}

bool MaxSdk::IsAppOpenAdReady(const std::string& adUnitId) const {
    return IsReady(APPOPEN, adUnitId);
}

void MaxSdk::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                           const std::string& customData) {
    Record("ShowAppOpenAd " + adUnitId + " " + placement + " " + customData);
    Show(APPOPEN, adUnitId, placement, customData);
}

}  // namespace sdk
