#include "kernel/toolkit/TimeoutManager.h"
#include "tests/kernel/toolkit/KernelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kernel::test {
namespace {

// The manager with a trace of which listener was called in which frame.
class TimeoutManagerTest : public KernelFixture {
protected:
    TimeoutManager& Manager() { return *TimeoutManager::Instance(); }
    std::function<void()> Note(std::string name) {
        return [this, name] {
            Calls.push_back(name + "@" + std::to_string(engine::Time::Current().FrameCount()));
        };
    }
    CallbackId Id(std::uint64_t slot) { return CallbackId{this, slot}; }
    std::vector<std::string> Calls;
};

TEST_F(TimeoutManagerTest, ListeningCreatesATenSecondRealTimeContextThatRunsWhilePaused) {
    Manager().StartListeningForTimeout("ctx", Id(1), Note("a"));
    Manager().StartListeningForTimeout("ctx", Id(1), Note("dup"));
    Engine->GetTime().SetTimeScale(0);
    Frames(99, 0.1);  // 9.9 s
    EXPECT_TRUE(Calls.empty());
    EXPECT_FALSE(Manager().HasTimedOut("ctx"));
    Frames(2, 0.1);
    EXPECT_EQ(Calls, (std::vector<std::string>{"a@100"}));
    EXPECT_TRUE(Manager().HasTimedOut("ctx"));

    // Timed out: a new listener is called at once and not kept.
    Manager().StartListeningForTimeout("ctx", Id(2), Note("late"));
    EXPECT_EQ(Calls.back(), "late@101");
    Manager().ResetTimeout("ctx");
    EXPECT_FALSE(Manager().HasTimedOut("ctx"));
    Frames(200, 0.1);
    EXPECT_EQ(Calls.size(), 2u);
}

TEST_F(TimeoutManagerTest, StoppedListenerIsNotCalled) {
    Manager().CreateContext("ctx", 1);
    Manager().StartListeningForTimeout("ctx", Id(1), Note("a"));
    Manager().StartListeningForTimeout("ctx", Id(2), Note("b"));
    Manager().StopListeningForTimeout("ctx", Id(1));
    Manager().StopListeningForTimeout("unknown", Id(2));
    Frames(11, 0.1);
    EXPECT_EQ(Calls, (std::vector<std::string>{"b@10"}));
    EXPECT_FALSE(Manager().HasTimedOut("unknown"));
}

TEST_F(TimeoutManagerTest, RecreatedContextTimesOutAtEachPendingTimer) {
    Manager().CreateContext("ctx", 1);
    Frames(5, 0.1);
    Manager().CreateContext("ctx", 1);
    Manager().StartListeningForTimeout("ctx", Id(1), Note("first"));
    Frames(5, 0.1);  // the first timer ends
    EXPECT_EQ(Calls, (std::vector<std::string>{"first@10"}));
    Manager().StartListeningForTimeout("ctx", Id(1), Note("again"));  // timed out: at once
    Manager().ResetTimeout("ctx");
    Manager().StartListeningForTimeout("ctx", Id(2), Note("second"));
    Frames(5, 0.1);  // the second timer ends
    EXPECT_EQ(Calls, (std::vector<std::string>{"first@10", "again@10", "second@15"}));
}

}  // namespace
}  // namespace kernel::test
