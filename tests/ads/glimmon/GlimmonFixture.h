#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/glimmon/DummyMediationService.h"
#include "ads/glimmon/Glimmon.h"
#include "engine/log/CapturingLogSink.h"
#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "kernel/toolkit/SingletonReset.h"
#include "platform/net/IReachabilityProvider.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/kernel/logging/LoggedLines.h"

namespace ads::test {

// The stores' pass phrase in these tests: 100 letters and digits, as the setting requires.
inline constexpr const char* TEST_PASS_PHRASE =
    "AdsTestPassPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijk";

// The network as the two-second reachability poll sees it; the test flips it.
class FakeReachability : public platform::net::IReachabilityProvider {
public:
    std::atomic<platform::net::Reachability> Value{platform::net::Reachability::ReachableViaLocalAreaNetwork};
    platform::net::Reachability CurrentReachability() override { return Value.load(); }
};

// An engine on virtual clocks over the ad test assets, with the reachability poll running on a
// fake network, the platform log captured and the singletons forgotten before and after. The
// simulated service is registered; each test tunes the two configurations before it starts
// the module.
class GlimmonFixture : public engine::test::EngineFixture {
protected:
    static constexpr const char* RESOURCES = "tests/ads/glimmon/data/resources";

    explicit GlimmonFixture(nlohmann::json settings = nlohmann::json::object(),
                            std::string resources = RESOURCES)
        : EngineFixture({.Resources = std::move(resources),
                         .Tag = "ads-glimmon",
                         .WaitStep = 0.1,
                         .WallClockFollows = true,
                         .Deferred = true}),
          _settings(std::move(settings)) {
        // 2030-06-02 12:00:00 UTC.
        WallClock.Set(engine::WallClock::TimePoint(std::chrono::seconds(1906632000)));
        Boot();
    }
    ~GlimmonFixture() override {
        Engine.reset();
        kernel::ResetSingletons();
        kernel::InternetConnectionManager::SetReachabilityProvider(nullptr);
    }

    // The same with other settings.
    void Restart(nlohmann::json settings) {
        _settings = std::move(settings);
        Restart();
    }
    // A new engine and process on the same data folder, as after a restart.
    void Restart() {
        Engine.reset();
        kernel::ResetSingletons();
        Boot();
    }

    // Flips the network and lets the poll see it.
    void SetNetwork(platform::net::Reachability value) {
        Network->Value = value;
        Wait(kernel::InternetConnectionManager::POLL_INTERVAL_SECONDS + 0.1);
    }

    // Runs frames that advance no clock until `done` holds: for answers of workers (the SDKs,
    // the time server), which run on real time. Waits on the wall clock, at most `limit`.
    bool FrameUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            Engine->RunFrame();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<GlimmonConfig> Config() { return Glimmon::Config(); }
    std::shared_ptr<DummyMediationServiceConfig> DummyConfig() {
        return DummyMediationService::Instance().Config();
    }

    // Registers the simulated service and starts the module.
    void StartAds() {
        DummyMediationService::Instance().RegisterToModule();
        Glimmon::Instance().Initialize();
    }
    // Every simulated load ends at once.
    void InstantLoads() {
        auto config = DummyConfig();
        config->LoadBannerDelay = config->LoadInterstitialDelay = config->LoadRewardedVideoDelay =
            config->LoadAppOpenDelay = config->LoadMrecDelay = 0;
    }

    // Platform-log lines under one tag, of one type, without the application id suffix.
    std::vector<std::string> Lines(const std::string& tag, engine::LogType type = engine::LogType::Info) {
        return kernel::test::LoggedLines(Capture.Sink(), type, tag);
    }
    int Count(const std::string& tag, const std::string& line, engine::LogType type = engine::LogType::Info) {
        int count = 0;
        for (const auto& text : Lines(tag, type)) count += text == line;
        return count;
    }

    engine::ScopedLogCapture Capture;
    std::shared_ptr<FakeReachability> Network = std::make_shared<FakeReachability>();

private:
    void Boot() {
        kernel::ResetSingletons();
        kernel::InternetConnectionManager::SetReachabilityProvider(Network);
        StartEngine([this](engine::EngineSettings& settings) {
            settings.Settings.Set("hoardel.passPhrase", TEST_PASS_PHRASE);
            settings.Settings.Merge(_settings);
        });
        kernel::MainThreadDispatcher::Instance();
        kernel::InternetConnectionManager::Instance();
    }

    nlohmann::json _settings;
};

}  // namespace ads::test
