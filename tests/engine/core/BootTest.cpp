/*
 * Checks what happens from boot to the end of a run: when load hooks fire, how many frames a run
 * makes, and where engine systems come in a frame. Frames advance a virtual clock, so durations
 * are exact numbers rather than real waits. Hooks, systems and probes append to string vectors,
 * and the tests compare these with the full expected order.
 */
#include "EngineFixture.h"

namespace engine::test {
namespace {

using Boot = EngineFixture;

TEST_F(Boot, LoadHooksRunInTheirThreePhasesAroundTheFirstScene) {
    std::vector<std::string> seen;
    auto describe = [&](const char* phase) {
        auto& scene = Engine->Scenes().ActiveScene();
        seen.push_back(std::string(phase) + " " + scene.Name() + " " + std::to_string(scene.ObjectCount()));
    };
    // Boot reads a scene that holds a Probe, so the type has to be registered before it.
    Engine->GetRegistry().AddComponent<Probe>();
    // Registered out of order on purpose: the phase decides, not the order of registration.
    Engine->GetRegistry().AddLoadHook(LoadPhase::AfterFirstScene, [&] { describe("after"); });
    Engine->GetRegistry().AddLoadHook(LoadPhase::BeforeFirstScene, [&] {
        describe("before-scene");
        GameObject::Create("made by a hook");
    });
    Engine->GetRegistry().AddLoadHook(LoadPhase::BeforeAnything, [&] { describe("first"); });
    Engine->Boot("Init");
    // Init is already active but empty in the second phase; the hook's own object plus two from
    // the scene then make 3.
    EXPECT_EQ(seen, (std::vector<std::string>{"first Untitled 0", "before-scene Init 0", "after Init 3"}));
    EXPECT_EQ(Engine->Scenes().FindFirstObjectByType<Probe>()->Name(), "Keeper")
        << "scene objects exist, awake";
}

TEST_F(Boot, RunPacesFramesByTheTargetFrameRateOnTheFrameClock) {
    struct Case {
        int TargetFrameRate;
        double ExpectedSeconds;  // for 30 frames on the virtual clock
    };
    // Thirty frames at 30 per second take 1 s and at 60 take 0.5 s; -1 paces like 60.
    for (const Case& c : {Case{30, 1.0}, Case{60, 0.5}, Case{-1, 0.5}}) {
        Engine->GetTime().SetTargetFrameRate(c.TargetFrameRate);
        const double start = Clock.Now();
        RunLimits limits;
        limits.MaxFrames = 30;
        EXPECT_EQ(Engine->Run(limits), 30);
        EXPECT_NEAR(Clock.Now() - start, c.ExpectedSeconds, 1e-6) << "target " << c.TargetFrameRate;
    }
}

TEST_F(Boot, RunStopsAtTheTimeLimitOrWhenAskedToStop) {
    RunLimits limits;
    limits.MaxSeconds = 1.0;
    EXPECT_EQ(Engine->Run(limits), 60);

    // The flag is set before Run starts, and 0 frames shows that it is read ahead of the first
    // one.
    std::atomic<bool> stop{true};
    RunLimits stopped;
    stopped.StopRequested = &stop;
    EXPECT_EQ(Engine->Run(stopped), 0);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Trace is used without a null check, so it must be set before the first frame runs.
struct CountingSystem : EngineSystem {
    explicit CountingSystem(Engine&) {}
    std::vector<std::string>* Trace = nullptr;
    void OnFixedStep() override { Trace->push_back("system fixed"); }
    void OnFrame() override { Trace->push_back("system frame"); }
    void OnLateFrame() override { Trace->push_back("system late"); }
};

TEST_F(Boot, SystemsAreMadeOnceAndSteppedAfterTheComponents) {
    auto& system = Engine->System<CountingSystem>();
    EXPECT_EQ(&Engine->System<CountingSystem>(), &system);
    system.Trace = &Trace;
    auto& probe = GameObject::Create().AddComponent<Probe>();
    probe.Trace = &Trace;
    // Takes the probe's Start out of the way, so that the second frame can be compared whole.
    Frame();
    Trace.clear();
    Frame();
    EXPECT_EQ(Trace, (std::vector<std::string>{"2 probe FixedStep", "system fixed", "2 probe Frame",
                                               "system frame", "2 probe LateFrame", "system late"}));
    probe.Trace = nullptr;
}

}  // namespace
}  // namespace engine::test
