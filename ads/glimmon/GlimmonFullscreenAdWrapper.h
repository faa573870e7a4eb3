#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/glimmon/AdDTO.h"
#include "kernel/logging/ILog.h"
#include "kernel/toolkit/Singleton.h"

namespace ads {

// Answers one request for any full-screen ad by showing an interstitial or a rewarded video:
// the format whose loaded, not yet shown ads promise the higher eCPM, a rewarded video forced
// after a configured number of interstitials in a row, and fall-backs when one format is not
// loaded. Glimmon starts it; from then on it follows the two controllers' records. Main
// thread only.
class GlimmonFullscreenAdWrapper : public kernel::Singleton<GlimmonFullscreenAdWrapper> {
public:
    using Callback = std::function<void()>;

    GlimmonFullscreenAdWrapper();

    // Subscribes to the interstitial and rewarded-video controllers, when the configuration
    // enables the chooser. A second call subscribes again.
    static void Initialize();
    // One request; the tag goes to the chosen controller's show. Exactly one of the callbacks
    // answers each request: a request still waiting for its interstitial when a new one comes
    // is answered as failed, and a new one while the interstitial is on screen fails at once.
    static void ShowFullscreenAd(Callback success, Callback fail, const std::optional<std::string>& adTag);

    static void InterstitialOnAdDataObtained(const std::shared_ptr<AdDTO>& adData);
    static void RewardedVideoOnAdDataObtained(const std::shared_ptr<AdDTO>& adData);
    static void InterstitialOnShown(const std::shared_ptr<AdDTO>& adDto);
    static void RewardedVideoOnShown(const std::shared_ptr<AdDTO>& adDto);
    static void InterstitialOnClosed(bool watched);
    static void InterstitialOnFailedToShow();

    static void LogAdInfo(const kernel::ILog& logger, const AdDTO& adData);
    static void LogRequestContextAndDecision(bool rewardedVideoLoaded, bool interstitialLoaded,
                                             bool rewardedRevenueIsHigher,
                                             bool interstitialForRewardedCountExceeded);

    static const kernel::ILog& Logger();
    // Interstitials picked in a row since the last rewarded video.
    static std::int64_t InterstitialForRewardedCount();

private:
    using EcpmByUid = std::map<std::string, double>;

    static double MaxEcpm(const EcpmByUid& ecpms);
    static void Remember(EcpmByUid& ecpms, const std::shared_ptr<AdDTO>& adData);
    static void Forget(EcpmByUid& ecpms, const char* format, const std::shared_ptr<AdDTO>& adDto);
    // Ends the pending interstitial request with one of its callbacks.
    static void Answer(bool success);

    const kernel::ILog& _logger;
    bool _initialized = false;
    EcpmByUid _interstitialDict;
    EcpmByUid _rewardedVideoDict;
    std::int64_t _interstitialForRewardedCount = 0;
    bool _interForRewardedShown = false;
    Callback _successCallback;
    Callback _failureCallback;
};

}  // namespace ads
