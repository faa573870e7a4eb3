#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "sdk/common/CallbackThread.h"
#include "sdk/common/ListenerList.h"
#include "sdk/max/MaxAdEvents.h"
#include "sdk/max/MaxAdPosition.h"
#include "sdk/max/MaxSdkConfiguration.h"

namespace engine {
class Engine;
}

namespace sdk {

// The stand-in for the AppLovin MAX SDK: its start, consent and user-id setters, and the
// banner, MREC, interstitial, rewarded and app-open calls the ad service makes. What each ad
// unit does comes from the settings, per unit id with "defaults" behind them:
//
//   "sdk": { "max": { "initSucceeds": true, "initDelaySeconds": 0.5, "countryCode": "US",
//     "consentDialogState": "DoesNotApply", "seed": 1,
//     "defaults": { "fillRate": 1, "latencySeconds": 1, "revenue": 0.001, "network": "AppLovin",
//                   "errorCode": 204, "displayFails": false, "displayErrorCode": -23,
//                   "showSeconds": 2, "rewardGranted": true, "refreshSeconds": 0 },
//     "units": { "<ad unit id>": { ...the same keys... } } } }
//
// Latencies count the engine's real time. Ad callbacks arrive on the SDK's worker thread, never
// inside the call that caused them; the initialized event arrives once, on the main thread, in
// the frame in which the start is due. Calls, loads, shows and paid revenue are written to the
// platform log under the tag "MaxSdk". One per engine (Engine::System<MaxSdk>()); the calls are
// made on the main thread unless said otherwise.
class MaxSdk final : public engine::EngineSystem {
public:
    explicit MaxSdk(engine::Engine& engine);
    ~MaxSdk() override;
    MaxSdk(const MaxSdk&) = delete;
    MaxSdk& operator=(const MaxSdk&) = delete;

    static MaxSdk& Current();

    std::string Version() const { return "12.6.1"; }
    void SetVerboseLogging(bool enabled);
    void SetSdkKey(const std::string& key);
    // Any thread.
    void SetUserId(const std::string& userId);
    void InitializeSdk();
    bool IsInitialized() const;
    ListenerList<MaxSdkConfiguration>& OnSdkInitializedEvent() { return _initialized; }
    MaxSdkConfiguration GetSdkConfiguration() const;
    void SetMuted(bool muted);
    void SetCreativeDebuggerEnabled(bool enabled);
    void ShowMediationDebugger();
    void SetHasUserConsent(bool consent);

    MaxAdEvents& Banner() { return _events[BANNER]; }
    MaxAdEvents& Mrec() { return _events[MREC]; }
    MaxAdEvents& Interstitial() { return _events[INTER]; }
    MaxAdEvents& Rewarded() { return _events[REWARDED]; }
    MaxAdEvents& AppOpen() { return _events[APPOPEN]; }

    // Creating a banner starts its load.
    void CreateBanner(const std::string& adUnitId, MaxAdPosition position);
    // At (x, y) in density-independent pixels from the top left.
    void CreateBanner(const std::string& adUnitId, float x, float y);
    void SetBannerWidth(const std::string& adUnitId, float width);
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value);
    // Any thread.
    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const std::string& value);
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    void SetBannerCustomData(const std::string& adUnitId, const std::string& customData);
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    engine::Rect GetBannerLayout(const std::string& adUnitId) const;
    // Pixels per density-independent pixel of the current screen.
    float GetScreenDensity() const;
    float GetAdaptiveBannerHeight(float width) const { return width >= 728 ? 90.0f : 50.0f; }

    void CreateMRec(const std::string& adUnitId, MaxAdPosition position);
    void SetMRecCustomData(const std::string& adUnitId, const std::string& customData);
    void SetMRecPlacement(const std::string& adUnitId, const std::string& placement);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);
    void DestroyMRec(const std::string& adUnitId);

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData);
    // Any thread.
    void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                            const std::string& value);

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData);
    // Any thread.
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const std::string& value);

    void LoadAppOpenAd(const std::string& adUnitId);
    bool IsAppOpenAdReady(const std::string& adUnitId) const;
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                       const std::string& customData);

    // What the SDK was asked, one text per call ("LoadInterstitial inter-1"), oldest first.
    std::vector<std::string> Calls() const;
    std::string UserId() const;
    // The SDK's consent; none until it is set.
    int HasUserConsent() const;
    // The local extra parameters of one unit of one format ("BANNER", "INTER", "REWARDED").
    std::map<std::string, std::string> LocalExtraParameters(const std::string& format,
                                                            const std::string& adUnitId) const;
    // Blocks until every callback due so far has been delivered; for tests and benchmarks.
    void WaitIdle() { _thread.WaitIdle(); }

    void OnFrame() override;

private:
    enum Kind { BANNER, MREC, INTER, REWARDED, APPOPEN, KINDS };
    struct Behaviour;
    struct Unit {
        bool Ready = false;
        bool Created = false;
        bool Shown = false;
        bool Paid = false;
        std::uint64_t Generation = 0;
        MaxAdInfo Ad;
        engine::Rect Layout;
        std::string Placement;
        std::map<std::string, std::string> LocalExtras;
    };

    Behaviour BehaviourOf(const std::string& adUnitId) const;
    void Record(const std::string& call);
    void Load(Kind kind, const std::string& adUnitId);
    // A new ad of the unit; under the lock.
    MaxAdInfo NewAd(Kind kind, const std::string& adUnitId, const Behaviour& behaviour);
    // Whether a load or refresh fills, by the unit's fill rate; under the lock.
    bool Fills(const Behaviour& behaviour);
    void Answer(Kind kind, const std::string& adUnitId, std::uint64_t generation, bool filled, MaxAdInfo info,
                const Behaviour& behaviour);
    bool IsReady(Kind kind, const std::string& adUnitId) const;
    void Show(Kind kind, const std::string& adUnitId, const std::string& placement,
              const std::string& customData);
    void CreateView(Kind kind, const std::string& adUnitId, engine::Rect layout);
    void ShowView(Kind kind, const std::string& adUnitId);
    void SetViewShown(Kind kind, const std::string& adUnitId, bool shown);
    void DestroyView(Kind kind, const std::string& adUnitId);
    void PayRevenue(Kind kind, const MaxAdInfo& info);
    void SetLocalExtra(Kind kind, const std::string& adUnitId, const std::string& key,
                       const std::string& value);
    double Now() const;

    engine::Engine& _engine;
    MaxAdEvents _events[KINDS];
    ListenerList<MaxSdkConfiguration> _initialized;

    mutable std::mutex _mutex;
    std::map<std::string, Unit> _units[KINDS];
    std::vector<std::string> _calls;
    std::string _sdkKey;
    std::string _userId;
    int _consent = -1;
    bool _initializeRequested = false;
    bool _initializedRaised = false;
    bool _initializedOk = false;
    double _initializeDue = 0;
    std::mt19937 _random;
    std::uint64_t _creatives = 0;

    CallbackThread _thread;
};

}  // namespace sdk
