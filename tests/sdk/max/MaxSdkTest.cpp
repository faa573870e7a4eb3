/*
 * Drives the SDK's ad flow on a virtual clock and checks which events come, on which thread and in
 * what order. A test subscribes handlers, calls the SDK, then steps time with Run; the handlers
 * fill plain locals that the test body reads once Run returns. The settings fix short delays, so
 * the expected counts follow from the seconds run. A derived fixture lays view refreshes and units
 * with a fill rate of 0 over the same settings.
 */
#include "sdk/max/MaxSdk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/core/EngineFixture.h"

namespace sdk::test {
namespace {

// An engine on a virtual clock whose settings configure the SDK.
class MaxSdkTest : public ::testing::Test {
protected:
    // `max` is applied as a JSON merge patch: nested objects merge key by key, so a derived
    // fixture can add units or defaults and still keep "empty" and the one-second delays. A null
    // value would remove its key.
    explicit MaxSdkTest(nlohmann::json max = nlohmann::json::object())
        : harness({.Resources = "", .Tag = "sdk-max", .Tweak = [max](engine::EngineSettings& settings) {
                       nlohmann::json all = {{"initDelaySeconds", 0.5},
                                             {"defaults", {{"latencySeconds", 1}, {"showSeconds", 1}}},
                                             {"units", {{"empty", {{"fillRate", 0}, {"errorCode", -1009}}}}}};
                       all.merge_patch(max);
                       settings.Settings.Merge({{"sdk", {{"max", all}}}});
                   }}) {}

    MaxSdk& Sdk() { return harness.Engine->System<MaxSdk>(); }
    // Frames for `seconds`, each followed by the callbacks due by then.
    void Run(double seconds) {
        // Summing 0.1 drifts: ten steps give 0.9999999999999999, so without the 1e-9 margin Run(1)
        // would take an eleventh frame. A length between steps rounds up: Run(5.05) takes 51
        // frames.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            harness.Frame(0.1);
            // Ad callbacks write to the test's locals without a lock, so the worker has to be idle
            // before the test reads them.
            Sdk().WaitIdle();
        }
    }

    engine::test::EngineHarness harness;
};

TEST_F(MaxSdkTest, InitializedEventComesOnceOnTheMainThreadWhenDue) {
    int raised = 0;
    std::thread::id thread;
    Sdk().OnSdkInitializedEvent().Add([&](const MaxSdkConfiguration& configuration) {
        ++raised;
        thread = std::this_thread::get_id();
        EXPECT_TRUE(configuration.IsSuccessfullyInitialized);
    });
    Sdk().SetSdkKey("key");
    Sdk().InitializeSdk();
    Sdk().InitializeSdk();
    EXPECT_EQ(raised, 0);
    // Four frames end at 0.4 s, short of the 0.5 s delay, and the next two reach 0.6 s. The extra
    // second after that gives a duplicate event from the repeated call time to show up.
    Run(0.4);
    EXPECT_EQ(raised, 0);
    Run(0.2);
    Run(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_TRUE(Sdk().IsInitialized());
}

TEST_F(MaxSdkTest, AdCallbacksComeOnTheWorkerAfterTheirLatency) {
    std::vector<std::string> seen;
    // Starts as the test's own thread id, so the EXPECT_NE below also fails if no load callback
    // ran.
    std::thread::id thread = std::this_thread::get_id();
    auto& events = Sdk().Rewarded();
    events.OnAdLoadedEvent.Add([&](const std::string& id, const MaxAdInfo& info) {
        seen.push_back("loaded " + id + " " + info.AdFormat);
        thread = std::this_thread::get_id();
    });
    events.OnAdLoadFailedEvent.Add([&](const std::string& id, const MaxErrorInfo& error) {
        seen.push_back("failed " + id + " " + std::to_string(error.Code));
    });
    events.OnAdDisplayFailedEvent.Add(
        [&](const std::string& id, const MaxErrorInfo& error, const MaxAdInfo&) {
            seen.push_back("display failed " + id + " " + std::to_string(error.Code));
        });
    events.OnAdReceivedRewardEvent.Add(
        [&](const std::string& id, const MaxReward&, const MaxAdInfo&) { seen.push_back("reward " + id); });
    events.OnAdHiddenEvent.Add(
        [&](const std::string& id, const MaxAdInfo&) { seen.push_back("hidden " + id); });
    Sdk().LoadRewardedAd("rv");
    Sdk().LoadRewardedAd("empty");
    // Nothing was loaded for this unit, so the show fails without the one-second latency: its
    // error is there after one frame, ahead of both loads.
    Sdk().ShowRewardedAd("never", "p", "{}");
    Run(0.1);
    EXPECT_EQ(seen, std::vector<std::string>{"display failed never -24"});
    Run(1);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_TRUE(Sdk().IsRewardedAdReady("rv"));
    Sdk().ShowRewardedAd("rv", "p", "{}");
    // The show uses up the loaded ad at once, before another frame runs.
    EXPECT_FALSE(Sdk().IsRewardedAdReady("rv"));
    Run(1.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"display failed never -24", "loaded rv REWARDED",
                                              "failed empty -1009", "reward rv", "hidden rv"}));
}

