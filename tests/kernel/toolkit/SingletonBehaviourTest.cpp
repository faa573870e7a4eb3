#include "kernel/toolkit/Singleton.h"
#include "kernel/toolkit/SingletonBehaviour.h"
#include "tests/kernel/toolkit/KernelFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kernel::test {
namespace {

class Keeper : public SingletonBehaviour<Keeper> {
public:
    static inline int Created = 0;
    Keeper() { ++Created; }
};

// Reads its own Instance while the first read is still making it.
class Eager : public SingletonBehaviour<Eager> {
public:
    static inline bool Threw = false;

protected:
    void OnWake() override {
        try {
            Instance();
        } catch (const std::logic_error&) {
            Threw = true;
        }
    }
};

class Quitter : public SingletonBehaviour<Quitter> {
public:
    void NotifyQuit() { OnApplicationQuit(); }
};

class Counted : public Singleton<Counted> {
public:
    static inline std::atomic<int> Made{0};
    Counted() { ++Made; }
};

using SingletonBehaviourTest = KernelFixture;

TEST_F(SingletonBehaviourTest, CreatesAPersistentNamedObjectOnceWhenNoneIsInTheScenes) {
    Keeper::Created = 0;
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "[Keeper]");
    EXPECT_EQ(&first->GetGameObject().GetScene(), &Engine->Scenes().PersistentScene());
    EXPECT_EQ(Keeper::Instance(), first);

    Engine->Scenes().LoadSceneAsync("Game");
    Frames(2);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(first->IsActiveAndEnabled());
    EXPECT_EQ(Keeper::Created, 1);
}

TEST_F(SingletonBehaviourTest, TakesTheSceneComponentAndNeverReplacesItAfterItsSceneIsGone) {
    Keeper::Created = 0;
    auto& placed = engine::GameObject::Create("Placed").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &placed);

    Engine->Scenes().LoadSceneAsync("Game");
    Frames(2);
    // The found component went with its scene; the answer stays, reading as none.
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_EQ(Keeper::Created, 1);
    EXPECT_TRUE(Engine->Scenes().FindObjectsByType<Keeper>().empty());
}

TEST_F(SingletonBehaviourTest, FirstReadAfterATeardownOrQuitWarnsOnceAndStaysEmpty) {
    auto& placed = engine::GameObject::Create("Placed").AddComponent<Keeper>();
    engine::Destroy(placed.GetGameObject());
    Frame();

    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    auto warnings = Log->Find(engine::LogType::Warning, " has already destroyed, returning null.");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].Message, "Keeper has already destroyed, returning null.");
    // No object was made for the empty answer.
    EXPECT_TRUE(Engine->Scenes().FindObjectsByType<Keeper>().empty());
}

TEST_F(SingletonBehaviourTest, QuitNotificationBeforeTheFirstReadLeavesItEmpty) {
    auto& placed = engine::GameObject::Create("Placed").AddComponent<Quitter>();
    placed.NotifyQuit();
    EXPECT_EQ(Quitter::Instance(), nullptr);
    EXPECT_TRUE(Log->Contains(engine::LogType::Warning, "Quitter has already destroyed, returning null."));
}

TEST_F(SingletonBehaviourTest, AnEngineShutdownForgetsTheAnswerForTheNextEngine) {
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    Engine.reset();
    Engine = std::make_unique<engine::Engine>(
        engine::EngineSettings{.FrameClock = &Clock, .DeviceClock = &WallClock});
    Keeper* second = Keeper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetGameObject().Name(), "[Keeper]");
    EXPECT_TRUE(Log->Find(engine::LogType::Warning, "has already destroyed").empty());
}

TEST_F(SingletonBehaviourTest, ReadFromTheInstancesOwnCreationFailsWhileTheFirstReadSucceeds) {
    Eager::Threw = false;
    Eager* made = Eager::Instance();
    EXPECT_TRUE(Eager::Threw);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Eager::Instance(), made);
}

TEST(Singleton, ConcurrentFirstReadsMakeOneInstance) {
    ResetSingletons();
    Counted::Made = 0;
    std::vector<Counted*> seen(8);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &Counted::Instance(); });
    }
    EXPECT_EQ(Counted::Made.load(), 1);
    for (auto* instance : seen) EXPECT_EQ(instance, seen[0]);
    ResetSingletons();
    EXPECT_NE(&Counted::Instance(), nullptr);
    EXPECT_EQ(Counted::Made.load(), 2);
    ResetSingletons();
}

}  // namespace
}  // namespace kernel::test
