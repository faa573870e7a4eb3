#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/time/VirtualClock.h"

namespace engine::test {

// Drives time and the scheduler through the frame the way the core does, with hooks for
// what components would do at their steps, and names the current step for routines to
// record where they resumed ("f2:frame").
class FrameFixture : public ::testing::Test {
protected:
    FrameFixture() {
        Time::SetCurrent(&time);
        RoutineScheduler::SetCurrent(&scheduler);
    }
    ~FrameFixture() override {
        RoutineScheduler::SetCurrent(nullptr);
        Time::SetCurrent(nullptr);
    }

    void RunFrame(double delta = 0.02) {
        clock.Advance(delta);
        time.BeginFrame();
        int fixed = 0;
        while (time.FixedStepsDue() > 0) {
            time.BeginFixedStep();
            step = "fixed" + std::to_string(fixed++);
            if (onFixedStep) onFixedStep();  // physics and contacts would follow
            scheduler.ResumeFixedStep();
            time.EndFixedStep();
        }
        // Input poll and start hooks have nothing to do here.
        step = "frame";
        if (onFrame) onFrame();
        scheduler.ResumeFrame();
        // Late hooks and drawing have nothing to do here either.
        step = "end";
        scheduler.ResumeEndOfFrame();
        step = "between";
    }

    void RunFrames(int count, double delta = 0.02) {
        for (int i = 0; i < count; ++i) RunFrame(delta);
    }

    std::string Where() const { return "f" + std::to_string(time.FrameCount()) + ":" + step; }

    VirtualClock clock;
    Time time{clock};
    RoutineScheduler scheduler{time};
    std::string step = "between";
    std::function<void()> onFixedStep;  // components' fixed step (step 2)
    std::function<void()> onFrame;      // components' frame hooks (step 5)
};

}  // namespace engine::test
