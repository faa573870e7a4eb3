#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/glimmon/IAdFullScreen.h"
#include "ads/glimmon/IAdLoadRetryHandler.h"
#include "ads/glimmon/internal/Lifeline.h"
#include "ads/glimmon/internal/LoadRetry.h"

namespace ads {

// What the three full-screen controllers share: the gates, the relays of the service ad's
// events, the load retry, hiding a showing banner while on screen and the impression counter.
// The service ad is looked up at every use; until Initialize binds the controller, nothing
// is relayed. Main thread only.
class FullScreenAdController : public IAdFullScreen, public IAdLoadRetryHandler {
public:
    // The module is ready, the service ad exists and is enabled, and (except for the rewarded
    // video) the no-ads switch is off.
    bool Enabled() const override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    bool IsShowing() const override;
    Record Data() const override;
    RevenueRecord RevenueData() const override;
    ErrorRecord ErrorData() const override;

    // Called once by the facade after the service is ready; a controller disabled then stays
    // unbound for the process.
    void Initialize() override;
    void Load() override;

    std::int32_t RetryAttempt() const override { return _retry.Attempt(); }
    void SetRetryAttempt(std::int32_t attempt) override { _retry.SetAttempt(attempt); }

    // The banner was showing when this ad came on screen and was hidden for it.
    bool WillHideBannerOnShown() const { return _willHideBannerOnShown; }

    // What tells the controllers apart.
    struct Traits {
        // In the refusal lines: "Interstitial is disabled".
        const char* Name;
        // In the retry line.
        const char* ClassName;
        bool GatedByNoAds;
        bool HidesBanner;
        // The stored impression count raised per revenue event; none keeps no count.
        const char* ImpressionCountKey;
    };

protected:
    explicit FullScreenAdController(const Traits& traits);

    virtual IAdFullScreen* ServiceAd() const = 0;
    // After the controller bound itself in Initialize.
    virtual void OnBound() {}
    virtual void OnServiceFailedToShow() = 0;
    virtual void OnServiceClosed(bool watched) = 0;

    bool Bound() const { return _bound; }
    // The Info line of a refused call.
    void Refuse(const char* what) const;
    // Shows the banner again when this ad hid it.
    void RestoreBanner() const;

    const Traits& _traits;

private:
    void OnServiceLoaded();
    void OnServiceShown(const Record& record);
    void OnServiceRevenue(const Record& record, const RevenueRecord& revenue);

    internal::LoadRetry _retry;
    // The service ad's events may outlive this controller.
    internal::Lifeline _lifeline;
    bool _bound = false;
    bool _willHideBannerOnShown = false;
};

}  // namespace ads
