#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/routine/Task.h"
#include "sdk/firebase/RemoteConfigTypes.h"

namespace engine {
class Engine;
}

namespace sdk {

// The stand-in for the cloud remote-configuration client. A fetch is an HTTP GET of a JSON
// object of keys and texts from the setting "sdk.firebase.remoteConfigUrl" (empty: every
// fetch fails at once); activation makes the fetched values the ones GetValue answers. The
// fetched and active values, with the fetch times, are kept in "remote_config.json" in the
// persistent data folder, so a later run starts from what the last one activated.
//
// Throttling: a fetch asked for while one is in flight completes as Pending at once, and a
// fetch whose cache expiration has not run out since the last success completes as Success
// without asking the server. One per engine (Engine::System). Main thread; every task
// continues on the main thread.
class FirebaseRemoteConfig final : public engine::EngineSystem {
public:
    static constexpr const char* FILE_NAME = "remote_config.json";
    static constexpr const char* URL_SETTING = "sdk.firebase.remoteConfigUrl";
    // How long the game waits for a fetch before going on without it (the start-up gives its
    // first fetch 7 s); a repeatable run waits no longer for the answer either.
    static constexpr const char* AWAIT_SETTING = "sdk.firebase.remoteConfigAwaitSeconds";
    static constexpr double DEFAULT_AWAIT_SECONDS = 7.0;

    explicit FirebaseRemoteConfig(engine::Engine& engine);
    ~FirebaseRemoteConfig() override;

    static FirebaseRemoteConfig& DefaultInstance();

    engine::Task<void> SetDefaultsAsync(std::map<std::string, std::string> defaults);
    engine::Task<void> FetchAsync(double cacheExpirationSeconds);
    // True when the fetched values differed from the active ones and were made active.
    engine::Task<bool> ActivateAsync();
    engine::Task<bool> FetchAndActivateAsync();

    ConfigValue GetValue(const std::string& key) const;
    const ConfigInfo& Info() const { return _info; }

private:
    void Persist() const;
    void Load();

    engine::Engine& _engine;
    std::filesystem::path _file;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    ConfigInfo _info;
    bool _fetching = false;
    // Lets a fetch that ends after this object is gone see that and touch nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace sdk
