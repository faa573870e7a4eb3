/*
 * Pins down when objects, components, weak handles and routines come to their end. Destroy only
 * marks its target: lookups skip it at once, but hooks still reach it and Refs still hold until
 * the end of the next frame, when it is disabled, torn down and freed. Tests therefore call
 * Destroy, then Frame, and afterwards use only handles or values copied earlier, because plain
 * references to the target dangle. Looper supplies routines whose progress can be counted, and log
 * captures show that exceptions stop at the engine.
 */
#include "EngineFixture.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/routine/Waits.h"

namespace engine::test {
namespace {

using Lifetime = EngineFixture;

TEST_F(Lifetime, DestroyIsDeferredToTheEndOfTheFrameAndClearsHandles) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    auto& probe = child.AddComponent<Probe>();
    probe.Trace = &Trace;
    Ref<GameObject> parentRef(parent);
    Ref<Probe> probeRef(probe);
    Frame();

    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parent.IsDestroying());
    EXPECT_EQ(Engine->Scenes().FindFirstObjectByType<Probe>(), nullptr) << "lookups no longer find it";
    Trace.clear();
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(Trace, (std::vector<std::string>{"2 probe FixedStep", "2 probe Frame", "2 probe LateFrame",
                                               "2 probe Disable", "2 probe Teardown"}))
        << "destroyed at the end of the next frame's hooks";
    Frame();
    EXPECT_EQ(Trace.back(), "2 probe Teardown");
}

TEST_F(Lifetime, DestroyingAComponentKeepsItsObject) {
    auto& object = GameObject::Create();
    auto& probe = object.AddComponent<Probe>();
    Ref<Probe> ref(probe);
    Destroy(probe);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.Components().size(), 1u) << "only the transform is left";
}

