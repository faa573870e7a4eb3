#include "sdk/admost/Admost.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace sdk {
namespace {

constexpr const char* SECTION = "sdk.admost.";

std::string Key(const char* name) {
    return std::string(SECTION) + name;
}

std::string RemoteKey(const std::string& key) {
    return Key("remote.") + key;
}

}  // namespace

Admost::Admost(engine::Engine& engine)
    : _engine(engine),
      _succeeds(engine.GetSettings().GetBool(Key("startSucceeds"), true)),
      _error(engine.GetSettings().GetString(Key("startError"), "Admost start failed")),
      _delaySeconds(engine.GetSettings().GetDouble(Key("startDelaySeconds"), 1)) {}

Admost& Admost::Current() {
    return engine::Engine::Current().System<Admost>();
}

void Admost::Start(AdmostStartConfig config, StartAnswer answer) {
    {
        std::lock_guard lock(_mutex);
        if (_startedWith) return;
        _startedWith = std::move(config);
    }
    // The delay counts from now, not from the last frame the SDK saw.
    _thread.Pump(engine::Time::Current().RealtimeSinceStartup());
    _thread.Schedule(_delaySeconds, [this, answer = std::move(answer)] {
        if (_succeeds) _started.store(true, std::memory_order_release);
        if (answer) answer(_succeeds, _succeeds ? std::string() : _error);
    });
}

void Admost::OnFrame() {
    _thread.Pump(engine::Time::Current().RealtimeSinceStartup());
}

std::optional<AdmostStartConfig> Admost::StartedWith() const {
    std::lock_guard lock(_mutex);
    return _startedWith;
}

void Admost::SetUserAdjustId(std::string id) {
    std::lock_guard lock(_mutex);
    _userAdjustId = std::move(id);
}

std::string Admost::UserAdjustId() const {
    std::lock_guard lock(_mutex);
    return _userAdjustId;
}

double Admost::GetRemoteDouble(const std::string& key, double defaultValue) const {
    if (!RemoteReady()) return defaultValue;
    return _engine.GetSettings().GetDouble(RemoteKey(key), defaultValue);
}

bool Admost::GetRemoteBool(const std::string& key, bool defaultValue) const {
    if (!RemoteReady()) return defaultValue;
    return _engine.GetSettings().GetBool(RemoteKey(key), defaultValue);
}

std::int64_t Admost::GetRemoteLong(const std::string& key, std::int64_t defaultValue) const {
    if (!RemoteReady()) return defaultValue;
    const auto& settings = _engine.GetSettings();
    if (!settings.Has(RemoteKey(key))) return defaultValue;
    return static_cast<std::int64_t>(settings.GetDouble(RemoteKey(key), static_cast<double>(defaultValue)));
}

}  // namespace sdk
