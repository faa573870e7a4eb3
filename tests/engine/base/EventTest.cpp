/*
 * Pins down the rules of an event's subscriber list: which registration a handle removes, what
 * happens when callbacks change the list during a raise, and how exceptions from subscribers are
 * passed on. Callbacks record their calls in a vector, and each case compares that record with the
 * expected order.
 */
#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {
namespace {

TEST(EventTest, AHandleRemovesOnlyTheRegistrationItNames) {
    // Each event gets exactly one subscriber, so a handle that held only a position or a per-event
    // count would match in both.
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
    // Removing twice is harmless; false says that nothing was removed.
    EXPECT_FALSE(first.Unsubscribe(a));
    first.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST(EventTest, ACallbackRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<int> event;
    std::vector<int> calls;
    // Declared before the first callback, which captures it by reference, and filled in only after
    // that callback is registered.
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
    // The first callback records 2 and the one it added during Raise(1) records 102. The one it
    // adds now waits for the next raise.
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(EventTest, EverySubscriberIsCalledWhateverAnEarlierOneThrew) {
    struct Case {
        const char* Name;
        std::vector<bool> Throws;
        const char* Error;  // what Raise throws after calling all, or null
    };
    // A single exception keeps its own message, while several are joined into one message with
    // their count.
    const Case cases[] = {
        {"none", {false, false, false}, nullptr},
        {"first", {true, false, false}, "0 broke"},
        {"two", {true, false, true}, "2 subscribers threw: 0 broke; 2 broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Event<> event;
        std::vector<int> called;
        // The index and the flag are captured by value because the loop moves on before the
        // callbacks run.
        for (std::size_t i = 0; i < c.Throws.size(); ++i)
            event.Subscribe([&, i, throws = c.Throws[i]] {
                called.push_back(static_cast<int>(i));
                if (throws) throw std::runtime_error(std::to_string(i) + " broke");
            });
        // Stays empty when nothing is thrown, which is what the null Error case compares with.
        std::string error;
        try {
            event.Raise();
        } catch (const std::exception& exception) {
            error = exception.what();
        }
        EXPECT_EQ(called, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(error, c.Error ? c.Error : "");

        // RaiseEach hands over each throw instead.
        called.clear();
        std::vector<std::string> reported;
        event.RaiseEach([&](std::exception_ptr thrown) { reported.push_back(Event<>::What(thrown)); });
        EXPECT_EQ(called, (std::vector<int>{0, 1, 2}));
        // One report per throwing subscriber, and none for the others.
        EXPECT_EQ(reported.size(),
                  static_cast<std::size_t>(std::count(c.Throws.begin(), c.Throws.end(), true)));
    }
}

}  // namespace
}  // namespace engine::test
