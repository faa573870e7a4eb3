#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

TEST(EventTest, AHandleRemovesOnlyTheRegistrationItNames) {
    Event<> first, second;
    std::vector<std::string> calls;
    const Subscription a = first.Subscribe([&] { calls.push_back("first"); });
    second.Subscribe([&] { calls.push_back("second"); });

    // A handle of another event, as a component holds when the event it subscribed to was
    // swapped for another before it unsubscribes.
    EXPECT_FALSE(second.Unsubscribe(a));
    second.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    EXPECT_TRUE(first.Unsubscribe(a));
    EXPECT_FALSE(first.Unsubscribe(a));
    first.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST(EventTest, ACallbackRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<int> event;
    std::vector<int> calls;
    Subscription later;
    event.Subscribe([&](int value) {
        calls.push_back(value);
        event.Unsubscribe(later);
        event.Subscribe([&](int v) { calls.push_back(100 + v); });
    });
    later = event.Subscribe([&](int value) { calls.push_back(-value); });

    event.Raise(1);
    // Removed before its turn: not called; added during the raise: not called by it.
    EXPECT_EQ(calls, std::vector<int>{1});
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

}  // namespace
}  // namespace engine::test
