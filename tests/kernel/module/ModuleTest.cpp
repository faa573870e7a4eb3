/*
 * Covers how a module or bridge start runs from Initialize to its final result: configuration
 * checks, callbacks, timing, refused repeats and the late start after being offline. Tests set up
 * the network and the script, call Initialize, then either let the script answer at once or call
 * the kept setter later. They judge the outcome by state, failure reason, start count and exact
 * log lines, so changing a log text breaks them too. Several tests clear the captured log midway
 * to isolate the lines of one step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kernel/module/ModuleFixture.h"

namespace kernel::test {
namespace {

using engine::LogType;
using IR = InitializationResult;

// Every ProbeModule logs under this tag, whatever its configuration.
const char* const TAG = "ProbeModule";

TEST_F(ModuleTest, ConfigurationChecksFailTheStartWithoutCallingItOrWaitingForANetwork) {
    struct Case {
        const char* Name;
        std::function<void()> Start;
        std::function<IR()> State;
        std::function<FailureReason()> Reason;
        std::function<int()> Starts;
        FailureReason Expected;
    };
    // The pointer argument is always null and exists just so that TConfig can be deduced. The
    // inner lambdas capture nothing, because they reach the module through its singleton, and so
    // different module types fit into one Case list.
    auto make = []<typename TConfig>(const char* name, FailureReason expected, TConfig*) {
        using M = ProbeModule<TConfig>;
        return Case{name,
                    [] { M::Instance().Initialize(); },
                    [] { return M::Instance().State().Value(); },
                    [] { return M::Instance().FailureReason(); },
                    [] { return M::Instance().Script.Starts; },
                    expected};
    };
    // With the network down, a start that chose to wait for it would leave a listener behind,
    // which the count at the end of the test rules out.
    Network.Reachable = false;
    const std::vector<Case> cases = {
        make("missing", FailureReason::InvalidConfig, static_cast<MissingConfig*>(nullptr)),
        make("disabled", FailureReason::Disabled, static_cast<DisabledConfig*>(nullptr)),
    };
    for (const auto& c : cases) {
        // Both cases log under one tag, so without this the second would also see the first one's
        // error.
        Capture->Clear();
        c.Start();
        EXPECT_EQ(c.State(), IR::FailedToInitialize) << c.Name;
        EXPECT_EQ(c.Reason(), c.Expected) << c.Name;
        // The module's own start is not reached when the configuration is unusable.
        EXPECT_EQ(c.Starts(), 0) << c.Name;
        EXPECT_EQ(Lines(LogType::Error, TAG),
                  std::vector<std::string>{"Initialization failed with reason: " +
                                           std::string(ToString(c.Expected)) + ". It took 0 seconds."})
            << c.Name;
        EXPECT_TRUE(Lines(LogType::Warning, TAG).empty()) << c.Name;
    }
    EXPECT_EQ(Network.ListenerCount(), 0u);
}

TEST_F(ModuleTest, AMissingAssetIsLookedUpAgainButTheFailedStartIsNotRetried) {
    using M = ProbeModule<MissingConfig>;
    EXPECT_EQ(M::Config(), nullptr);
    M::Instance().Initialize();
    // Drops the first failure's line, so the check below sees what the second call logs and
    // nothing else.
    Capture->Clear();
    M::Instance().Initialize();
    EXPECT_EQ(Lines(LogType::Error, TAG),
              std::vector<std::string>{"Initialization already started or done!"});
    // The refused call leaves the reason of the original failure in place.
    EXPECT_EQ(M::Instance().FailureReason(), FailureReason::InvalidConfig);
}

TEST_F(ModuleTest, AStartReportedInsideInitializeEndsBeforeItReturns) {
    using M = ProbeModule<ReadyConfig>;
    auto& module = M::Instance();
    ASSERT_NE(M::Config(), nullptr);
    // Makes the start report from inside Initialize, so the whole sequence finishes before
    // "returned" is recorded.
    module.Script.Immediate = IR::Initialized;
    std::vector<std::string> order;
    std::vector<IR> states;
    module.State().Subscribe([&](bool, IR state) { states.push_back(state); });
    module.WhenReady([&](IR result) { order.push_back("ready " + std::string(ToString(result))); });
    module.WhenInitialized([&] { order.push_back("initialized"); });
    module.WhenFailedToInitialize([&] { order.push_back("failed"); });
    module.WhenReady(nullptr);  // accepted, and harmless when the start ends

    module.Initialize();
    order.push_back("returned");

    // The general callback comes before the one for success, both precede the return, and the
    // failure callback is absent.
    EXPECT_EQ(order, (std::vector<std::string>{"ready Initialized", "initialized", "returned"}));
    // The leading NotInitialized is the current value, delivered when subscribing; the other two
    // are real changes.
    EXPECT_EQ(states, (std::vector<IR>{IR::NotInitialized, IR::Initializing, IR::Initialized}));
    EXPECT_TRUE(module.Ready());
    EXPECT_EQ(Lines(LogType::Info, TAG),
              (std::vector<std::string>{"Initializing...", "Initialization completed in 0 seconds."}));

    // Already final: called at once, before the call returns; the other outcome never.
    IR seen = IR::NotInitialized;
    module.WhenReady([&](IR result) { seen = result; });
    EXPECT_EQ(seen, IR::Initialized);
    bool failed = false;
    module.WhenFailedToInitialize([&] { failed = true; });
    EXPECT_FALSE(failed);
}

TEST_F(ModuleTest, ASecondInitializeInAnyStateIsRefusedOnceAndChangesNothing) {
    using M = ProbeModule<ReadyConfig>;
    auto& module = M::Instance();
    module.Initialize();  // running: the start keeps its setter
    Wait(1.0);
    // The same checks run first against a start in progress, then against a finished one.
    for (IR stage : {IR::Initializing, IR::Initialized}) {
        if (stage == IR::Initialized) {
            module.Script.Pending(IR::Initialized);
            // Time passes after the end so that a duration still counting would show: the start
            // took 1 s, and one measured up to now would give 2 s.
            Wait(1.0);
        }
        // Zero in the first round, since a running start has no duration yet, and the completed
        // time in the second.
        const double duration = module.InitializationDuration();
        Capture->Clear();
        module.Initialize();
        EXPECT_EQ(module.State().Value(), stage);
        EXPECT_EQ(module.FailureReason(), FailureReason::Unknown);
        EXPECT_EQ(module.InitializationDuration(), duration);
        EXPECT_EQ(Lines(LogType::Error, TAG),
                  std::vector<std::string>{"Initialization already started or done!"});
        // One start over both rounds: neither refused call reached the script.
        EXPECT_EQ(module.Script.Starts, 1);
    }
}

TEST_F(ModuleTest, DurationIsZeroUntilTheStartEndsThenTheElapsedDeviceTime) {
    auto& module = ProbeModule<ReadyConfig>::Instance();
    EXPECT_EQ(module.InitializationDuration(), 0);
    module.Initialize();
    Wait(1.5);
    // After 1.5 s the start is still open, so no partial time is reported.
    EXPECT_EQ(module.InitializationDuration(), 0);
    // No time passes between this call and the wait before it, so the duration is exactly the 1.5
    // s waited.
    module.Script.Pending(IR::Initialized);
    EXPECT_DOUBLE_EQ(module.InitializationDuration(), 1.5);
    EXPECT_EQ(Lines(LogType::Info, TAG).back(), "Initialization completed in 1.5 seconds.");
}

TEST_F(ModuleTest, OnlyTheFirstFinalResultOfAStartCounts) {
    auto& module = ProbeModule<ReadyConfig>::Instance();
    int ready = 0;
    module.WhenReady([&](IR) { ++ready; });
    module.Initialize();
    // One setter is used for all three reports below, so they belong to the same start.
    auto setResult = module.Script.Pending;

    setResult(IR::NotInitialized);  // not a result: ignored, or the module could be started twice
    EXPECT_EQ(module.State().Value(), IR::Initializing);
    // Given before the failing result, so that the reason survives into the failed state instead
    // of a general one.
    module.SetFailureReasonForTest(FailureReason::ThirdParty);
    setResult(IR::FailedToInitialize);
    setResult(IR::Initialized);

    EXPECT_EQ(module.State().Value(), IR::FailedToInitialize);
    EXPECT_EQ(module.FailureReason(), FailureReason::ThirdParty);
    // The callback ran for the failure and not again for the Initialized report that came too
    // late.
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(Lines(LogType::Error, TAG).size(), 1u);
    // Each ignored report leaves its own warning: the first was not a final result, the last came
    // after the end.
    EXPECT_EQ(Lines(LogType::Warning, TAG),
              (std::vector<std::string>{
                  "Initialization result NotInitialized ignored: only Initialized or FailedToInitialize ends "
                  "a start.",
                  "Initialization result Initialized ignored: this start has already ended."}));
}

TEST_F(ModuleTest, AnOfflineStartFailsAndStartsAgainLateWhenTheNetworkReturns) {
    using M = ProbeModule<OnlineConfig>;
    auto& module = M::Instance();
    Network.Reachable = false;
    std::vector<IR> ready;
    int initialized = 0;
    std::vector<IR> states;
    module.WhenReady([&](IR result) { ready.push_back(result); });
    module.WhenInitialized([&] { ++initialized; });
    module.State().Subscribe([&](bool init, IR state) {
        // Skips the value delivered on subscribing, so the list holds changes alone.
        if (!init) states.push_back(state);
    });

    module.Initialize();
    EXPECT_EQ(module.State().Value(), IR::FailedToInitialize);
    EXPECT_EQ(module.FailureReason(), FailureReason::NoInternet);
    // The network check stops the start before the module's own code runs.
    EXPECT_EQ(module.Script.Starts, 0);
    EXPECT_EQ(Lines(LogType::Warning, TAG),
              std::vector<std::string>{"App is offline, will initialize again after being online."});
    EXPECT_EQ(ready, std::vector<IR>{IR::FailedToInitialize});

    // The listener left by the failed start begins the new one inside this call, so the checks
    // below need no wait.
    Network.Set(true);
    EXPECT_EQ(module.Script.Starts, 1);
    EXPECT_TRUE(module.LateInitialized());
    EXPECT_EQ(module.FailureReason(), FailureReason::Unknown);
    // The listener is gone once used, so a later drop and return of the network cannot start the
    // module again through it.
    EXPECT_EQ(Network.ListenerCount(), 0u);
    module.Script.Pending(IR::Initialized);

    // The late start passes through NotInitialized again before Initializing, so state subscribers
    // see the failed attempt being reset.
    EXPECT_EQ(states, (std::vector<IR>{IR::Initializing, IR::FailedToInitialize, IR::NotInitialized,
                                       IR::Initializing, IR::Initialized}));
    // WhenReady was used up by the first failure and is not called for the late success, whereas
    // WhenInitialized was still waiting and fires now.
    EXPECT_EQ(ready, std::vector<IR>{IR::FailedToInitialize});
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(
        Lines(LogType::Info, TAG),
        (std::vector<std::string>{"LateInitializing...", "Late Initialization completed in 0 seconds."}));
    EXPECT_EQ(Lines(LogType::Error, TAG),
              std::vector<std::string>{"Initialization failed with reason: NoInternet. It took 0 seconds."});
}

TEST_F(ModuleTest, ANotReachableValueWhileWaitingForTheNetworkChangesNothing) {
    auto& module = ProbeModule<OnlineConfig>::Instance();
    Network.Reachable = false;
    module.Initialize();
    // Written to the field directly, so listeners hear nothing. It makes Set(false) count as a
    // change; with the field still false, Set would return early and the listener would never
    // receive the value.
    Network.Reachable = true;
    Network.Set(false);
    EXPECT_EQ(module.State().Value(), IR::FailedToInitialize);
    EXPECT_EQ(module.Script.Starts, 0);
    // The module keeps listening, so a later return of the network can still start it.
    EXPECT_EQ(Network.ListenerCount(), 1u);
}

TEST_F(ModuleTest, ABridgeOfflineLogsAnErrorAndStartsLateWhenOnline) {
    auto& bridge = ProbeBridge::Instance();
    Network.Reachable = false;
    bridge.Initialize();
    EXPECT_EQ(bridge.FailureReason(), FailureReason::NoInternet);
    // A bridge reports being offline as an error, where a module gives a warning; hence the check
    // for no warnings below.
    EXPECT_EQ(Lines(LogType::Error, "ProbeBridge").front(),
              "App is offline, will initialize again after being online.");
    EXPECT_TRUE(Lines(LogType::Warning, "ProbeBridge").empty());

    // Set after the offline failure, so the late start answers at once and the bridge is ready
    // when Set returns.
    bridge.Script.Immediate = IR::Initialized;
    Network.Set(true);
    EXPECT_TRUE(bridge.Ready());
    EXPECT_TRUE(bridge.LateInitialized());
    EXPECT_EQ(
        Lines(LogType::Info, "ProbeBridge"),
        (std::vector<std::string>{"LateInitializing...", "Late Initialization completed in 0 seconds."}));
}

}  // namespace
}  // namespace kernel::test
