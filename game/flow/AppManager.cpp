#include "game/flow/AppManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Resource.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "game/flow/AppSettings.h"
#include "game/flow/ApplicationVersion.h"
#include "game/flow/CrashlyticsUtility.h"
#include "game/flow/EngineExtensions.h"
#include "game/flow/IntegrationHooks.h"
#include "game/flow/PlayerData.h"
#include "game/flow/Utilities.h"
#include "kernel/hoardel/HoardelTypeError.h"
#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/SingletonReset.h"
#include "sdk/firebase/FirebaseApp.h"
#include "sdk/firebase/RemoteConfig.h"

namespace game {

namespace {

using Yoltric::Utilities;

std::string PackagedText(const std::string& path) {
    auto asset = engine::Engine::Current().GetResources().Load<engine::TextAsset>(path);
    return asset ? asset->Text : std::string();
}

// The stored value, or the default when the key is absent or holds another type.
template <typename T>
T Stored(kernel::Hoardel& store, const char* key, T defaultValue) {
    try {
        return store.Get<T>(key, std::move(defaultValue));
    } catch (const kernel::HoardelTypeError& error) {
        engine::Log::Warning(std::string("AppSettings: ") + error.what());
        return defaultValue;
    }
}

// Writes only a value the store does not hold already: every write seals and saves the whole
// store, and a returning player's start would otherwise re-save identical values a score of times.
template <typename T>
void Store(kernel::Hoardel& store, const char* key, const T& value) {
    try {
        if (store.Has(key) && store.Get<T>(key) == value) return;
    } catch (const kernel::HoardelTypeError&) {
        // Held as another type: replaced below.
    }
    store.Set(key, value);
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void AppManager::SetConsumableState(AppConsumableState state) {
    if (state == _consState) return;
    _consState = state;
    _consumableStateChanged.Raise();
}

void AppManager::Initialize() {
    kernel::internal::RegisterSingletonReset(&AppManager::ForgetConfig);
    _config = kernel::Hoardel::PersistentPath(STORE_ID, &AppManager::OnHoardelError, true);
    kernel::Hoardel& store = *_config;
    const auto& settings = engine::Engine::Current().GetSettings();
    // The packaged texts are read at every start, also when the store holds the key.
    const std::string defaultLevels = PackagedText("DefaultLevels");
    const std::string defaultLoopedLevels = PackagedText("DefaultLoopedLevels");
    const std::string defaultTutorials = PackagedText("DefaultTutorials");
    const std::string crossPromoDefault = PackagedText("CrossPromoDefault");

    AppSettings::BannerAdEnabled = Stored(store, "Banner_Ads_Enabled", true);
    AppSettings::RewardedAdEnabled = Stored(store, "Rewarded_Ads_Enabled", true);
    AppSettings::InterstitialAdEnabled = Stored(store, "Interstitial_Ads_Enabled", true);
    AppSettings::AppOpenAdEnabled = Stored(store, "AppOpen_Ads_Enabled", true);
    AppSettings::LocalNotificationsEnabled = Stored(store, "localNotificationsEnabled", true);
    AppSettings::LocalNotification0 =
        Stored<std::string>(store, "localNotification0", AppSettings::DEFAULT_LOCAL_NOTIFICATION_0);
    AppSettings::LocalNotification1 =
        Stored<std::string>(store, "localNotification1", AppSettings::DEFAULT_LOCAL_NOTIFICATION_1);
    AppSettings::LocalNotification2 =
        Stored<std::string>(store, "localNotification2", AppSettings::DEFAULT_LOCAL_NOTIFICATION_2);
    AppSettings::LocalNotification3 =
        Stored<std::string>(store, "localNotification3", AppSettings::DEFAULT_LOCAL_NOTIFICATION_3);
    AppSettings::LocalNotification4 =
        Stored<std::string>(store, "localNotification4", AppSettings::DEFAULT_LOCAL_NOTIFICATION_4);
    AppSettings::NewLevelList = Stored(store, "newLevels", defaultLevels);
    AppSettings::NewLoopedLevelList = Stored(store, "newLoopedLevels", defaultLoopedLevels);
    AppSettings::NewTutorials = Stored(store, "newTutorials", defaultTutorials);
    AppSettings::LatestVersion = Stored(store, "latestVersion", ApplicationVersion());
    AppSettings::ForceUpdate = Stored(store, "forceUpdate", false);
    AppSettings::CrossPromoGames = Stored(store, "crossPromoGames", crossPromoDefault);
    AppSettings::CrossPromoEnabled = Stored(store, "crossPromoEnabled", false);
    AppSettings::MaxTesters = Stored(store, "testerIDs", MaxTesters{});
    AppSettings::FirebaseStorageBucketAndroid = Stored(
        store, "firebaseStorageBucketAndroid", settings.GetString("game.firebaseStorageBucketAndroid"));
    AppSettings::FirebaseStorageBucketIOS =
        Stored(store, "firebaseStorageBucketIOS", settings.GetString("game.firebaseStorageBucketIOS"));
}

void AppManager::OnStart() {
    StartRoutine(C_PollNetwork());
}

engine::Routine AppManager::C_PollNetwork() {
    while (true) {
        co_await engine::SecondsRealtime(NETWORK_POLL_SECONDS);
        CheckNetworkState();
    }
}

void AppManager::CheckNetworkState() {
    const AppState state = IsHaveInternetConnection() ? AppState::ONLINE : AppState::OFFLINE;
    if (state == _state) return;
    _state = state;
    _stateChanged.Raise();
}

bool AppManager::IsHaveInternetConnection() {
    return kernel::InternetConnectionManager::NetworkReachability() !=
           platform::net::Reachability::NotReachable;
}

void AppManager::MarkOffline() {
    if (_state == AppState::OFFLINE) return;
    _state = AppState::OFFLINE;
    _stateChanged.Raise();
}

engine::Routine AppManager::C_InitializeFirebaseWithRemoteConfig() {
    if (_state != AppState::ONLINE) {
        co_await engine::Seconds(POLL_STEP_SECONDS);
        co_return;
    }
    try {
        sdk::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWith(
            [self = engine::Ref<AppManager>(this)](engine::Task<sdk::DependencyStatus> task) {
                if (!self) return;
                if (task.Result() == sdk::DependencyStatus::Available)
                    self->InitializeFirebaseComponents();
                else
                    Utilities::Print(self.Get(), "Could not resolve all Firebase dependencies");
            });
    } catch (const std::exception& exception) {
        MarkOffline();
        Utilities::Print(this, exception.what());
    }

    float counter = 0;
    while (!_firebaseInitialized) {
        if (counter >= POLL_LIMIT) {
            MarkOffline();
            co_await engine::Seconds(POLL_STEP_SECONDS);
            co_return;
        }
        counter += static_cast<float>(POLL_STEP_SECONDS);
        co_await engine::Seconds(POLL_STEP_SECONDS);
    }

    try {
        // Neither is awaited: the values read below are the ones active right now.
        sdk::FirebaseRemoteConfig::DefaultInstance().FetchAndActivateAsync();
        sdk::FirebaseApp::Create();
        SetRemoteConfigValues();
    } catch (const std::exception& exception) {
        MarkOffline();
        Utilities::Print(this, exception.what());
    }
    co_await engine::Seconds(POLL_STEP_SECONDS);
}

void AppManager::InitializeFirebaseComponents() {
    sdk::FirebaseRemoteConfig::DefaultInstance()
        .SetDefaultsAsync(PrepareRemoteConfigDefaults())
        .ContinueWith([self = engine::Ref<AppManager>(this)](engine::Task<void>) {
            if (self) self->FetchDataAsync();
        });
}

std::map<std::string, std::string> AppManager::PrepareRemoteConfigDefaults() {
    return {
        {"Rewarded_Ads_Enabled", BoolText(AppSettings::RewardedAdEnabled)},
        {"Banner_Ads_Enabled", BoolText(AppSettings::BannerAdEnabled)},
        {"Interstitial_Ads_Enabled", BoolText(AppSettings::InterstitialAdEnabled)},
        {"AppOpen_Ads_Enabled", BoolText(AppSettings::AppOpenAdEnabled)},
        {"localNotificationsEnabled", BoolText(AppSettings::LocalNotificationsEnabled)},
        {"localNotification0", AppSettings::LocalNotification0},
        {"localNotification1", AppSettings::LocalNotification1},
        {"localNotification2", AppSettings::LocalNotification2},
        {"localNotification3", AppSettings::LocalNotification3},
        {"localNotification4", AppSettings::LocalNotification4},
        {"newLevels", AppSettings::NewLevelList},
        {"newLoopedLevels", AppSettings::NewLoopedLevelList},
        {"newTutorials", AppSettings::NewTutorials},
        {"latestVersion", AppSettings::LatestVersion},
        {"forceUpdate", BoolText(AppSettings::ForceUpdate)},
        {"crossPromoEnabled", BoolText(AppSettings::CrossPromoEnabled)},
        {"crossPromoGames", AppSettings::CrossPromoGames},
        {"firebaseStorageBucketAndroid", AppSettings::FirebaseStorageBucketAndroid},
        {"firebaseStorageBucketIOS", AppSettings::FirebaseStorageBucketIOS},
        {"testerIDs", MaxTestersToJson(AppSettings::MaxTesters)},
    };
}

void AppManager::FetchDataAsync() {
    sdk::FirebaseRemoteConfig::DefaultInstance().FetchAsync(0).ContinueWith(
        [self = engine::Ref<AppManager>(this)](engine::Task<void>) {
            if (self) self->FetchComplete();
        });
}

void AppManager::FetchComplete() {
    _firebaseInitialized = true;
    auto& remoteConfig = sdk::FirebaseRemoteConfig::DefaultInstance();
    const sdk::ConfigInfo& info = remoteConfig.Info();
    switch (info.LastFetchStatus) {
        case sdk::LastFetchStatus::Success:
            remoteConfig.ActivateAsync().ContinueWith(
                [self = engine::Ref<AppManager>(this)](engine::Task<bool>) {
                    if (self) Utilities::Print(self.Get(), "Remote data loaded and ready");
                });
            break;
        case sdk::LastFetchStatus::Failure:
            Utilities::Print(this, "Fetch failed: " + info.FailureMessage);
            break;
        case sdk::LastFetchStatus::Pending:
            Utilities::Print(this, "Latest Fetch call still pending.");
            break;
    }
}

void AppManager::SetRemoteConfigValues() {
    if (_state != AppState::ONLINE) return;
    try {
        AppSettings::InterstitialAdEnabled = GetRemoteConfigBoolValue("Interstitial_Ads_Enabled");
        AppSettings::BannerAdEnabled = GetRemoteConfigBoolValue("Banner_Ads_Enabled");
        AppSettings::RewardedAdEnabled = GetRemoteConfigBoolValue("Rewarded_Ads_Enabled");
        AppSettings::AppOpenAdEnabled = GetRemoteConfigBoolValue("AppOpen_Ads_Enabled");
        AppSettings::LocalNotificationsEnabled = GetRemoteConfigBoolValue("localNotificationsEnabled");
        AppSettings::LocalNotification0 = GetRemoteConfigStringValue("localNotification0");
        AppSettings::LocalNotification1 = GetRemoteConfigStringValue("localNotification1");
        AppSettings::LocalNotification2 = GetRemoteConfigStringValue("localNotification2");
        AppSettings::LocalNotification3 = GetRemoteConfigStringValue("localNotification3");
        AppSettings::LocalNotification4 = GetRemoteConfigStringValue("localNotification4");
        AppSettings::NewLevelList = GetRemoteConfigStringValue("newLevels");
        AppSettings::NewLoopedLevelList = GetRemoteConfigStringValue("newLoopedLevels");
        AppSettings::NewTutorials = GetRemoteConfigStringValue("newTutorials");
        AppSettings::LatestVersion = GetRemoteConfigStringValue("latestVersion");
        AppSettings::ForceUpdate = GetRemoteConfigBoolValue("forceUpdate");
        AppSettings::CrossPromoGames = GetRemoteConfigStringValue("crossPromoGames");
        AppSettings::CrossPromoEnabled = GetRemoteConfigBoolValue("crossPromoEnabled");
        AppSettings::MaxTesters = GetRemoteConfigTesterIDs();

        kernel::Hoardel& store = *_config;
        Store(store, "Interstitial_Ads_Enabled", AppSettings::InterstitialAdEnabled);
        Store(store, "Rewarded_Ads_Enabled", AppSettings::RewardedAdEnabled);
        Store(store, "Banner_Ads_Enabled", AppSettings::BannerAdEnabled);
        Store(store, "AppOpen_Ads_Enabled", AppSettings::AppOpenAdEnabled);
        Store(store, "localNotificationsEnabled", AppSettings::LocalNotificationsEnabled);
        Store(store, "localNotification0", AppSettings::LocalNotification0);
        Store(store, "localNotification1", AppSettings::LocalNotification1);
        Store(store, "localNotification2", AppSettings::LocalNotification2);
        Store(store, "localNotification3", AppSettings::LocalNotification3);
        Store(store, "localNotification4", AppSettings::LocalNotification4);
        Store(store, "newLevels", AppSettings::NewLevelList);
        Store(store, "newLoopedLevels", AppSettings::NewLoopedLevelList);
        Store(store, "newTutorials", AppSettings::NewTutorials);
        Store(store, "latestVersion", AppSettings::LatestVersion);
        Store(store, "forceUpdate", AppSettings::ForceUpdate);
        Store(store, "crossPromoEnabled", AppSettings::CrossPromoEnabled);
        Store(store, "crossPromoGames", AppSettings::CrossPromoGames);

        if (auto& initialize = IntegrationHooks::Current().FanfaroInitialize) initialize();

        Store(store, "testerIDs", AppSettings::MaxTesters);
    } catch (const std::exception& exception) {
        Utilities::Print(this, exception.what());
        CrashlyticsUtility::LogException(exception);
    }
}

bool AppManager::IsTrueText(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "1" || text == "true" || text == "t" || text == "yes" || text == "y" || text == "on";
}

bool AppManager::GetRemoteConfigBoolValue(const std::string& key) {
    const bool value = IsTrueText(sdk::FirebaseRemoteConfig::DefaultInstance().GetValue(key).StringValue);
    EngineExtensions::LogWarning(Instance(), "Remote " + key + "= " + BoolText(value));
    return value;
}

std::string AppManager::GetRemoteConfigStringValue(const std::string& key) {
    std::string value = sdk::FirebaseRemoteConfig::DefaultInstance().GetValue(key).StringValue;
    EngineExtensions::LogWarning(Instance(), "Remote " + key + "= " + value);
    return value;
}

MaxTesters AppManager::GetRemoteConfigTesterIDs() {
    const std::string text = sdk::FirebaseRemoteConfig::DefaultInstance().GetValue("testerIDs").StringValue;
    try {
        return MaxTestersFromJson(text);
    } catch (const std::exception& exception) {
        // One bad value must not cost the run its other settings or the cross-promotion.
        engine::Log::Warning(std::string("Remote testerIDs ignored: ") + exception.what());
        return {};
    }
}

void AppManager::OnHoardelError(kernel::HoardelError error) {
    engine::Log::Info(error == kernel::HoardelError::CorruptedFile ? "CorruptedFile" : "Unknown");
}

void AppManager::SaveConfig() {
    if (_config) _config->Save();
}

void AppManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveConfig();
    // A paused phone app may be killed without another word.
    PlayerData::Flush();
}

void AppManager::OnQuitting() {
    SaveConfig();
    SingletonBehaviour::OnQuitting();
}

}  // namespace game
