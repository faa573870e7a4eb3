#include "kernel/toolkit/GameEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kernel::test {
namespace {

TEST(GameEvent, RaiseCallsEachRegistrationInSubscriptionOrder) {
    GameEvent<int> event;
    std::vector<std::string> seen;
    auto record = [&](std::string who) {
        return [&seen, who](int data) { seen.push_back(who + std::to_string(data)); };
    };
    event.Raise(0);  // nobody registered yet
    auto twice = record("a");
    const Subscription first = event.Subscribe(twice);
    event.Subscribe(record("b"));
    event.Subscribe(twice);
    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a1"}));

    seen.clear();
    EXPECT_TRUE(event.Unsubscribe(first));
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"b2", "a2"}));
}

TEST(GameEvent, ChangesDuringARaiseWaitForTheNextRaise) {
    GameEvent<> event;
    std::vector<std::string> seen;
    Subscription later;
    event.Subscribe([&] {
        seen.push_back("first");
        event.Unsubscribe(later);
        event.Subscribe([&] { seen.push_back("added"); });
    });
    later = event.Subscribe([&] { seen.push_back("later"); });
    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "later"}));

    seen.clear();
    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(GameEvent, AThrowingCallbackEndsTheRaise) {
    GameEvent<> event;
    int after = 0;
    event.Subscribe([] { throw std::runtime_error("boom"); });
    event.Subscribe([&] { ++after; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(GameEvent, AnEmptyCallbackIsIgnored) {
    GameEvent<> event;
    EXPECT_FALSE(event.Subscribe(nullptr));
    EXPECT_NO_THROW(event.Raise());
}

}  // namespace
}  // namespace kernel::test
