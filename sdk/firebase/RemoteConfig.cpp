#include "sdk/firebase/RemoteConfig.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/routine/TaskCompletionSource.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "platform/net/HttpClient.h"

namespace sdk {

namespace {

constexpr const char* LOG_TAG = "RemoteConfig";

std::int64_t ToMillis(ConfigTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

ConfigTime FromMillis(std::int64_t millis) {
    return ConfigTime(std::chrono::milliseconds(millis));
}

// A value of the served object as the text the client hands out: texts as they are, anything
// else as its JSON form.
std::string ValueText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::map<std::string, std::string> ReadValues(const nlohmann::json& object) {
    std::map<std::string, std::string> values;
    if (!object.is_object()) return values;
    for (const auto& [key, value] : object.items())
        if (value.is_string()) values[key] = value.get<std::string>();
    return values;
}

engine::Task<void> Completed() {
    engine::TaskCompletionSource<void> source;
    source.SetResult();
    return source.GetTask();
}

}  // namespace

FirebaseRemoteConfig::FirebaseRemoteConfig(engine::Engine& engine)
    : _engine(engine), _file(engine.Folders().PersistentDataPath() / FILE_NAME) {
    Load();
}

FirebaseRemoteConfig::~FirebaseRemoteConfig() {
    *_alive = false;
}

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() {
    return engine::Engine::Current().System<FirebaseRemoteConfig>();
}

engine::Task<void> FirebaseRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    _defaults = std::move(defaults);
    return Completed();
}

engine::Task<void> FirebaseRemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    const auto now = _engine.DeviceClock().UtcNow();
    if (_fetching) {
        _info.LastFetchStatus = LastFetchStatus::Pending;
        _info.LastFetchFailureReason = FetchFailureReason::Throttled;
        _info.ThrottledEndTime = now;
        return Completed();
    }
    const bool fetchedBefore = _info.FetchTime != ConfigTime{};
    if (fetchedBefore && cacheExpirationSeconds > 0 &&
        now - _info.FetchTime < std::chrono::duration<double>(cacheExpirationSeconds)) {
        _info.LastFetchStatus = LastFetchStatus::Success;
        return Completed();
    }

    engine::TaskCompletionSource<void> done;
    const std::string url = _engine.GetSettings().GetString(URL_SETTING);
    if (url.empty()) {
        _info.LastFetchStatus = LastFetchStatus::Failure;
        _info.LastFetchFailureReason = FetchFailureReason::Error;
        _info.FailureMessage = std::string("no address in the setting ") + URL_SETTING;
        done.SetResult();
        return done.GetTask();
    }

    _fetching = true;
    auto http = platform::HttpSettings::From(_engine.GetSettings());
    http.AwaitSeconds = _engine.GetSettings().GetDouble(AWAIT_SETTING, DEFAULT_AWAIT_SECONDS);
    platform::HttpClient::Get(url, http).ContinueWith([this, alive = _alive,
                                                       done](engine::Task<platform::HttpResponse> task) {
        if (!*alive) return void(done.SetResult());
        _fetching = false;
        const platform::HttpResponse& response = task.Result();
        std::string error;
        std::optional<nlohmann::json> body;
        if (response.Ok()) body = engine::Json::Parse(response.Body, error);
        if (!response.Ok() || !body || !body->is_object()) {
            _info.LastFetchStatus = LastFetchStatus::Failure;
            _info.LastFetchFailureReason = FetchFailureReason::Error;
            _info.FailureMessage = !response.Ok() ? response.Message
                                   : !body        ? "the answer is not JSON: " + error
                                                  : std::string("the answer is not a JSON object");
            engine::Log::Write(engine::LogType::Warning, LOG_TAG, "Fetch failed: " + _info.FailureMessage);
            return void(done.SetResult());
        }
        _fetched.clear();
        for (const auto& [key, value] : body->items()) _fetched[key] = ValueText(value);
        _info.LastFetchStatus = LastFetchStatus::Success;
        _info.FailureMessage.clear();
        _info.FetchTime = _engine.DeviceClock().UtcNow();
        Persist();
        done.SetResult();
    });
    return done.GetTask();
}

engine::Task<bool> FirebaseRemoteConfig::ActivateAsync() {
    engine::TaskCompletionSource<bool> source;
    const bool changed = _fetched != _active;
    if (changed) {
        _active = _fetched;
        Persist();
    }
    source.SetResult(changed);
    return source.GetTask();
}

engine::Task<bool> FirebaseRemoteConfig::FetchAndActivateAsync() {
    engine::TaskCompletionSource<bool> source;
    FetchAsync(0).ContinueWith([this, alive = _alive, source](engine::Task<void>) {
        if (!*alive || _info.LastFetchStatus != LastFetchStatus::Success)
            return void(source.SetResult(false));
        ActivateAsync().ContinueWith(
            [source](engine::Task<bool> activated) { source.SetResult(activated.Result()); });
    });
    return source.GetTask();
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

void FirebaseRemoteConfig::Persist() const {
    const nlohmann::json state = {
        {"fetched", _fetched},
        {"active", _active},
        {"fetchTimeMs", ToMillis(_info.FetchTime)},
    };
    if (!engine::Files::WriteAllText(_file, state.dump(2)))
        engine::Log::Write(engine::LogType::Error, LOG_TAG,
                           "Could not keep the remote values in " + _file.string());
}

void FirebaseRemoteConfig::Load() {
    if (!engine::Files::Exists(_file)) return;
    const auto text = engine::Files::ReadAllText(_file);
    std::string error;
    const auto state = text ? engine::Json::Parse(*text, error) : std::nullopt;
    if (!state || !state->is_object()) {
        // The values are a cache of the server's: starting without them loses nothing for good.
        engine::Log::Write(engine::LogType::Warning, LOG_TAG,
                           "Ignoring unreadable " + _file.string() + (error.empty() ? "" : ": " + error));
        return;
    }
    _fetched = ReadValues(state->value("fetched", nlohmann::json::object()));
    _active = ReadValues(state->value("active", nlohmann::json::object()));
    const auto fetchTime = state->find("fetchTimeMs");
    if (fetchTime != state->end() && fetchTime->is_number_integer()) {
        _info.FetchTime = FromMillis(fetchTime->get<std::int64_t>());
        _info.LastFetchStatus = LastFetchStatus::Success;
    }
}

}  // namespace sdk
