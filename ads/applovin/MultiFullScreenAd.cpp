#include "ads/applovin/MultiFullScreenAd.h"

#include <chrono>
#include <cstdio>

#include "ads/applovin/ApplovinMediationService.h"
#include "engine/core/Engine.h"
#include "kernel/toolkit/TimeoutManager.h"

namespace ads {
namespace {

std::string SpanText(double seconds) {
    const long long whole = static_cast<long long>(seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", whole / 3600, whole / 60 % 60, whole % 60,
                  static_cast<long long>((seconds - static_cast<double>(whole)) * 1000));
    return text;
}

std::string DateText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

MultiFullScreenAd::MultiFullScreenAd(const Settings& settings, const std::vector<std::string>& adUnitIds,
                                     UnitFactory make)
    : _settings(settings) {
    for (const auto& id : adUnitIds) _adList.push_back(make(id));
    if (!_adList.empty()) _selectedAd = _adList.front().get();
}

MultiFullScreenAd::~MultiFullScreenAd() {
    if (auto* timeouts = kernel::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(_settings.TimeoutContext, kernel::CallbackId{this, 1});
}

MultiFullScreenAd::TimePoint MultiFullScreenAd::LocalNow() {
    return engine::Engine::Current().DeviceClock().LocalNow();
}

void MultiFullScreenAd::Log(const std::string& line) const {
    ApplovinMediationService::Instance().Logger().Debug(_settings.Tag + line);
}

bool MultiFullScreenAd::Enabled() const {
    for (const auto& unit : _adList)
        if (unit->Enabled()) return true;
    return false;
}

bool MultiFullScreenAd::IsLoaded() const {
    for (const auto& unit : _adList)
        if (unit->IsLoaded()) return true;
    return false;
}

bool MultiFullScreenAd::IsLoading() const {
    for (const auto& unit : _adList)
        if (unit->IsLoading()) return true;
    return false;
}

bool MultiFullScreenAd::IsShowing() const {
    for (const auto& unit : _adList)
        if (unit->IsShowing()) return true;
    return false;
}

void MultiFullScreenAd::Initialize() {
    if (_init) return Log("Attempt to initialize already initialized ad instance");
    _init = true;
    Log(_settings.InitializeLine);
    for (const auto& unit : _adList) {
        if (!unit->Initialized()) unit->Initialize();
        auto relay = std::make_unique<applovin::EventRelay>();
        relay->FullScreen(
            *unit, *this, [this](const char* name) { Log(name); }, [this] { return Data(); },
            [this] {
                if (_settings.ReloadAfterClose()) Load();
            });
        _relays.push_back(std::move(relay));
    }
    if (_adList.empty()) return;
    _firstAd = _adList.front().get();
    // After the re-raising links, so the set reports the first result before it goes on.
    _firstAdLinks.Link(_firstAd->Loaded(), [this] { ContinueAfterFirstAd(); });
    _firstAdLinks.Link(_firstAd->FailedToLoad(), [this] { ContinueAfterFirstAd(); });
    if (_settings.Verbose) Log("Load request to " + _firstAd->AdUnitId() + " as first ad!");
    _firstAd->Load();
    const float limit = _settings.FirstTimeout();
    if (limit > 0) {
        if (auto* timeouts = kernel::TimeoutManager::Instance()) {
            timeouts->CreateContext(_settings.TimeoutContext, limit);
            timeouts->StartListeningForTimeout(_settings.TimeoutContext, kernel::CallbackId{this, 1},
                                               [this] { FirstAdTimeout(); });
        }
    }
}

void MultiFullScreenAd::FirstAdTimeout() {
    Log(_settings.TimeoutLine);
    ContinueAfterFirstAd();
}

void MultiFullScreenAd::ContinueAfterFirstAd() {
    Log("Continue after first ad...");
    if (!_firstAd || !_firstAdLinks.Linked()) return;
    _firstAdLinks.Unlink();
    if (auto* timeouts = kernel::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(_settings.TimeoutContext, kernel::CallbackId{this, 1});
    Load();
}

void MultiFullScreenAd::Load() {
    if (_hold.Blocked()) {
        if (_settings.Verbose) Log("Loading is blocked, will load once unblocked");
        _hold.Defer();
        return;
    }
    for (const auto& unit : _adList) {
        if (_settings.Verbose) Log("Load request made to " + unit->AdUnitId());
        unit->Load();
    }
}

void MultiFullScreenAd::Show(const std::optional<std::string>& adTag) {
    SelectAdByRevenue();
    // Without a unit nothing would ever answer the caller.
    if (!_selectedAd) return FailedToShow().Raise();
    if (_settings.Verbose) Log("Show request made to " + _selectedAd->AdUnitId());
    _selectedAd->Show(adTag);
}

void MultiFullScreenAd::BlockLoad() {
    _hold.Block();
    if (_settings.Verbose) Log("Block loading");
}

void MultiFullScreenAd::UnblockLoad() {
    if (_settings.Verbose) Log("Unblock loading");
    if (!_hold.Release()) return;
    if (_settings.Verbose) Log("Load was requested while blocked, loading now...");
    Load();
}

double MultiFullScreenAd::Score(const ApplovinFullScreenAd& unit) const {
    const double revenue = unit.Revenue();
    auto found = _adSwitchDates.find(unit.AdUnitId());
    const double passed =
        found == _adSwitchDates.end() ? 0 : std::chrono::duration<double>(LocalNow() - found->second).count();
    const float interval = _settings.ForceSwitchInterval();
    const bool selected = _selectedAd && _selectedAd->AdUnitId() == unit.AdUnitId();
    const double score = interval > 0 && selected && passed >= interval ? revenue - passed : revenue;
    ApplovinMediationService::Instance().Logger().DebugFormat(
        std::string(_settings.Tag) + "{0} - rev: {1} - time passed: {2} - score: {3}",
        {unit.AdUnitId(), revenue, SpanText(passed), score});
    return score;
}

void MultiFullScreenAd::SelectAdByRevenue() {
    LogAds();
    ApplovinFullScreenAd* best = nullptr;
    double bestScore = 0;
    for (const auto& unit : _adList) {
        if (!unit->IsLoaded()) continue;
        const double score = Score(*unit);
        if (!best || score > bestScore) {
            best = unit.get();
            bestScore = score;
        }
    }
    if (!best) return Log("Empty selection, skip");
    if (best->AdUnitId() != _lastSwitchedAd) {
        _lastSwitchedAd = best->AdUnitId();
        const TimePoint now = LocalNow();
        _adSwitchDates[best->AdUnitId()] = now;
        ApplovinMediationService::Instance().Logger().DebugFormat(
            std::string(_settings.Tag) + "{0} switched to at: {1}", {best->AdUnitId(), DateText(now)});
    }
    _selectedAd = best;
    Log(std::string("Current ") + _settings.SwitchedName + " switched to \"" + best->AdUnitId() + "\"");
}

void MultiFullScreenAd::LogAds() const {
    const auto& logger = ApplovinMediationService::Instance().Logger();
    const std::string tag = _settings.Tag;
    if (_selectedAd)
        logger.DebugFormat(tag + "Current " + _settings.CurrentName + " ad unit is {0}, ecpm: {1}",
                           {_selectedAd->AdUnitId(), _selectedAd->Revenue()});
    else
        Log(std::string("No current ") + _settings.CurrentName + "!");
    for (const auto& unit : _adList)
        logger.DebugFormat(tag + _settings.CurrentName + " {0}, ecpm: {1}",
                           {unit->AdUnitId(), unit->Revenue()});
}

}  // namespace ads
