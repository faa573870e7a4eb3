#pragma once

#include <optional>
#include <string>

#include "ads/applovin/IApplovinAd.h"
#include "ads/applovin/internal/AdRecords.h"
#include "ads/applovin/internal/CallbackGuard.h"
#include "ads/applovin/internal/LoadHold.h"
#include "ads/applovin/internal/UnitCallbacks.h"
#include "ads/applovin/internal/UnitRecords.h"
#include "ads/glimmon/IAdPartialScreen.h"
#include "sdk/max/MaxAdEvents.h"

namespace ads {

// One MAX ad view (a banner or an MREC unit): the SDK creates and loads it and reports every
// loaded ad, the first and each refresh, through its loaded callback. This base keeps the
// flags and records and turns the six callbacks into events on the main thread; the banner
// and MREC classes add how the view is created, placed and shown, and their log texts.
class ApplovinAdView : public IAdPartialScreen, public IApplovinAd {
public:
    struct Texts {
        const char* Format;       // AdDTO Format while loading: "BANNER"
        const char* Tag;          // "[UNITBANNERAD] "
        const char* Stem;         // callback names: "On" + Stem + "Loaded"
        bool Info;                // lines at Info; otherwise Debug, and the failure lines at Error
        bool FiltersByUnitId;     // false: every callback of the format is this view's
        bool RenewRevenueRecord;  // a new revenue record per payment, or the load's one updated
        bool ExpandedToPlatformLog;
    };

    bool Enabled() const override { return !AdUnitId().empty(); }
    bool IsLoaded() const override { return _isLoaded; }
    bool IsLoading() const override { return _isLoading; }
    bool IsShowing() const override { return _isShowing; }
    bool IsDestroyed() const override { return _isDestroyed; }
    Record Data() const override { return _records.Data; }
    RevenueRecord RevenueData() const override { return _records.RevenueData; }
    ErrorRecord ErrorData() const override { return _records.ErrorData; }

    void Initialize() override;
    void Load() override;
    void BlockLoad() override { _hold.Block(); }
    void UnblockLoad() override {
        if (_hold.Release()) Load();
    }

    virtual std::string AdUnitId() const = 0;
    bool Initialized() const { return _initialized; }
    // US dollars: the revenue of the last ad that loaded; 0 before one.
    double Revenue() const { return _revenue; }

    applovin::ExtraParameterList ExtraParameters;

protected:
    explicit ApplovinAdView(const Texts& texts);

    virtual sdk::MaxAdEvents& SdkEvents() = 0;
    virtual void LogInitialize() const {}
    // Creates the SDK view for a load that begins (the flags are set by the caller).
    virtual void StartLoad() = 0;
    // Whether StartLoad runs before the flags change (MREC) or after (banner).
    virtual bool CreatesBeforeFlags() const = 0;
    virtual void OnAdLoadedFromNetwork(const sdk::MaxAdInfo& /*info*/) {}
    virtual std::string InvalidIdLine() const = 0;

    void Log(const std::string& line) const;
    void LogFailure(const std::string& line) const;
    void SetShowing(bool showing) { _isShowing = showing; }
    void MarkDestroyed();
    const Texts& TextsOf() const { return _texts; }

private:
    void OnLoaded(const sdk::MaxAdInfo& info);
    void OnLoadFailed(const sdk::MaxErrorInfo& error);
    void OnClicked();
    void OnRevenuePaid(const sdk::MaxAdInfo& info);
    void OnExpanded();
    void OnCollapsed();
    std::string Name(const char* event) const {
        return applovin::CallbackName(_texts.Tag, _texts.Stem, event, AdUnitId());
    }

    Texts _texts;
    applovin::LoadHold _hold;
    bool _initialized = false;
    bool _isLoaded = false;
    bool _isLoading = false;
    bool _isShowing = false;
    bool _isDestroyed = true;
    double _revenue = 0;
    applovin::UnitRecords _records;

protected:
    // Last, so that callbacks stop first; timers of the derived class test it too.
    applovin::CallbackGuard _guard;
};

}  // namespace ads
