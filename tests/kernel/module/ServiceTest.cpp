#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kernel/module/ModuleFixture.h"

namespace kernel::test {
namespace {

using engine::LogType;
using IR = InitializationResult;

const char* const TAG = "ProbeService";
const std::string CONTEXT = "InitializationContext";

TEST_F(ModuleTest, AServiceStartsWithoutChecksAndLogsItsOwnOutcomeLines) {
    auto& service = ProbeService::Instance();
    Network.Reachable = false;  // services make no network check
    service.Initialize();
    EXPECT_EQ(service.Script.Starts, 1);
    service.Initialize();
    Wait(0.5);
    service.Script.Pending(IR::Initialized);
    EXPECT_TRUE(service.Ready());
    EXPECT_EQ(Lines(LogType::Info, TAG),
              (std::vector<std::string>{"Initializing...", "Initialization completed in 0.5 seconds."}));
    EXPECT_EQ(Lines(LogType::Error, TAG),
              std::vector<std::string>{"Initialization already started or done!"});
}

TEST_F(ModuleTest, ATimeoutWithAbortFailsTheRunningStartAndALateResultIsIgnored) {
    auto& service = ProbeService::Instance();
    IR ready = IR::NotInitialized;
    service.WhenReady([&](IR result) { ready = result; });
    service.Initialize();
    service.StartTimeout(CONTEXT, true);
    service.StartTimeout(CONTEXT, true);  // one listener all the same

    Wait(9.9);
    EXPECT_EQ(service.State().Value(), IR::Initializing);
    Wait(0.2);
    EXPECT_EQ(service.State().Value(), IR::FailedToInitialize);
    EXPECT_EQ(service.FailureReason(), FailureReason::Timeout);
    EXPECT_EQ(ready, IR::FailedToInitialize);
    ASSERT_EQ(Lines(LogType::Error, TAG).size(), 1u);
    EXPECT_EQ(
        Lines(LogType::Error, TAG)[0].rfind("Initialization failed with reason: Timeout. It took 10", 0), 0u)
        << Lines(LogType::Error, TAG)[0];

    service.Script.Pending(IR::Initialized);  // the SDK answers after all
    EXPECT_EQ(service.State().Value(), IR::FailedToInitialize);
    EXPECT_EQ(service.FailureReason(), FailureReason::Timeout);
    EXPECT_EQ(
        Lines(LogType::Warning, TAG),
        std::vector<std::string>{"Initialization result Initialized ignored: this start has already ended."});
}

TEST_F(ModuleTest, ATimeoutAfterTheStartEndedChangesNothing) {
    auto& service = ProbeService::Instance();
    service.Initialize();
    service.StartTimeout(CONTEXT, true);
    service.Script.Pending(IR::Initialized);  // a derived class that forgets StopTimeout
    Wait(10.5);
    EXPECT_EQ(service.State().Value(), IR::Initialized);
    EXPECT_EQ(service.FailureReason(), FailureReason::Unknown);
    EXPECT_TRUE(Lines(LogType::Error, TAG).empty());
}

TEST_F(ModuleTest, ATimeoutWithoutAbortOnlyNamesTheReasonAndAStoppedOneNeverFires) {
    auto& service = ProbeService::Instance();
    service.Initialize();
    service.StartTimeout("Other", true);
    service.StopTimeout("Other");
    service.StartTimeout(CONTEXT, false);  // the flag is the service's, not the context's
    Wait(10.5);
    EXPECT_EQ(service.State().Value(), IR::Initializing);
    EXPECT_EQ(service.FailureReason(), FailureReason::Timeout);
    service.Script.Pending(IR::Initialized);
    EXPECT_TRUE(service.Ready());
}

TEST_F(ModuleTest, WhenInitializedWithAMethodNameLogsTheWaitAndTheCall) {
    auto& service = ProbeService::Instance();
    std::vector<std::string> calls;
    service.WhenInitialized([&] { calls.push_back("Show"); }, "Show");
    service.WhenInitialized([&] { calls.push_back("quiet"); }, "");
    EXPECT_EQ(Lines(LogType::Warning, TAG),
              std::vector<std::string>{"Show will be invoked after successful initialization"});
    service.Initialize();
    service.Script.Pending(IR::Initialized);
    EXPECT_EQ(calls, (std::vector<std::string>{"Show", "quiet"}));
    EXPECT_EQ(Lines(LogType::Info, TAG).back(), "Show invoked after successful initialization");

    Capture->Clear();
    service.WhenInitialized([&] { calls.push_back("Load"); }, "Load");
    EXPECT_EQ(calls.back(), "Load");
    EXPECT_TRUE(Capture->Entries().empty());
}

}  // namespace
}  // namespace kernel::test
