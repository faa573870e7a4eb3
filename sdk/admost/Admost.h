#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "sdk/admost/AdmostStartConfig.h"
#include "sdk/common/CallbackThread.h"

namespace sdk {

// The stand-in for the Admost SDK: a start that answers on a worker thread once the engine's
// real time has passed its delay (so the main thread never waits for it, on either clock), the
// user's attribution id, and remote configuration values. Its behaviour comes from the settings:
//
//   "sdk": { "admost": { "startSucceeds": true, "startError": "...", "startDelaySeconds": 1,
//                        "remote": { "<key>": <value>, ... } } }
//
// Remote values answer only after a successful start; before it, and after a failed one, each
// read gives its default. One per engine (Engine::System<Admost>()).
class Admost final : public engine::EngineSystem {
public:
    // Called once, on the SDK's worker thread, never inside Start.
    using StartAnswer = std::function<void(bool success, const std::string& errorMessage)>;

    explicit Admost(engine::Engine& engine);
    // A start still waiting ends without an answer.
    ~Admost() override = default;
    Admost(const Admost&) = delete;
    Admost& operator=(const Admost&) = delete;

    // The current engine's SDK. Main thread.
    static Admost& Current();

    // Main thread. A second start is ignored, as the SDK starts once per process.
    void Start(AdmostStartConfig config, StartAnswer answer);
    // What the last start was given; none before one.
    std::optional<AdmostStartConfig> StartedWith() const;

    void SetUserAdjustId(std::string id);
    std::string UserAdjustId() const;

    // Main thread.
    double GetRemoteDouble(const std::string& key, double defaultValue) const;
    bool GetRemoteBool(const std::string& key, bool defaultValue) const;
    std::int64_t GetRemoteLong(const std::string& key, std::int64_t defaultValue) const;

    // Main thread: hands over the answer once it is due.
    void OnFrame() override;

private:
    bool RemoteReady() const { return _started.load(std::memory_order_acquire); }

    engine::Engine& _engine;
    bool _succeeds;
    std::string _error;
    double _delaySeconds;

    mutable std::mutex _mutex;
    std::optional<AdmostStartConfig> _startedWith;
    std::string _userAdjustId;
    std::atomic<bool> _started{false};
    // Last, so that it stops before what its work touches goes.
    CallbackThread _thread;
};

}  // namespace sdk
