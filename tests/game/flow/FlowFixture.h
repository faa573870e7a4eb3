#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/glimmon/RegisterGlimmon.h"
#include "consent/DataUsageConsentManager.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/debug/RegisterDebug.h"
#include "engine/input/InputScript.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/ui/RegisterUi.h"
#include "game/flow/AppSettings.h"
#include "game/flow/IntegrationHooks.h"
#include "game/flow/RegisterFlow.h"
#include "game/ui/screens/RegisterScreens.h"
#include "game/ui/zeltmark/RegisterZeltmark.h"
#include "haptics/RegisterHaptics.h"
#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/KernelRegistration.h"
#include "kernel/toolkit/SingletonReset.h"
#include "localization/RegisterLocalization.h"
#include "platform/net/IReachabilityProvider.h"
#include "tests/engine/core/EngineFixture.h"

namespace game::test {

inline constexpr const char* TEST_PASS_PHRASE =
    "FlowTestPassPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij";

// The network as the reachability polls see it.
class FakeReachability : public platform::net::IReachabilityProvider {
public:
    std::atomic<platform::net::Reachability> Value{platform::net::Reachability::ReachableViaLocalAreaNetwork};
    platform::net::Reachability CurrentReachability() override { return Value.load(); }
};

// The game's packages over the packaged assets on a virtual clock stepped 10 ms a frame, every
// address on loopback, the singletons and settings forgotten around each test. Run(...) boots
// the first scene "Init" the way the executable does; a data folder survives Restart.
class FlowTest : public engine::test::EngineFixture {
protected:
    FlowTest()
        : EngineFixture(
              {.Resources = "assets/resources", .Tag = "game-flow", .FrameStep = 0.01, .Deferred = true}) {}
    ~FlowTest() override {
        Engine.reset();
        kernel::ResetSingletons();
        kernel::InternetConnectionManager::SetReachabilityProvider(nullptr);
        AppSettings::ResetToBuiltIn();
    }

    // A fresh engine on the same data folder, with `settings` merged over the test ones.
    void StartGame(nlohmann::json settings = nlohmann::json::object()) {
        Engine.reset();
        kernel::ResetSingletons();
        AppSettings::ResetToBuiltIn();
        kernel::InternetConnectionManager::SetReachabilityProvider(Network);
        StartEngine([&settings](engine::EngineSettings& engineSettings) {
            engineSettings.Settings.Merge({
                {"hoardel", {{"passPhrase", TEST_PASS_PHRASE}, {"maxFileBytes", 16777216}}},
                {"net", {{"ntpHost", "127.0.0.1"}, {"ntpPort", 9}, {"ntpTimeoutSeconds", 1}}},
                {"consent",
                 {{"engineLookupBaseUrl", "http://127.0.0.1:9"},
                  {"googleLookupBaseUrl", "http://127.0.0.1:9"}}},
                {"privacy",
                 {{"privacyPolicyTextFetchURL", "http://127.0.0.1:9/privacy.md"},
                  {"termsAndConditionsTextFetchURL", "http://127.0.0.1:9/terms.md"},
                  {"privacyPolicyURL", "http://127.0.0.1:9/privacy"},
                  {"termsAndConditionsURL", "http://127.0.0.1:9/terms"}}},
                {"app", {{"productName", "Gunner"}, {"companyName", "Studio"}}},
                {"http", {{"timeoutSeconds", 30}, {"connectTimeoutSeconds", 2}}},
            });
            engineSettings.Settings.Merge(settings);
        });
        auto& registry = Engine->GetRegistry();
        engine::RegisterDebug(registry);
        engine::RegisterAnimation(registry);
        engine::ui::RegisterUi(registry);
        kernel::RegisterKernel(registry);
        localization::RegisterLocalization(registry);
        consent::RegisterConsent(registry);
        haptics::RegisterHaptics(registry);
        ads::RegisterGlimmon(registry);
        RegisterZeltmark(registry);
        RegisterScreens(registry);
        RegisterFlow(registry);
    }

    // Boots "Init"; `script` is an input script (the consent popup's button is at 540, 395).
    void Boot(const std::string& script = "") {
        if (!script.empty()) Engine->GetInput().SetScript(*engine::InputScript::Parse(script));
        Engine->Boot("Init");
    }

    bool InGame() const { return Engine->Scenes().ActiveScene().Name() == "Game"; }

    // Frames until `done` or `limit` virtual seconds pass, with `pause` of real time per frame
    // for the sockets; the virtual time it took.
    double RunUntil(const std::function<bool()>& done, double limit = 60,
                    std::chrono::microseconds pause = std::chrono::microseconds(200)) {
        const double start = Clock.Now();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && Clock.Now() - start < limit && std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (SocketPause) std::this_thread::sleep_for(pause);
        }
        return Clock.Now() - start;
    }
    // Frames until the scene "Game" is active; the virtual time it took.
    double RunUntilGame(double limit = 60) {
        return RunUntil([this] { return InGame(); }, limit);
    }

    IntegrationHooks& Hooks() { return Engine->System<IntegrationHooks>(); }

    engine::ScopedLogCapture Capture;
    std::shared_ptr<FakeReachability> Network = std::make_shared<FakeReachability>();
    // Real time per frame, so that loopback answers beat the virtual time limits they race.
    bool SocketPause = true;
};

}  // namespace game::test
