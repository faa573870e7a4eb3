#pragma once

#include <optional>
#include <string>

#include "ads/glimmon/DummyMediationServiceConfig.h"
#include "ads/glimmon/IAdFullScreen.h"
#include "ads/glimmon/internal/DummyAd.h"

namespace ads {

// A simulated full-screen ad: it loads after the configured delay and loads and shows as the
// configuration says; the show and the close happen inside Show. Main thread only.
class DummyFullScreenAd : public internal::DummyAd<IAdFullScreen> {
public:
    struct Traits {
        internal::DummyLoadTraits Load;
        bool DummyMediationServiceConfig::*ShowSuccessfully;
        // Closes with GiveRewardAfterRewardedVideo instead of true.
        bool Rewarded;
        const char* ShownLine;
        const char* ClosedLine;
        const char* ShowFailedLine;
    };

    explicit DummyFullScreenAd(const Traits& traits) : DummyAd(traits.Load), _traits(traits) {}

    bool IsShowing() const override { return false; }

    void Load() override;
    void Show(const std::optional<std::string>& adTag) override;

private:
    const Traits& _traits;
};

// The simulated formats, each with its own settings and log lines.
class DummyInterstitialAd : public DummyFullScreenAd {
public:
    DummyInterstitialAd();
};

class DummyRewardedVideoAd : public DummyFullScreenAd {
public:
    DummyRewardedVideoAd();
};

class DummyAppOpenAd : public DummyFullScreenAd {
public:
    DummyAppOpenAd();
};

}  // namespace ads
