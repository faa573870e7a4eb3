#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/applovin/internal/AdRecords.h"
#include "ads/applovin/internal/AmazonPrebid.h"
#include "ads/applovin/internal/CallbackGuard.h"
#include "ads/applovin/internal/LoadHold.h"
#include "ads/applovin/internal/UnitCallbacks.h"
#include "ads/applovin/internal/UnitRecords.h"
#include "ads/glimmon/IAdFullScreen.h"
#include "sdk/max/MaxAdEvents.h"

namespace ads {

// One MAX ad unit of a full-screen format: loads and shows through the SDK, turns the SDK's
// callbacks into this object's events on the main thread and fills the ad records. The
// interstitial, rewarded and app-open classes differ only in their SDK calls and log texts,
// which they give as Texts and overrides. A unit never retries; the facade does.
class ApplovinFullScreenAd : public IAdFullScreen {
public:
    // The log texts and switches of one format.
    struct Texts {
        const char* Format;           // AdDTO Format while loading: "INTER"
        const char* Tag;              // before every line but the two below: "[UNITINTERAD] "
        const char* InitializeTag;    // before the two initialization lines; none logs neither
        const char* Stem;             // callback names: "On" + Stem + "Loaded"
        const char* DisplayFailStem;  // "On" + DisplayFailStem + "FailedToDisplay"
        const char* InvalidId;        // the Error line of a load without id
        bool Verbose;                 // the load, hold and show lines of the interstitial unit
        bool FiltersByUnitId;         // false: every callback of the format is this unit's
    };

    bool Enabled() const override { return !AdUnitId().empty(); }
    bool IsLoaded() const override;
    bool IsLoading() const override { return _isLoading; }
    bool IsShowing() const override { return _isShowing; }
    Record Data() const override { return _records.Data; }
    RevenueRecord RevenueData() const override { return _records.RevenueData; }
    ErrorRecord ErrorData() const override { return _records.ErrorData; }

    void Initialize() override;
    void Load() override;
    void Show(const std::optional<std::string>& adTag) override;

    // The unit's id (fixed at construction, or read from the configuration at each use).
    virtual std::string AdUnitId() const = 0;
    // US dollars: the revenue of the last ad that loaded; 0 before one.
    double Revenue() const { return _revenue; }
    bool Initialized() const { return _initialized; }
    virtual std::string ToString() const { return {}; }

    applovin::ExtraParameterList ExtraParameters;

protected:
    explicit ApplovinFullScreenAd(const Texts& texts);

    virtual sdk::MaxAdEvents& SdkEvents() = 0;
    virtual void SdkLoad() = 0;
    virtual bool SdkIsReady() const = 0;
    virtual void SdkShow(const std::string& placement, const std::string& customData) = 0;
    // Whether loads go through a pre-bid, and the request of the unit's first one.
    virtual bool PrebidWanted() const { return false; }
    virtual std::unique_ptr<sdk::ApsAdRequest> PrebidRequest() { return nullptr; }
    // A video pre-bid for the slot, of the configured size.
    static std::unique_ptr<sdk::ApsAdRequest> VideoPrebid(const std::string& slotId);
    virtual void SdkSetLocalExtraParameter(const std::string& /*key*/, const std::string& /*value*/) {}
    // The watched flag of a close.
    virtual bool Watched() const { return true; }

    void HoldLoads() { _hold.Block(); }
    void ReleaseLoads();
    void LogDebug(const std::string& line) const;

    bool _watched = false;

private:
    void Subscribe();
    template <typename Handler>
    auto Filtered(Handler handler) {
        return applovin::UnitCallback(this, _guard, _texts.FiltersByUnitId, handler);
    }
    void StartLoad();
    void OnLoaded(const sdk::MaxAdInfo& info);
    void OnLoadFailed(const sdk::MaxErrorInfo& error);
    void OnDisplayed();
    void OnDisplayFailed(const sdk::MaxErrorInfo& error);
    void OnClicked();
    void OnHidden();
    void OnRevenuePaid(const sdk::MaxAdInfo& info);
    void OnReward(const sdk::MaxReward& reward);
    std::string Name(const char* event) const {
        return applovin::CallbackName(_texts.Tag, _texts.Stem, event, AdUnitId());
    }

    Texts _texts;
    applovin::LoadHold _hold;
    applovin::AmazonPrebid _prebid;
    bool _initialized = false;
    bool _isLoading = false;
    bool _isShowing = false;
    double _revenue = 0;
    applovin::UnitRecords _records;
    // Last, so that callbacks stop first.
    applovin::CallbackGuard _guard;
};

}  // namespace ads
