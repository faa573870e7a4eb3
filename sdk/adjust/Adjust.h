#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "sdk/common/CallbackThread.h"
#include "sdk/adjust/AdjustRecords.h"

namespace sdk {

class EventLog;

// The stand-in for the attribution SDK: start, events, ad revenue and the device id. The id is
// the setting "sdk.adjust.adid", else a random one made once per engine (per run). Started,
// tracked events and ad revenue become lines of the event log (sdk "adjust": kinds "start",
// "event", "adRevenue"). After the start, the attribution ("sdk.adjust.attribution": tracker
// token and name, network, campaign) and, when set, the deferred deep link
// ("sdk.adjust.deferredDeeplink") are reported once, and every tracked event is answered
// with success (or failure, for an event without a token), all at the next frame on the
// main thread. One per engine (Engine::System<Adjust>()).
class Adjust final : public engine::EngineSystem {
public:
    // Called on the SDK's worker thread, never inside the request.
    using AdidCallback = std::function<void(const std::string& adid)>;

    explicit Adjust(engine::Engine& engine);
    // Ends a request still under way without answering it.
    ~Adjust() override = default;
    Adjust(const Adjust&) = delete;
    Adjust& operator=(const Adjust&) = delete;

    // The current engine's SDK. Main thread.
    static Adjust& Current();

    // Main thread.
    void GetAdid(AdidCallback callback);

    // Main thread. A second start is ignored.
    void Start(AdjustConfig config);
    bool Started() const { return _config.has_value(); }
    // Main thread. Events and revenue sent before the start are logged as they come.
    void TrackEvent(const AdjustEvent& event);
    void TrackAdRevenue(const AdjustAdRevenue& revenue);

    void OnFrame() override;

private:
    EventLog& _log;
    engine::Engine& _engine;
    std::optional<AdjustConfig> _config;
    std::vector<std::function<void()>> _reports;
    std::string _adid;
    // Last: it goes first, dropping an id request still waiting.
    CallbackThread _thread;
};

}  // namespace sdk
