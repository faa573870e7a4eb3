#include "kernel/toolkit/OneTimeEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kernel::test {
namespace {

class Latch : public ::testing::Test {
protected:
    OneTimeEvent Event;
    std::vector<std::string> Seen;
    // Owners: only their addresses matter.
    char A = 0, B = 0, C = 0;

    void Subscribe(const char& owner, std::string name) {
        Event.Subscribe({&owner}, [this, name] { Seen.push_back(name); });
    }
};

TEST_F(Latch, QueuedCallbacksRunOnceAtTheRaiseOldestFirst) {
    Subscribe(A, "a");
    Subscribe(B, "b");
    EXPECT_TRUE(Seen.empty());
    Event.Raise();
    Event.Raise();
    EXPECT_EQ(Seen, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Latch, WhileRaisedSubscribeCallsAtOnceEveryTimeWithoutRememberingTheCallback) {
    Event.Raise();
    Subscribe(A, "a");
    Subscribe(A, "a");
    EXPECT_EQ(Seen, (std::vector<std::string>{"a", "a"}));
    // Not remembered, so after a reset it is queued like any new callback.
    Event.Reset();
    Subscribe(A, "a-queued");
    Event.Raise();
    EXPECT_EQ(Seen.back(), "a-queued");
    EXPECT_EQ(Seen.size(), 3u);
}

TEST_F(Latch, ACallbackOnceQueuedIsIgnoredForeverWhileNewOnesWaitForTheNextRaise) {
    Subscribe(A, "a");
    Subscribe(A, "a-again");  // already queued
    Event.Raise();
    Event.Reset();
    Subscribe(A, "a-after-reset");
    Subscribe(B, "b");
    EXPECT_EQ(Seen, (std::vector<std::string>{"a"}));
    Event.Raise();
    EXPECT_EQ(Seen, (std::vector<std::string>{"a", "b"}));
    Subscribe(A, "a-while-raised");
    EXPECT_EQ(Seen.size(), 2u);
}

TEST_F(Latch, UnsubscribedBeforeTheRaiseIsNotCalledAndStaysIgnored) {
    Subscribe(A, "a");
    Subscribe(B, "b");
    Event.Unsubscribe({&A});
    Event.Unsubscribe({&C});  // never subscribed
    Subscribe(A, "a-again");
    Event.Raise();
    EXPECT_EQ(Seen, (std::vector<std::string>{"b"}));
}

TEST_F(Latch, SlotsTellApartCallbacksOfOneOwner) {
    Event.Subscribe({&A, 1}, [this] { Seen.push_back("a1"); });
    Event.Subscribe({&A, 2}, [this] { Seen.push_back("a2"); });
    Event.Raise();
    EXPECT_EQ(Seen, (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(Latch, DuringTheRaiseTheFlagIsSetAndTheTakenListIsWalked) {
    Event.Subscribe({&A}, [this] {
        Seen.push_back("a");
        Subscribe(C, "c");        // raised already: called at once
        Event.Unsubscribe({&B});  // in the list taken: still called
    });
    Subscribe(B, "b");
    Event.Raise();
    EXPECT_EQ(Seen, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(Latch, AThrowingCallbackEndsTheRaiseAndTheRestRunAtTheNextOne) {
    Event.Subscribe({&A}, [] { throw std::runtime_error("boom"); });
    Subscribe(B, "b");
    EXPECT_THROW(Event.Raise(), std::runtime_error);
    EXPECT_TRUE(Seen.empty());
    Event.Raise();  // the thrower left the queue before it ran
    EXPECT_EQ(Seen, (std::vector<std::string>{"b"}));
}

TEST_F(Latch, AbsentCallbackOrOwnerIsAnArgumentError) {
    EXPECT_THROW(Event.Subscribe({&A}, nullptr), std::invalid_argument);
    EXPECT_THROW(Event.Subscribe({}, [] {}), std::invalid_argument);
    EXPECT_THROW(Event.Unsubscribe({}), std::invalid_argument);
    Subscribe(A, "a");  // the rejected Subscribe did not mark A as queued
    Event.Raise();
    EXPECT_EQ(Seen, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace kernel::test
