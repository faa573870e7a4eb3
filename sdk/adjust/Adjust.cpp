#include "sdk/adjust/Adjust.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "sdk/eventlog/EventLog.h"

namespace sdk {
namespace {

// From the game's random source, so that a seeded run has the same device id.
std::string RandomAdid(engine::Random& random) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string adid;
    for (int i = 0; i < 32; ++i) adid.push_back(HEX[random.Range(0, 16)]);
    return adid;
}

const char* EnvironmentName(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Production ? "production" : "sandbox";
}

}  // namespace

Adjust::Adjust(engine::Engine& engine)
    : _log(engine.System<EventLog>()),
      _engine(engine),
      _adid(engine.GetSettings().GetString("sdk.adjust.adid")) {
    if (_adid.empty()) _adid = RandomAdid(engine.GetRandom());
}

Adjust& Adjust::Current() {
    return engine::Engine::Current().System<Adjust>();
}

void Adjust::GetAdid(AdidCallback callback) {
    // Answered on the worker at the next frame.
    _thread.Schedule(0, [adid = _adid, callback = std::move(callback)] {
        if (callback) callback(adid);
    });
}

void Adjust::Start(AdjustConfig config) {
    if (_config) return;
    _log.Append("adjust", "start",
                {{"appToken", config.AppToken},
                 {"environment", EnvironmentName(config.Environment)},
                 {"sendInBackground", config.SendInBackground},
                 {"launchDeferredDeeplink", config.LaunchDeferredDeeplink}});
    _config = std::move(config);

    const engine::Settings& settings = _engine.GetSettings();
    AdjustAttribution attribution{settings.GetString("sdk.adjust.attribution.trackerToken"),
                                  settings.GetString("sdk.adjust.attribution.trackerName", "Organic"),
                                  settings.GetString("sdk.adjust.attribution.network", "Organic"),
                                  settings.GetString("sdk.adjust.attribution.campaign"), _adid};
    _reports.push_back([this, attribution] {
        if (_config->AttributionChangedDelegate) _config->AttributionChangedDelegate(attribution);
    });
    const std::string deeplink = settings.GetString("sdk.adjust.deferredDeeplink");
    if (!deeplink.empty() && _config->LaunchDeferredDeeplink) {
        _reports.push_back([this, deeplink] {
            if (_config->DeferredDeeplinkDelegate) _config->DeferredDeeplinkDelegate(deeplink);
        });
    }
}

void Adjust::TrackEvent(const AdjustEvent& event) {
    if (event.Token.empty()) {
        // The real SDK refuses an event without a token; so does this one, and says so.
        AdjustEventFailure failure;
        failure.Message = "Missing event token";
        failure.Adid = _adid;
        _reports.push_back([this, failure] {
            if (_config && _config->EventFailureDelegate) _config->EventFailureDelegate(failure);
        });
        return;
    }
    nlohmann::json fields = {{"token", event.Token}};
    if (event.Revenue) {
        fields["revenue"] = *event.Revenue;
        fields["currency"] = event.Currency;
    }
    _log.Append("adjust", "event", fields);
    AdjustEventSuccess success;
    success.Message = "Event tracked";
    success.Adid = _adid;
    success.EventToken = event.Token;
    _reports.push_back([this, success] {
        if (_config && _config->EventSuccessDelegate) _config->EventSuccessDelegate(success);
    });
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& revenue) {
    _log.Append("adjust", "adRevenue",
                {{"source", revenue.Source},
                 {"revenue", revenue.Revenue},
                 {"currency", revenue.Currency},
                 {"network", revenue.AdRevenueNetwork},
                 {"unit", revenue.AdRevenueUnit},
                 {"placement", revenue.AdRevenuePlacement}});
}

void Adjust::OnFrame() {
    _thread.Pump(_engine.GetTime().RealtimeSinceStartup());
    if (_reports.empty() || !_config) return;
    auto reports = std::exchange(_reports, {});
    for (auto& report : reports) report();
}

}  // namespace sdk