TEST_F(Lifetime, DelayedDestroyCountsScaledTime) {
    auto& object = GameObject::Create();
    Ref<GameObject> ref(object);
    // Three frames advance the clock by 0.06 s, short of 0.1; ten frozen ones would have taken it
    // past that if they counted, and three more at scale 1 bring it to 0.12.
    Destroy(object, 0.1f);
    Frames(3);
    EXPECT_TRUE(ref);
    Engine->GetTime().SetTimeScale(0);
    Frames(10);
    EXPECT_TRUE(ref) << "no scaled time passes at time scale 0";
    Engine->GetTime().SetTimeScale(1);
    Frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(Lifetime, ActivationRunsHooksDownTheTreeInsideTheCall) {
    auto& root = GameObject::Create("root");
    root.SetActive(false);
    auto& child = GameObject::Create("child");
    child.GetTransform().SetParent(&root.GetTransform());
    // The child's own flag is on, but its root is off, so the probe does not wake here and Trace
    // can be set in time.
    auto& probe = child.AddComponent<Probe>();
    probe.Trace = &Trace;
    EXPECT_FALSE(child.ActiveInHierarchy());
    root.SetActive(true);
    EXPECT_EQ(Trace, (std::vector<std::string>{"0 probe Wake", "0 probe Enable"}));
    root.SetActive(false);
    // The last entry is a Disable by now; if reactivating the root enabled the probe, an Enable
    // would follow it.
    probe.SetEnabled(false);
    root.SetActive(true);
    EXPECT_EQ(Trace.back(), "0 probe Disable") << "a disabled component does not enable with its object";
    probe.SetEnabled(true);
    EXPECT_EQ(Trace.back(), "0 probe Enable");
}

// Loop counts before each wait, so Steps is 1 as soon as it is started; it never returns and has
// to be ended from outside. Throw waits first, so that its exception comes out of a step made by
// the engine in a frame and not out of StartRoutine.
class Looper : public Component {
public:
    int Steps = 0;
    RoutineHandle Handle;
    Routine Loop() {
        for (;;) {
            ++Steps;
            co_await NextFrame();
        }
    }
    Routine Throw() {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }
};

TEST_F(Lifetime, RoutinesEndWithTheirHostsDeactivationOrDestruction) {
    struct Case {
        const char* Name;
        std::function<void(GameObject&, Looper&)> End;
    };
    const std::vector<Case> cases = {
        {"deactivate", [](GameObject& o, Looper&) { o.SetActive(false); }},
        {"destroy", [](GameObject& o, Looper&) { Destroy(o); }},
        {"stop by handle", [](GameObject&, Looper& l) { l.StopRoutine(l.Handle); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& object = GameObject::Create();
        auto& looper = object.AddComponent<Looper>();
        looper.Handle = looper.StartRoutine(looper.Loop());
        EXPECT_EQ(looper.Steps, 1) << "the first step runs inside StartRoutine";
        Frames(2);
        EXPECT_EQ(looper.Steps, 3);
        // A copy, because the destroy case frees the looper together with its own Handle.
        const RoutineHandle handle = looper.Handle;
        c.End(object, looper);
        const int steps = looper.Steps;
        // Only the other two cases may touch the looper after a frame. The string compares text,
        // where two char pointers would compare addresses.
        if (std::string(c.Name) != "destroy") {
            Frames(3);
            EXPECT_EQ(looper.Steps, steps);
            looper.StopRoutine(looper.Handle);  // already ended: nothing happens
            Destroy(object);
        }
        Frame();  // the looper is gone from here on
        EXPECT_FALSE(Engine->Routines().IsRunning(handle));
    }
}

TEST_F(Lifetime, AnExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    ScopedLogCapture log;
    auto& looper = GameObject::Create().AddComponent<Looper>();
    looper.StartRoutine(looper.Loop());
    looper.StartRoutine(looper.Throw());
    Frames(3);
    // One step at the start and one in each of three frames make 4, so the neighbouring routine on
    // the same component was not stopped.
    EXPECT_EQ(looper.Steps, 4);
    EXPECT_TRUE(log->Contains(LogType::Exception, "broken step"));
}

TEST_F(Lifetime, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Throwing : Component {
        void OnFrame() override { throw std::logic_error("bad frame"); }
    };
    ScopedLogCapture log;
    auto& object = GameObject::Create("thrower");
    object.AddComponent<Throwing>();
    auto& probe = GameObject::Create().AddComponent<Probe>();
    probe.Trace = &Trace;
    // The thrower fails in every frame it gets, so one frame gives the single log entry expected
    // below.
    Frame();
    EXPECT_NE(std::find(Trace.begin(), Trace.end(), "1 probe LateFrame"), Trace.end());
    auto entries = log->Find(LogType::Exception, "bad frame");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Context.Name, "thrower");
}

TEST_F(Lifetime, WeakHandlesCoverComponentsAndInterfaces) {
    struct IDamageable {
        virtual ~IDamageable() = default;
        virtual void Hit() = 0;
    };
    struct Target : Component, IDamageable {
        int Hits = 0;
        void Hit() override { ++Hits; }
    };
    auto& object = GameObject::Create();
    auto& target = object.AddComponent<Target>();
    // Component and IDamageable are separate bases at different addresses inside Target; GetObject
    // still has to give the same object for both handles.
    Ref<IDamageable> asInterface(static_cast<IDamageable*>(&target));
    Ref<Component> asComponent(target);
    Ref<IDamageable> copy = asInterface;
    asInterface->Hit();
    EXPECT_EQ(target.Hits, 1);
    EXPECT_EQ(asComponent.GetObject(), copy.GetObject());
    Destroy(object);
    Frame();
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(asComponent == nullptr);
}

TEST_F(Lifetime, ComponentLookupsInChildrenAndParents) {
    auto& root = GameObject::Create("root");
    auto& middle = GameObject::Create("middle");
    auto& leaf = GameObject::Create("leaf");
    middle.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&middle.GetTransform());
    auto& deep = leaf.AddComponent<Probe>();
    auto& top = root.AddComponent<Probe>();
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &top) << "itself first";
    EXPECT_EQ(middle.GetComponentInChildren<Probe>(), &deep);
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &deep);
    EXPECT_EQ(middle.GetComponentInParent<Probe>(), &top);
    middle.SetActive(false);
    // The leaf is still active itself but has an inactive parent, which is enough to leave its
    // probe out; passing true counts it again.
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    // Find takes a slash-separated path of names below the transform and reaches inactive objects
    // too.
    EXPECT_EQ(root.GetTransform().Find("middle/leaf"), &leaf.GetTransform());
    EXPECT_EQ(SimpleTypeName(typeid(deep)), "Probe");
}

}  // namespace
}  // namespace engine::test
