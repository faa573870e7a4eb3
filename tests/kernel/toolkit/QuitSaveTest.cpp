#include "KernelFixture.h"
#include "kernel/toolkit/MainThreadDispatcher.h"

namespace kernel::test {
namespace {

// Saves through the queue when the application quits, as the stores do.
class QueuedSaver : public engine::Component {
protected:
    void OnApplicationQuit() override {
        MainThreadDispatcher::Instance()->Enqueue(
            [] { engine::Engine::Current().Prefs().SetInt("SavedAtQuit", 1); });
    }
};

// What a callback queued before the quit reaches: an ad's close lands on the game's manager.
class CallbackTarget : public engine::Component {
public:
    bool Alive = true;
    int Rewards = 0;

protected:
    void OnTeardown() override { Alive = false; }
};

using QuitSave = KernelFixture;

TEST_F(QuitSave, WorkQueuedBeforeTheQuitRunsWhileTheObjectsItReachesLive) {
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    Frame();
    // In the scene, which goes before the queue's own object at the teardown.
    auto* target = &engine::GameObject::Create("manager").AddComponent<CallbackTarget>();
    Frame();
    bool ranWhileAlive = false;
    MainThreadDispatcher::Enqueue([target, &ranWhileAlive] {
        ranWhileAlive = target->Alive;
        if (target->Alive) ++target->Rewards;
        engine::Engine::Current().Prefs().SetInt("Rewarded", 1);
    });
    const auto file = Engine->Prefs().File();
    Engine->Shutdown();
    EXPECT_TRUE(ranWhileAlive);
    EXPECT_EQ(engine::Preferences(file).GetInt("Rewarded"), 1) << "the final save ran after it";
}

TEST_F(QuitSave, WorkQueuedByQuitNotificationsReachesThePreferencesFile) {
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    engine::GameObject::Create("saver").AddComponent<QueuedSaver>();
    Frame();
    const auto file = Engine->Prefs().File();
    Engine->Shutdown();
    engine::Preferences reopened(file);
    EXPECT_EQ(reopened.GetInt("SavedAtQuit"), 1);
}

}  // namespace
}  // namespace kernel::test
