#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/glimmon/Glimmon.h"
#include "ads/glimmon/IMediationService.h"

namespace ads::test {

// A full-screen ad that answers nothing by itself: the test fills, displays, closes and fails it
// when and as often as it likes, as a service that answers late, out of order or twice would.
class LateFullScreenAd : public IAdFullScreen {
public:
    bool Enabled() const override { return true; }
    bool IsLoaded() const override { return _loaded; }
    bool IsLoading() const override { return false; }
    bool IsShowing() const override { return _showing; }
    Record Data() const override { return _record; }
    RevenueRecord RevenueData() const override { return nullptr; }
    ErrorRecord ErrorData() const override { return nullptr; }

    void Initialize() override {}
    void Load() override { ++Loads; }
    void Show(const std::optional<std::string>& /*adTag*/) override { ++Shows; }

    void Fill() {
        _loaded = true;
        Loaded().Raise();
    }
    void Display() {
        _loaded = false;
        _showing = true;
        Shown().Raise(_record);
    }
    void Close(bool watched) {
        _showing = false;
        Closed().Raise(watched);
    }
    void Fail() {
        _showing = false;
        FailedToShow().Raise();
    }

    int Loads = 0;
    int Shows = 0;

private:
    bool _loaded = false;
    bool _showing = false;
    Record _record = std::make_shared<AdDTO>();
};

// A ready service with late interstitial and rewarded ads and no banner. It is the test's, not
// a singleton, so it may outlive the facade.
class LateService : public IMediationService {
public:
    void WhenReady(std::function<void(kernel::InitializationResult)> callback) override {
        callback(kernel::InitializationResult::Initialized);
    }
    IAdPartialScreen* Banner() override { return nullptr; }
    IAdFullScreen* Interstitial() override { return &LateInterstitial; }
    IAdFullScreen* RewardedVideo() override { return &LateRewarded; }
    bool Ready() const override { return true; }
    std::string SDKVersion() const override { return "late"; }
    std::shared_ptr<IMediationServiceConfig> ServiceConfig() override { return nullptr; }
    void Initialize() override {}
    void OpenDebugMenu() override {}

    // Registers with the facade and starts it.
    void Start() {
        Glimmon::RegisterService(*this, "LateService");
        Glimmon::Instance().Initialize();
    }

    LateFullScreenAd LateInterstitial;
    LateFullScreenAd LateRewarded;
};

}  // namespace ads::test
