#include "kernel/toolkit/RoutineExtensions.h"
#include "kernel/toolkit/RoutineManager.h"
#include "tests/kernel/toolkit/KernelFixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Color.h"

namespace kernel::test {
namespace {

using RoutineManagerTest = KernelFixture;

engine::Routine Ticker(int& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineManagerTest, StartRunsTheFirstStepAtOnceAndStopEndsIt) {
    int steps = 0;
    engine::RoutineHandle handle = RoutineExtensions::Start(Ticker(steps));
    EXPECT_EQ(steps, 1);
    ASSERT_NE(RoutineManager::Instance(), nullptr);
    EXPECT_EQ(RoutineManager::Instance()->GetGameObject().Name(), "[RoutineManager]");
    Frames(2);
    EXPECT_EQ(steps, 3);
    RoutineExtensions::Stop(handle);
    RoutineExtensions::Stop(handle);  // ended: nothing
    Frames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineManagerTest, DestroyingTheHostEndsItsRoutinesAndFiresTheTeardownSignal) {
    int steps = 0;
    RoutineExtensions::Start(Ticker(steps));
    CancellationToken token = RoutineManager::Instance()->TeardownToken();
    bool fired = false;
    token.Register([&] { fired = true; });
    engine::Destroy(RoutineManager::Instance()->GetGameObject());
    Frame();
    EXPECT_TRUE(fired);
    EXPECT_TRUE(token.IsCancellationRequested());
    const int atTeardown = steps;
    Frames(2);
    EXPECT_EQ(steps, atTeardown);
    // Gone for good: no new host, nothing started.
    int later = 0;
    RoutineExtensions::Start(Ticker(later));
    EXPECT_EQ(later, 0);
}

TEST_F(RoutineManagerTest, ScaleOutEndsExactlyAtZeroWithoutPassingIt) {
    auto& object = engine::GameObject::Create("Target");
    object.GetTransform().SetLocalScale({2, 2, 2});
    RoutineExtensions::Start(
        RoutineExtensions::ScaleOut(engine::Ref<engine::Transform>(object.GetTransform()), 0.5f));
    std::vector<float> seen;
    for (int i = 0; i < 40; ++i) {
        Frame(0.03);
        seen.push_back(object.GetTransform().LocalScale().x);
    }
    for (float x : seen) EXPECT_GE(x, 0.0f);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
    EXPECT_EQ(object.GetTransform().LocalScale(), engine::Vector3(0, 0, 0));
}

TEST_F(RoutineManagerTest, ZeroDurationScaleInEndsAtItsSecondStep) {
    auto& object = engine::GameObject::Create("Target");
    object.GetTransform().SetLocalScale({0, 0, 0});
    RoutineExtensions::Start(
        RoutineExtensions::ScaleIn(engine::Ref<engine::Transform>(object.GetTransform()), 0));
    EXPECT_EQ(object.GetTransform().LocalScale(), engine::Vector3(0, 0, 0));
    Frame();
    EXPECT_EQ(object.GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
}

// The least an image needs for the fades.
class FakeImage : public engine::Component {
public:
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }

private:
    engine::Color _color{0.2f, 0.4f, 0.6f, 0.0f};
};

TEST_F(RoutineManagerTest, FadeInKeepsTheHueAndEndsAtFullAlphaInScaledTime) {
    auto& image = engine::GameObject::Create("Image").AddComponent<FakeImage>();
    RoutineExtensions::Start(RoutineExtensions::FadeIn(engine::Ref<FakeImage>(image), 0.2f));
    Engine->GetTime().SetTimeScale(0);
    Frames(5, 0.1);
    EXPECT_EQ(image.Color().a, 0.0f);  // paused: no progress
    Engine->GetTime().SetTimeScale(1);
    Frames(4, 0.1);
    EXPECT_EQ(image.Color(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
}

}  // namespace
}  // namespace kernel::test
