#include "sdk/admost/Admost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "tests/engine/core/EngineFixture.h"

namespace sdk::test {
namespace {

// An engine whose settings configure the SDK.
class AdmostTest : public ::testing::Test {
protected:
    void Make(const nlohmann::json& admost) {
        harness = std::make_unique<engine::test::EngineHarness>(engine::test::EngineHarnessOptions{
            .Resources = "", .Tag = "sdk-admost", .Tweak = [admost](engine::EngineSettings& settings) {
                settings.Settings.Merge({{"sdk", {{"admost", admost}}}});
            }});
    }
    Admost& Sdk() { return harness->Engine->System<Admost>(); }

    struct Answer {
        bool Success;
        std::string Error;
        std::thread::id Thread;
    };
    // Starts the SDK and runs frames until its answer.
    Answer StartAndWait() {
        std::promise<Answer> promise;
        Sdk().Start({.AndroidAppId = "app"}, [&](bool success, const std::string& error) {
            promise.set_value({success, error, std::this_thread::get_id()});
        });
        auto future = promise.get_future();
        EXPECT_TRUE(harness->StepUntil(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return future.get();
    }

    std::unique_ptr<engine::test::EngineHarness> harness;
};

TEST_F(AdmostTest, AStartAnswersOnAWorkerAndThenServesTheRemoteValues) {
    Make({{"startDelaySeconds", 0},
          {"remote", {{"interstitialLoadCap", 45}, {"useMrec", true}, {"floor", 1.5}}}});
    EXPECT_EQ(Sdk().GetRemoteLong("interstitialLoadCap", 30), 30);  // not started yet
    const Answer answer = StartAndWait();
    // On the SDK's worker, so never inside the call.
    EXPECT_NE(answer.Thread, std::this_thread::get_id());
    EXPECT_TRUE(answer.Success);
    EXPECT_EQ(Sdk().GetRemoteLong("interstitialLoadCap", 30), 45);
    EXPECT_TRUE(Sdk().GetRemoteBool("useMrec", false));
    EXPECT_DOUBLE_EQ(Sdk().GetRemoteDouble("floor", 0), 1.5);
    EXPECT_DOUBLE_EQ(Sdk().GetRemoteDouble("missing", 2.5), 2.5);
    EXPECT_EQ(Sdk().StartedWith()->AndroidAppId, "app");
}

TEST_F(AdmostTest, AFailedStartSaysWhyAndKeepsTheDefaults) {
    Make({{"startDelaySeconds", 0},
          {"startSucceeds", false},
          {"startError", "bad app id"},
          {"remote", {{"cap", 9}}}});
    const Answer answer = StartAndWait();
    EXPECT_FALSE(answer.Success);
    EXPECT_EQ(answer.Error, "bad app id");
    EXPECT_EQ(Sdk().GetRemoteLong("cap", 3), 3);
}

TEST_F(AdmostTest, AnEngineShuttingDownEndsAWaitingStartWithoutAnAnswer) {
    Make({{"startDelaySeconds", 60}});
    std::atomic<bool> answered{false};
    Sdk().Start({}, [&](bool, const std::string&) { answered = true; });
    const auto begun = std::chrono::steady_clock::now();
    harness.reset();
    EXPECT_FALSE(answered);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
}

// The delay runs on the engine's clock: on a virtual one the start takes no wall time, and the
// answer comes once the clock has passed the delay.
TEST_F(AdmostTest, AStartWaitsOnTheEnginesClockWithoutHoldingTheMainThread) {
    Make({{"startDelaySeconds", 30}});
    std::atomic<bool> answered{false};
    const auto begun = std::chrono::steady_clock::now();
    Sdk().Start({}, [&](bool, const std::string&) { answered = true; });
    harness->Wait(29.9);
    EXPECT_FALSE(answered);
    harness->Wait(0.2);
    EXPECT_TRUE(answered);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
}

}  // namespace
}  // namespace sdk::test
