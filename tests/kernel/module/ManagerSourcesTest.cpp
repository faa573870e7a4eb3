/*
 * Runs a module and a service against the toolkit's own connection and timeout managers instead of
 * the fakes that the base fixture installs. The tests control just a fake platform reachability
 * value and the virtual clock; the managers have to notice the change or the elapsed time
 * themselves and move the state on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/TimeoutManager.h"
#include "platform/net/IReachabilityProvider.h"
#include "tests/kernel/module/ModuleFixture.h"

namespace kernel::test {
namespace {

using IR = InitializationResult;

class FakeProvider : public platform::net::IReachabilityProvider {
public:
    platform::net::Reachability Value = platform::net::Reachability::NotReachable;
    platform::net::Reachability CurrentReachability() override { return Value; }
};

// The toolkit's own managers behind the module kernel, on the virtual clock.
class ManagerSourcesTest : public ModuleTest {
protected:
    ManagerSourcesTest() {
        // The base constructor has already installed its fakes, so they are unset here, before a
        // test body can start a module.
        ModuleEnvironment::SetReachabilitySource(nullptr);
        ModuleEnvironment::SetTimeoutSource(nullptr);
        InternetConnectionManager::SetReachabilityProvider(Provider);
        InternetConnectionManager::Inject();
    }

    std::shared_ptr<FakeProvider> Provider = std::make_shared<FakeProvider>();
};

TEST_F(ManagerSourcesTest, TheReachabilityPollRestartsAnOfflineModule) {
    auto& module = ProbeModule<OnlineConfig>::Instance();
    module.Script.Immediate = IR::Initialized;
    module.Initialize();
    EXPECT_EQ(module.FailureReason(), FailureReason::NoInternet);

    // A plain field write that notifies nobody, so the change has to be found by polling within
    // the next 2.2 seconds.
    Provider->Value = platform::net::Reachability::ReachableViaCarrierDataNetwork;
    Wait(2.2);
    EXPECT_TRUE(module.Ready());
    EXPECT_TRUE(module.LateInitialized());
}

TEST_F(ManagerSourcesTest, TheTimeoutManagerFailsAServiceThatNeverAnswers) {
    ASSERT_NE(TimeoutManager::Instance(), nullptr);
    auto& service = ProbeService::Instance();
    service.Initialize();
    service.StartTimeout(TimeoutManager::InitializationContext, true);
    // Still pending at 9.8 s and failed at 9.8 + 0.4 = 10.2 s, which brackets the limit.
    Wait(9.8);
    EXPECT_EQ(service.State().Value(), IR::Initializing);
    Wait(0.4);
    EXPECT_EQ(service.State().Value(), IR::FailedToInitialize);
    EXPECT_EQ(service.FailureReason(), FailureReason::Timeout);
}

}  // namespace
}  // namespace kernel::test
