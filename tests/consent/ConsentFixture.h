#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "consent/DataUsageConsentManager.h"
#include "consent/IGetAreaResultAsyncHandler.h"
#include "consent/PrivacyPolicy.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/routine/TaskCompletionSource.h"
#include "engine/ui/RegisterUi.h"
#include "kernel/module/ModuleEnvironment.h"
#include "kernel/toolkit/KernelRegistration.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "kernel/toolkit/SingletonReset.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/kernel/logging/LoggedLines.h"

namespace consent::test {

// Reachability as the test sets it.
class FakeNetwork : public kernel::IReachabilitySource {
public:
    bool Reachable = true;
    bool IsReachable() override { return Reachable; }
    kernel::Subscription SubscribeReachabilityChanged(Listener) override { return {}; }
    void UnsubscribeReachabilityChanged(kernel::Subscription) override {}
};

// An area lookup that answers when the test completes it, or at once with the area it is made with.
class ScriptedLookup : public IGetAreaResultAsyncHandler {
public:
    ScriptedLookup() = default;
    explicit ScriptedLookup(Area area) { Completion.SetResult(area); }
    engine::Task<Area> GetResultAsync() override { return Completion.GetTask(); }
    engine::TaskCompletionSource<Area> Completion;
};

// An engine on virtual clocks over the packaged assets, with the interface, the animator and
// the consent components registered, settings pointing the lookups at `baseUrl` (a loopback
// port), every browser call recorded, and the singletons forgotten around each test.
class ConsentTest : public engine::test::EngineFixture {
protected:
    explicit ConsentTest(std::string baseUrl = "http://127.0.0.1:9")
        : EngineFixture({.Resources = "assets/resources",
                         .Tag = "consent",
                         .WallClockFollows = true,
                         .Tweak =
                             [baseUrl](engine::EngineSettings& settings) {
                                 settings.PackagedFolder =
                                     std::filesystem::path(GAME_SOURCE_DIR) / "assets/packaged";
                                 settings.Settings.Merge({
                                     {"localization", {{"deviceLanguage", "en_US.UTF-8"}}},
                                     {"app", {{"productName", "Gunner"}, {"companyName", "Studio"}}},
                                     {"http", {{"timeoutSeconds", 5}, {"connectTimeoutSeconds", 2}}},
                                     {"consent",
                                      {{"engineLookupBaseUrl", baseUrl + "/engine"},
                                       {"googleLookupBaseUrl", baseUrl + "/google"}}},
                                     // The text addresses stay with the asset, for tests to set.
                                     {"privacy",
                                      {{"privacyPolicyURL", "https://example.com/privacy"},
                                       {"termsAndConditionsURL", "https://example.com/terms"}}},
                                 });
                             },
                         .Deferred = true}) {
        kernel::ResetSingletons();
        StartEngine();
        auto& registry = Engine->GetRegistry();
        engine::ui::RegisterUi(registry);
        engine::RegisterAnimation(registry);
        kernel::RegisterKernel(registry);
        RegisterConsent(registry);
        kernel::ModuleEnvironment::SetReachabilitySource(&Network);
        kernel::MainThreadDispatcher::Instance();
        PrivacyPolicy::SetBrowser(
            platform::Browser([this](const std::vector<std::string>& arguments, std::string*) {
                Opened.push_back(arguments.back());
                return true;
            }));
    }
    ~ConsentTest() override {
        Engine.reset();
        kernel::ModuleEnvironment::SetReachabilitySource(nullptr);
        kernel::ResetSingletons();
    }

    // Platform-log lines of one type under one tag, without the application id suffix.
    std::vector<std::string> Lines(engine::LogType type, const std::string& tag) {
        return kernel::test::LoggedLines(Capture.Sink(), type, tag);
    }
    bool Logged(engine::LogType type, const std::string& tag, const std::string& line) {
        for (const auto& text : Lines(type, tag))
            if (text == line) return true;
        return false;
    }

    engine::ScopedLogCapture Capture;
    FakeNetwork Network;
    std::vector<std::string> Opened;
};

}  // namespace consent::test
