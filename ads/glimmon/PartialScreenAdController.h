#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/glimmon/IAdLoadRetryHandler.h"
#include "ads/glimmon/IAdPartialScreen.h"
#include "ads/glimmon/internal/Lifeline.h"
#include "ads/glimmon/internal/LoadRetry.h"

namespace ads {

// What the banner and MREC controllers share: the gates, the relays of the service ad's
// events and the load retry. The service ad is looked up at every use; until Initialize binds
// the controller, nothing is relayed. Main thread only.
class PartialScreenAdController : public IAdPartialScreen, public IAdLoadRetryHandler {
public:
    // The module is ready, the service ad exists and is enabled, and the no-ads switch is off.
    bool Enabled() const override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    bool IsShowing() const override;
    bool IsDestroyed() const override;
    Record Data() const override;
    RevenueRecord RevenueData() const override;
    ErrorRecord ErrorData() const override;

    // Called once by the facade after the service is ready; a controller disabled then stays
    // unbound for the process.
    void Initialize() override;
    void Load() override;
    void Show(const std::optional<std::string>& adTag) override;
    void Hide() override;
    // Not gated: it works after the no-ads switch, which relies on it.
    void Destroy() override;

    std::int32_t RetryAttempt() const override { return _retry.Attempt(); }
    void SetRetryAttempt(std::int32_t attempt) override { _retry.SetAttempt(attempt); }

    // What tells the controllers apart.
    struct Traits {
        const char* Name;
        const char* ClassName;
        // Show after every successful load when GlimmonConfig AutoShowBannerAfterLoad is on.
        bool AutoShowAfterLoad;
        const char* ImpressionCountKey;
    };

protected:
    explicit PartialScreenAdController(const Traits& traits);

    virtual IAdPartialScreen* ServiceAd() const = 0;

private:
    void Refuse(const char* what) const;
    void OnServiceLoaded();
    void OnServiceShown(const Record& record);
    void OnServiceRevenue(const Record& record, const RevenueRecord& revenue);

    const Traits& _traits;
    internal::LoadRetry _retry;
    // The service ad's events may outlive this controller.
    internal::Lifeline _lifeline;
};

}  // namespace ads
