/*
 * Pins the order of hooks within a frame and the exact place at which each kind of routine wait
 * resumes. Probes prefix each entry with the frame number, so a trace shows both the order and the
 * frame. RoutineProbe adds a routine begun in its start hook, whose "resumed" note lands among the
 * probe's own entries. Trace and Body are set after AddComponent but before the first frame, since
 * the start hook reads them then.
 */
#include <functional>

#include "EngineFixture.h"
#include "engine/routine/Waits.h"

namespace engine::test {
namespace {

// Starts a routine from its OnStart and notes every time the routine runs.
class RoutineProbe : public Probe {
public:
    // The probe comes in as a parameter: a coroutine lambda's captures stay in the closure, while
    // its parameters are kept in the routine's own frame.
    std::function<Routine(RoutineProbe&)> Body;

protected:
    // The base call comes first so that Start is noted ahead of whatever the routine's first step
    // writes.
    void OnStart() override {
        Probe::OnStart();
        if (Body) StartRoutine(Body(*this));
    }
};

using FrameOrder = EngineFixture;

TEST_F(FrameOrder, HooksRunInFrameOrderAndNewComponentsStartBeforeTheirFirstFrame) {
    auto& trace = Trace;
    auto& object = GameObject::Create("a");
    auto& probe = object.AddComponent<Probe>();
    probe.Trace = &trace;  // set after AddComponent: wake and enable ran inside it
    EXPECT_TRUE(trace.empty());

    std::vector<std::string> created;
    auto& second = GameObject::Create("b");
    second.SetActive(false);
    auto& late = second.AddComponent<Probe>();
    late.Trace = &created;
    EXPECT_TRUE(created.empty()) << "an inactive object wakes only when activated";
    second.SetActive(true);
    EXPECT_EQ(created, (std::vector<std::string>{"0 probe Wake", "0 probe Enable"}));
    // The vector is a local that dies before the engine, and the probe would still write to it at
    // teardown.
    late.Trace = nullptr;

    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"1 probe Start", "1 probe Frame", "1 probe LateFrame",
                                               "2 probe FixedStep", "2 probe Frame", "2 probe LateFrame"}));
}

TEST_F(FrameOrder, FixedStepsFollowScaledTime) {
    auto& trace = Trace;
    auto& probe = GameObject::Create().AddComponent<Probe>();
    Frame();
    probe.Trace = &trace;

    struct Case {
        double Seconds;
        double Scale;
        int FixedSteps;
    };
    // The counts fit a fixed step of 0.02 s with the remainder carried over, so the order of the
    // cases matters: 0.05 gives 2 steps and leaves 0.01, then 0.06 gives 3; scale 0 adds nothing,
    // and 0.04 at half speed gives 1.
    for (const Case& c : {Case{0.05, 1, 2}, Case{0.05, 1, 3}, Case{0.1, 0, 0}, Case{0.04, 0.5, 1}}) {
        trace.clear();
        Engine->GetTime().SetTimeScale(c.Scale);
        Frame(c.Seconds);
        EXPECT_EQ(std::count(trace.begin(), trace.end(),
                             std::to_string(Engine->GetTime().FrameCount()) + " probe FixedStep"),
                  c.FixedSteps)
            << c.Seconds << " s at scale " << c.Scale;
    }
}

TEST_F(FrameOrder, EachWaitResumesAtItsPlaceInTheFrame) {
    struct Case {
        const char* Name;
        std::function<Routine(RoutineProbe&)> Body;
        double TimeScale;
        // Where "resumed" lands: the entry it directly follows.
        std::string After;
    };
    const std::vector<Case> cases = {
        {"next frame",
         [](RoutineProbe& p) -> Routine {
             co_await NextFrame();
             p.Note("resumed");
         },
         1, "2 probe Frame"},
        {"end of frame",
         [](RoutineProbe& p) -> Routine {
             co_await EndOfFrame();
             p.Note("resumed");
         },
         1, "1 probe LateFrame"},
        {"fixed step",
         [](RoutineProbe& p) -> Routine {
             co_await FixedStep();
             p.Note("resumed");
         },
         1, "2 probe FixedStep"},
        {"scaled seconds",
         [](RoutineProbe& p) -> Routine {
             // Started in frame 1, the wait has 0.02, 0.04 and 0.06 s behind it in frames 2, 3 and
             // 4, and 0.05 is first reached in the last.
             co_await Seconds(0.05);
             p.Note("resumed");
         },
         1, "4 probe Frame"},
        {"real seconds at scale 0",
         [](RoutineProbe& p) -> Routine {
             co_await SecondsRealtime(0.05);
             p.Note("resumed");
         },
         0, "4 probe Frame"},
        {"until",
         [](RoutineProbe& p) -> Routine {
             const auto started = Time::Current().FrameCount();
             co_await Until([started] { return Time::Current().FrameCount() >= started + 2; });
             p.Note("resumed");
         },
         1, "3 probe Frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& trace = Trace;
        trace.clear();
        Engine->GetTime().SetTimeScale(1);
        auto& object = GameObject::Create(c.Name);
        auto& probe = object.AddComponent<RoutineProbe>();
        probe.Trace = &trace;
        probe.Body = c.Body;
        // The counter runs on through the cases, seven frames each: the second case has base 7,
        // and its entry "9 probe Frame" becomes "2 probe Frame".
        const auto base = Engine->GetTime().FrameCount();
        Engine->GetTime().SetTimeScale(c.TimeScale);
        Frames(6);
        // Renumber the trace from this case's first frame.
        for (auto& entry : trace) {
            const auto space = entry.find(' ');
            entry = std::to_string(std::stoll(entry.substr(0, space)) - base) + entry.substr(space);
        }
        auto resumed = std::find_if(trace.begin(), trace.end(),
                                    [](const std::string& e) { return e.ends_with("resumed"); });
        ASSERT_NE(resumed, trace.end());
        ASSERT_NE(resumed, trace.begin());
        EXPECT_EQ(*(resumed - 1), c.After);
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                                [](const std::string& e) { return e.ends_with("resumed"); }),
                  1);
        // Destroy only marks the object; the extra frame removes it, so that its probe cannot
        // write into the next case's trace.
        Destroy(object);
        Frame();
    }
}

TEST_F(FrameOrder, ApplicationNotificationsReachLiveComponentsAndQuitEndsTheRun) {
    auto& trace = Trace;
    auto& probe = GameObject::Create().AddComponent<Probe>();
    probe.Trace = &trace;
    std::string error;
    auto script = InputScript::Parse("0.0 pause true\n0.0 focus false\n0.1 quit\n", &error);
    ASSERT_TRUE(script) << error;
    Engine->GetInput().SetScript(std::move(*script));
    RunLimits limits;
    limits.MaxFrames = 100;
    const auto frames = Engine->Run(limits);
    EXPECT_LT(frames, 100);
    // Both events are due at 0.0 and arrive in script order, ahead of even the probe's Start.
    EXPECT_EQ(trace[0], "1 probe Pause");
    EXPECT_EQ(trace[1], "1 probe Unfocus");
    trace.clear();
    Engine->Shutdown();
    // Run ends without shutting down; Shutdown runs no frame, so Quit and Teardown carry the last
    // frame's number.
    EXPECT_EQ(trace.front(), std::to_string(Engine->GetTime().FrameCount()) + " probe Quit");
    EXPECT_EQ(trace.back(), std::to_string(Engine->GetTime().FrameCount()) + " probe Teardown");
}

}  // namespace
}  // namespace engine::test
