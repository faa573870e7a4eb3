#pragma once

#include <optional>
#include <string>

#include "ads/glimmon/DummyMediationServiceConfig.h"
#include "ads/glimmon/IAdPartialScreen.h"
#include "ads/glimmon/internal/DummyAd.h"

namespace ads {

// A simulated banner or MREC: every load starts over and ends after the configured delay;
// shows, hides and destroys take effect at once. Main thread only.
class DummyPartialScreenAd : public internal::DummyAd<IAdPartialScreen> {
public:
    struct Traits {
        internal::DummyLoadTraits Load;
        bool DummyMediationServiceConfig::*ShowSuccessfully;
        const char* ShownLine;
        const char* ShowFailedLine;
        const char* HiddenLine;
        const char* DestroyedLine;
    };

    explicit DummyPartialScreenAd(const Traits& traits) : DummyAd(traits.Load), _traits(traits) {}

    bool IsShowing() const override { return _isShowing; }
    bool IsDestroyed() const override { return _isDestroyed; }

    void Load() override;
    void Show(const std::optional<std::string>& adTag) override;
    void Hide() override;
    void Destroy() override;

private:
    const Traits& _traits;
    bool _isShowing = false;
    bool _isDestroyed = false;
};

class DummyBannerAd : public DummyPartialScreenAd {
public:
    DummyBannerAd();
};

class DummyMrecAd : public DummyPartialScreenAd {
public:
    DummyMrecAd();
};

}  // namespace ads
