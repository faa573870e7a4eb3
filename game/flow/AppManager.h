#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "game/flow/AppConsumableState.h"
#include "game/flow/AppState.h"
#include "game/flow/MaxTesters.h"
#include "kernel/hoardel/HoardelError.h"
#include "kernel/hoardel/HoardelPersistentPath.h"
#include "kernel/toolkit/GameEvent.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// The application's network state (polled every 2 s of real time), the no-ads state, the
// "AppSettings" store that caches the remote configuration between runs, and the start-up's
// remote-configuration routine. Made on first use; kept for the process.
class AppManager : public kernel::SingletonBehaviour<AppManager> {
public:
    static constexpr const char* STORE_ID = "AppSettings";
    static constexpr double NETWORK_POLL_SECONDS = 2.0;
    static constexpr double POLL_STEP_SECONDS = 0.01;
    static constexpr float POLL_LIMIT = 7.0f;

    AppState State() const { return _state; }
    kernel::GameEvent<>& StateChanged() { return _stateChanged; }

    AppConsumableState ConsumableState() const { return _consState; }
    void SetConsumableState(AppConsumableState state);
    kernel::GameEvent<>& ConsumableStateChanged() { return _consumableStateChanged; }

    // The store "AppSettings"; none before Initialize.
    static kernel::HoardelPersistentPath* Config() { return _config.get(); }

    // Opens the store and fills AppSettings from it, with the built-in defaults.
    void Initialize();
    engine::Routine C_InitializeFirebaseWithRemoteConfig();

    void CheckNetworkState();
    static bool IsHaveInternetConnection();

    void SetRemoteConfigValues();
    static bool GetRemoteConfigBoolValue(const std::string& key);
    static std::string GetRemoteConfigStringValue(const std::string& key);
    static MaxTesters GetRemoteConfigTesterIDs();
    static std::map<std::string, std::string> PrepareRemoteConfigDefaults();
    void InitializeFirebaseComponents();
    void FetchDataAsync();
    void FetchComplete();

    static void OnHoardelError(kernel::HoardelError error);

    bool FirebaseInitialized() const { return _firebaseInitialized; }

    // "^(1|true|t|yes|y|on)$" ignoring case, after removing double quotes.
    static bool IsTrueText(std::string text);

protected:
    void OnStart() override;
    void OnApplicationPause(bool paused) override;
    void OnQuitting() override;

private:
    friend class kernel::SingletonBehaviour<AppManager>;

    // The store belongs to its engine's data folder: forgotten with the singletons.
    static void ForgetConfig() { _config.reset(); }
    engine::Routine C_PollNetwork();
    void MarkOffline();
    void SaveConfig();

    kernel::GameEvent<> _stateChanged;
    AppState _state = AppState::ONLINE;
    static inline std::shared_ptr<kernel::HoardelPersistentPath> _config;
    bool _firebaseInitialized = false;
    AppConsumableState _consState = AppConsumableState::NONE;
    kernel::GameEvent<> _consumableStateChanged;
};

}  // namespace game
