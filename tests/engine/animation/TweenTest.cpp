#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/TweenRunner.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/routine/Waits.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace engine::test {
namespace {

class TweenTest : public AnimationFixture {
protected:
    float value = 0.0f;
    Tween ValueTo(float end, float duration) {
        return Tweens::To(
            Owner(), [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenTest, StartsInTheRunnersPassOfItsFrameAndReachesTheEndOnTime) {
    ValueTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Frame();  // made between frames: the first pass moves it by that frame's time
    EXPECT_FLOAT_EQ(value, 0.2f);
    Frames(24);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    Frames(25);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(TweenRunner::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroHaltsScaledTweensButNotUnscaledOnes) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::To(
        Owner(), [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        Owner(), [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    SetTimeScale(0.0);
    Frames(25);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    SetTimeScale(1.0);
    Frames(25);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, ZeroLengthTweenCompletesWithItsCallbacksOnItsFirstUpdate) {
    Tween tween = ValueTo(3.0f, 0.0f)
                      .OnStart([&] { Trace.push_back("start"); })
                      .OnUpdate([&] { Trace.push_back("update"); })
                      .OnComplete([&] { Trace.push_back("complete"); });
    EXPECT_TRUE(Trace.empty());
    EXPECT_TRUE(tween.IsActive());
    Frame();
    EXPECT_EQ(Trace, (std::vector<std::string>{"start", "update", "complete"}));
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    ValueTo(2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { Trace.push_back("start"); });
    Frames(24);  // 0.48 s of the delay
    EXPECT_TRUE(Trace.empty());
    value = 1.0f;  // changed before the start: the tween runs from here
    Frames(2);
    EXPECT_EQ(Trace.size(), 1u);
    EXPECT_NEAR(value, 1.02f, 1e-4f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> expected;  // at 0.5 s, 1.5 s, 2.5 s and after 10 s
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesAlongThePasses) {
    const LoopCase& c = GetParam();
    value = 1.0f;
    int completions = 0;
    ValueTo(3.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    std::vector<float> seen;
    Frames(25);
    seen.push_back(value);
    Frames(50);
    seen.push_back(value);
    Frames(50);
    seen.push_back(value);
    Frames(500);
    seen.push_back(value);
    ASSERT_EQ(seen.size(), c.expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], c.expected[i], 1e-3f) << c.name << " sample " << i;
    EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLoopTest,
    ::testing::Values(LoopCase{"restart", LoopType::Restart, 3, {2.0f, 2.0f, 2.0f, 3.0f}},
                      LoopCase{"yoyo", LoopType::Yoyo, 3, {2.0f, 2.0f, 2.0f, 3.0f}},
                      LoopCase{"yoyo even ends at start", LoopType::Yoyo, 2, {2.0f, 2.0f, 1.0f, 1.0f}},
                      LoopCase{"incremental", LoopType::Incremental, 3, {2.0f, 4.0f, 6.0f, 7.0f}},
                      LoopCase{"endless restart", LoopType::Restart, -1, {2.0f, 2.0f, 2.0f, 2.0f}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(TweenTest, YoyoRunsBackwardsOnOddPasses) {
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(60);  // 1.2 s: 0.2 s into the way back
    EXPECT_NEAR(value, 0.8f, 1e-3f);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsTheCallback) {
    bool completed = false;
    Tween tween = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frames(26);
    tween.Kill();
    const float left = value;
    Frames(50);
    EXPECT_FLOAT_EQ(value, left);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCallsBack) {
    int completed = 0;
    Tween tween = ValueTo(1.0f, 1.0f).OnComplete([&] { ++completed; });
    tween.Kill(true);  // before it even started
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
    tween.Kill(true);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentPass) {
    int completed = 0;
    Tween tween = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completed;
    });
    Frames(60);  // second pass, the way back
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByTargetMatchesOnlyThatTarget) {
    int a = 0, b = 0;
    float other = 0.0f;
    ValueTo(1.0f, 1.0f).SetTarget(&a);
    ValueTo(1.0f, 1.0f).SetTarget(&a);
    Tweens::To(
        Owner(), [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
        .SetTarget(&b);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&b));
    Frames(10);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_GT(other, 0.0f);
}

TEST_F(TweenTest, TransformTweensAreKilledByTheTransformWithOrWithoutCompletion) {
    GameObject& barrel = GameObject::Create("Barrel");
    Transform& transform = barrel.GetTransform();
    int completed = 0;
    Tweens::LocalMoveAxis(transform, 2, 0.5f, 0.2f).SetRelative().SetEase(Ease::InSine).OnComplete([&] {
        ++completed;
    });
    Frames(3);
    EXPECT_EQ(Tweens::Kill(&transform), 1);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(transform.LocalPosition().z, 0.5f);

    transform.SetLocalPosition(Vector3::Zero);
    Tweens::LocalMoveAxis(transform, 2, 0.5f, 0.2f).SetRelative().OnComplete([&] { ++completed; });
    EXPECT_EQ(Tweens::Kill(&transform, true), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().z, 0.5f);
}

TEST_F(TweenTest, RelativeMovesAddToTheStartValue) {
    GameObject& object = GameObject::Create();
    object.GetTransform().SetLocalPosition({1, 2, 3});
    Tweens::LocalMove(object.GetTransform(), {0, 0, -1}, 0.1f).SetRelative();
    Frames(10);
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(1, 2, 2));
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsSilently) {
    GameObject& object = GameObject::Create();
    bool completed = false;
    Tween tween = Tweens::Scale(object.GetTransform(), 2.0f, 1.0f).OnComplete([&] { completed = true; });
    Frames(5);
    Destroy(object);
    Frames(100);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    tween.Kill(true);  // the object is gone: nothing to complete
    EXPECT_FALSE(completed);
}

// A component whose field a value tween drives, as a fading health bar's would be.
class Gauge : public Component {
public:
    float Level = 0.0f;
};

enum class LinkTo { Component, Object, Parent };

class ValueTweenLinkTest : public TweenTest, public ::testing::WithParamInterface<LinkTo> {};

TEST_P(ValueTweenLinkTest, EndsWithoutCallingItsSetterOnceTheLinkedObjectIsDestroyed) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& object = GameObject::Create("Bar");
    object.GetTransform().SetParent(&parent.GetTransform());
    auto& gauge = object.AddComponent<Gauge>();
    Gauge* g = &gauge;
    Object& link = GetParam() == LinkTo::Component ? static_cast<Object&>(gauge)
                   : GetParam() == LinkTo::Object  ? static_cast<Object&>(object)
                                                   : static_cast<Object&>(parent);
    int writes = 0;
    int updates = 0;
    Tween tween = Tweens::To(
                      link, [g] { return g->Level; },
                      [g, &writes](float v) {
                          g->Level = v;  // freed memory once the bar is gone
                          ++writes;
                      },
                      1.0f, 1.0f)
                      .OnUpdate([&] { ++updates; });
    Sequence sequence = Tweens::NewSequence().Append(Tweens::To(
        link, [g] { return g->Level; }, [g, &writes](float v) { g->Level = v, ++writes; }, 1.0f, 1.0f));
    Frames(5);
    ASSERT_GT(writes, 0);
    Destroy(link);  // the parent takes the bar with it
    Frame();        // destruction happens at the end of this frame
    const int before = writes;
    const int updatesBefore = updates;
    Frames(10);
    tween.Kill(true);
    sequence.Complete();
    EXPECT_EQ(writes, before);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(TweenRunner::Current().ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, ValueTweenLinkTest,
                         ::testing::Values(LinkTo::Component, LinkTo::Object, LinkTo::Parent),
                         [](const auto& info) {
                             switch (info.param) {
                                 case LinkTo::Component:
                                     return std::string("Component");
                                 case LinkTo::Object:
                                     return std::string("Object");
                                 case LinkTo::Parent:
                                     return std::string("Parent");
                             }
                             return std::string();
                         });

// The component a tween or sequence writes to is destroyed alone, its object staying: naming it
// as the target ends what writes to it.
TEST_F(TweenTest, WhatTargetsAComponentDestroyedAloneEndsWithoutTouchingIt) {
    struct Case {
        const char* Name;
        std::function<Tween(GameObject&, Gauge*, int&)> Make;
    };
    const Case cases[] = {
        {"value tween linked to the object",
         [](GameObject& object, Gauge* g, int& writes) {
             return Tweens::To(
                        object, [g] { return g->Level; }, [g, &writes](float v) { g->Level = v, ++writes; },
                        1.0f, 1.0f)
                 .SetTarget(g);
         }},
        {"sequence holding only a callback",
         [](GameObject&, Gauge* g, int& writes) {
             Sequence sequence = Tweens::NewSequence();
             sequence.InsertCallback(0.5f, [g, &writes] { g->Level = 1.0f, ++writes; }).SetTarget(g);
             return Tween(sequence);
         }},
        {"sequence of a tween on the object",
         [](GameObject& object, Gauge* g, int& writes) {
             Sequence sequence = Tweens::NewSequence();
             sequence.AppendInterval(0.5f).Append(Tweens::To(
                                                      object, [g] { return g->Level; },
                                                      [g, &writes](float v) { g->Level = v, ++writes; }, 1.0f,
                                                      1.0f)
                                                      .SetTarget(g));
             return Tween(sequence);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& object = GameObject::Create("Bar");
        auto& gauge = object.AddComponent<Gauge>();
        int writes = 0;
        Tween tween = c.Make(object, &gauge, writes);
        Frames(2);
        Destroy(gauge);
        Frame();  // the component goes at the end of this frame
        const int before = writes;
        Frames(60);
        tween.Kill(true);
        EXPECT_EQ(writes, before);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(TweenRunner::Current().ActiveCount(), 0);
        Destroy(object);
        Frame();
    }
}

TEST_F(TweenTest, AnExceptionInACallbackEndsThatTweenOnly) {
    ScopedLogCapture log;
    float other = 0.0f;
    ValueTo(1.0f, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tweens::To(
        Owner(), [&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f);
    Frames(10);
    EXPECT_TRUE(log->Contains(LogType::Exception, "boom"));
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, PunchSwingsOutAndComesBackToRest) {
    GameObject& gun = GameObject::Create();
    Transform& transform = gun.GetTransform();
    transform.SetLocalPosition({0, 1, 0});
    Tweens::PunchPosition(transform, {0, 0, -0.1f}, 0.1f, 0, 0.01f);
    Frame();
    Frames(2);  // 0.04 s
    EXPECT_LT(transform.LocalPosition().z, -0.05f);
    Frames(4);
    EXPECT_EQ(transform.LocalPosition(), Vector3(0, 1, 0));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtRest) {
    GameObject& rig = GameObject::Create();
    Transform& transform = rig.GetTransform();
    Tweens::ShakePosition(transform, 1.0f, Vector3(1, 1, 1), 10, 90.0f, false, true);
    float largest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Frame();
        const Vector3 p = transform.LocalPosition();
        largest = std::max({largest, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 1.0f + 1e-4f);
    Frame();
    EXPECT_EQ(transform.LocalPosition(), Vector3::Zero);
}

TEST_F(TweenTest, ShortestArcRotation) {
    GameObject& object = GameObject::Create();
    object.GetTransform().SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(object.GetTransform(), Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Frames(25);
    EXPECT_LT(Quaternion::Angle(object.GetTransform().LocalRotation(), Quaternion::Identity), 0.01f);
}

TEST_F(TweenTest, ColourTween) {
    Color colour(0.75f, 0.75f, 0.75f, 1.0f);
    Tweens::To(
        Owner(), [&] { return colour; }, [&](Color c) { colour = c; }, Color::White, 0.5f)
        .SetEase(Ease::Linear);
    Frames(13);
    EXPECT_NEAR(colour.r, 0.88f, 1e-3f);
}

class AwaitingProbe : public Component {
public:
    Tween tween;
    bool done = false;
    Routine Wait() {
        co_await Until([this] { return !tween.IsActive(); });
        done = true;
    }
};

TEST_F(TweenTest, ARoutineCanAwaitATween) {
    GameObject& object = GameObject::Create();
    auto& probe = object.AddComponent<AwaitingProbe>();
    probe.tween = ValueTo(1.0f, 0.1f);
    probe.StartRoutine(probe.Wait());
    Frames(4);
    EXPECT_FALSE(probe.done);
    Frames(3);
    EXPECT_TRUE(probe.done);
}

}  // namespace
}  // namespace engine::test
