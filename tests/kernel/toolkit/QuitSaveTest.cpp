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

using QuitSave = KernelFixture;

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