TEST_F(MaxSdkTest, DestroyedBannerAnswersNothing) {
    int loaded = 0;
    Sdk().Banner().OnAdLoadedEvent.Add([&](const std::string&, const MaxAdInfo&) { ++loaded; });
    Sdk().CreateBanner("banner", MaxAdPosition::BottomCenter);
    // Destroyed with its load still pending; the 1.5 s that follow run past the moment the load
    // would have answered.
    Sdk().DestroyBanner("banner");
    Run(1.5);
    EXPECT_EQ(loaded, 0);
}

// Adds a one-second refresh to the inherited latency, and two units that never fill. The "full-"
// units have no entry, so they run on the defaults.
class MaxSdkRefreshTest : public MaxSdkTest {
protected:
    MaxSdkRefreshTest()
        : MaxSdkTest({{"defaults", {{"refreshSeconds", 1}}},
                      {"units", {{"dud-banner", {{"fillRate", 0}}}, {"dud-mrec", {{"fillRate", 0}}}}}}) {}
};

// Ad views refresh by the unit's fill rate, as loads do, and whatever they pay names its unit.
TEST_F(MaxSdkRefreshTest, ViewRefreshesFillByTheUnitsRateAndPayUnderTheirUnit) {
    std::map<std::string, int> loaded, failed;
    std::map<std::string, std::vector<std::string>> paidUnits;
    // Both kinds of view share the same maps, so the unit ids have to differ between banners and
    // MRECs.
    for (auto* events : {&Sdk().Banner(), &Sdk().Mrec()}) {
        events->OnAdLoadedEvent.Add([&](const std::string& id, const MaxAdInfo&) { ++loaded[id]; });
        events->OnAdLoadFailedEvent.Add([&](const std::string& id, const MaxErrorInfo&) { ++failed[id]; });
        events->OnAdRevenuePaidEvent.Add([&](const std::string& id, const MaxAdInfo& info) {
            paidUnits[id].push_back(info.AdUnitIdentifier);
        });
    }
    for (const char* id : {"dud-banner", "full-banner"}) {
        Sdk().CreateBanner(id, MaxAdPosition::BottomCenter);
        Sdk().ShowBanner(id);
    }
    for (const char* id : {"dud-mrec", "full-mrec"}) {
        Sdk().CreateMRec(id, MaxAdPosition::Centered);
        Sdk().ShowMRec(id);
    }
    Run(5.05);  // the load after 1 s, then four refreshes a second apart
    for (const std::string id : {"dud-banner", "dud-mrec"}) {
        EXPECT_EQ(loaded[id], 0) << id;
        EXPECT_EQ(failed[id], 5) << id;
        EXPECT_TRUE(paidUnits[id].empty()) << id;
    }
    // A missing key reads as 0 through operator[], so a unit without failures needs no entry. Five
    // payments match the five loads.
    for (const std::string id : {"full-banner", "full-mrec"}) {
        EXPECT_EQ(loaded[id], 5) << id;
        EXPECT_EQ(failed[id], 0) << id;
        EXPECT_EQ(paidUnits[id], std::vector<std::string>(5, id)) << id;
    }
}

}  // namespace
}  // namespace sdk::test
