#include "kernel/toolkit/GlobalEventsManager.h"
#include "kernel/toolkit/InternetConnectionManager.h"
#include "kernel/toolkit/KernelRegistration.h"
#include "kernel/toolkit/PauseStateManager.h"
#include "tests/kernel/toolkit/KernelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "kernel/logging/LogManager.h"

namespace kernel::test {
namespace {

using platform::net::Reachability;

class FakeReachability : public platform::net::IReachabilityProvider {
public:
    Reachability Value = Reachability::ReachableViaLocalAreaNetwork;
    int Asked = 0;
    Reachability CurrentReachability() override {
        ++Asked;
        return Value;
    }
};

// The kernel registered and booted on the virtual clock, with a fake network.
class ProcessManagersTest : public KernelFixture {
protected:
    ProcessManagersTest() {
        LogManager::SetGlobalLevel(LogLevel::Debug);
        InternetConnectionManager::SetReachabilityProvider(Network);
        RegisterKernel(Engine->GetRegistry());
        Engine->GetRegistry().AddComponent<engine::test::Probe>();
    }
    // The engine's shutdown raises Save, which counts into this object.
    ~ProcessManagersTest() override { Engine.reset(); }
    void Boot() {
        Changes = std::make_shared<std::vector<Reachability>>();
        InternetConnectionManager::NetworkReachabilityChanged().Subscribe(
            [changes = Changes](Reachability value) { changes->push_back(value); });
        GlobalEventsManager::Save().Subscribe([this] { ++Saves; });
        Engine->Boot("Init");
    }
    void Feed(const engine::InputEvent& event) { Engine->GetInput().Feed(event); }

    std::shared_ptr<FakeReachability> Network = std::make_shared<FakeReachability>();
    std::shared_ptr<std::vector<Reachability>> Changes;
    int Saves = 0;
};

TEST_F(ProcessManagersTest, ReachabilityIsPolledEveryTwoRealSecondsAndChangesAreRaisedOnce) {
    Boot();
    ASSERT_TRUE(InternetConnectionManager::IsResolved());
    // The first pass ran inside the creation: stored and raised, not logged.
    EXPECT_EQ(*Changes, (std::vector<Reachability>{Reachability::ReachableViaLocalAreaNetwork}));
    EXPECT_EQ(Network->Asked, 1);
    Engine->GetTime().SetTimeScale(0);
    Frames(10, 0.1);
    EXPECT_EQ(Network->Asked, 1);
    Network->Value = Reachability::NotReachable;
    Frames(10, 0.1);  // 2 s
    EXPECT_EQ(Network->Asked, 2);
    EXPECT_EQ(InternetConnectionManager::NetworkReachability(), Reachability::NotReachable);
    Frames(20, 0.1);
    EXPECT_EQ(Changes->size(), 2u);
    EXPECT_EQ(Changes->back(), Reachability::NotReachable);
    EXPECT_EQ(Log->Find(engine::LogType::Info, "Internet Reachability changed to: NotReachable").size(), 1u);
    EXPECT_TRUE(Log->Find(engine::LogType::Info, "changed to: ReachableViaLocalAreaNetwork").empty());
}

TEST_F(ProcessManagersTest, ReadBeforeTheManagerAsksOnceAndTheFirstPollRaisesOnlyAChange) {
    EXPECT_EQ(InternetConnectionManager::NetworkReachability(), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(InternetConnectionManager::NetworkReachability(), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Network->Asked, 1);
    Boot();
    EXPECT_TRUE(Changes->empty());
}

TEST_F(ProcessManagersTest, OfflineSettingOverridesTheProvider) {
    Engine.reset();
    engine::EngineSettings settings{.FrameClock = &Clock, .DeviceClock = &WallClock};
    settings.Settings.Set("net.reachability", "offline");
    Engine = std::make_unique<engine::Engine>(std::move(settings));
    InternetConnectionManager::SetReachabilityProvider(Network);
    EXPECT_EQ(InternetConnectionManager::NetworkReachability(), Reachability::NotReachable);
    EXPECT_EQ(Network->Asked, 0);
}

struct PauseCase {
    const char* Name;
    std::vector<engine::InputEvent> Leave;
    std::vector<engine::InputEvent> Return;
};

class PauseFlow : public ProcessManagersTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseFlow, LeavingAndReturningEachSaveOnceAndQuitSavesAgain) {
    Boot();
    std::vector<bool> flags;
    PauseStateManager::Paused().Subscribe([&](bool init, bool value) {
        if (!init) flags.push_back(value);
    });
    for (const auto& event : GetParam().Leave) Feed(event);
    Frame();
    EXPECT_TRUE(PauseStateManager::Paused().Value());
    EXPECT_EQ(Saves, 1);
    for (const auto& event : GetParam().Return) Feed(event);
    Frame();
    EXPECT_FALSE(PauseStateManager::Paused().Value());
    EXPECT_EQ(Saves, 2);
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    Engine->Shutdown();
    EXPECT_EQ(Saves, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PauseFlow,
    ::testing::Values(PauseCase{"FocusFirst",
                                {engine::InputEvent::Focus(false), engine::InputEvent::Pause(true)},
                                {engine::InputEvent::Focus(true), engine::InputEvent::Pause(false)}},
                      PauseCase{"PauseFirst",
                                {engine::InputEvent::Pause(true), engine::InputEvent::Focus(false)},
                                {engine::InputEvent::Pause(false), engine::InputEvent::Focus(true)}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProcessManagersTest, FocusGainClearsPausedEvenWhileStillPaused) {
    Boot();
    Feed(engine::InputEvent::Pause(true));
    Frame();
    Feed(engine::InputEvent::Focus(true));
    Frame();
    EXPECT_FALSE(PauseStateManager::Paused().Value());
}

TEST_F(ProcessManagersTest, PauseGetterDecidesAndRefusesNone) {
    Boot();
    PauseStateManager* manager = PauseStateManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->SetExternalPauseStateGetter([] { return false; });
    EXPECT_THROW(manager->SetExternalPauseStateGetter(nullptr), std::invalid_argument);
    Feed(engine::InputEvent::Pause(true));
    Frame();
    // The refused getter left the previous one in place.
    EXPECT_FALSE(PauseStateManager::Paused().Value());
    EXPECT_EQ(Saves, 0);
}

TEST_F(ProcessManagersTest, BackKeyRaisesWithTheActiveInterfaceName) {
    Boot();
    GlobalEventsManager* manager = GlobalEventsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().Name(), "Global Events Manager");
    std::vector<std::optional<std::string>> closed;
    GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Subscribe(
        [&](const std::optional<std::string>& name) { closed.push_back(name); });

    Feed(engine::InputEvent::Back());
    Frame();
    GlobalEventsManager::SetActiveUI("Shop");
    EXPECT_EQ(GlobalEventsManager::ActiveUI(), "Shop");
    Feed(engine::InputEvent::Back());
    Frame();
    Frame();
    EXPECT_EQ(closed, (std::vector<std::optional<std::string>>{std::nullopt, "Shop"}));
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, "Sending closing signal for "));
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, "Sending closing signal for Shop"));
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, "Active UI is Shop"));
    GlobalEventsManager::SetActiveUI(std::nullopt);
    EXPECT_TRUE(Log->Contains(engine::LogType::Info, "There is no active UI."));
}

}  // namespace
}  // namespace kernel::test
