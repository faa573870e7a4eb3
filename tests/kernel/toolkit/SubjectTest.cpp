#include "kernel/toolkit/Subject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kernel::test {
namespace {

// One call as a subscriber saw it, with what Value read at that moment.
struct Call {
    std::string Who;
    bool Init;
    int Value;
    int ValueRead;
    friend bool operator==(const Call&, const Call&) = default;
};

class IntSubject : public ::testing::Test {
protected:
    Subject<int> Value{5};
    std::vector<Call> Calls;

    Subject<int>::SubscriptionCallback Recorder(std::string who) {
        return [this, who](bool init, const int& value) {
            Calls.push_back({who, init, value, Value.Value()});
        };
    }
};

TEST_F(IntSubject, SubscribeCallsOnlyTheNewSubscriberWithInit) {
    Value.Subscribe(Recorder("a"));
    Value.Subscribe(Recorder("b"));
    EXPECT_EQ(Calls, (std::vector<Call>{{"a", true, 5, 5}, {"b", true, 5, 5}}));
}

TEST_F(IntSubject, EqualWriteCallsNobodyAndChangeCallsEveryoneWithTheValueAlreadyStored) {
    Value.Subscribe(Recorder("a"));
    Value.Subscribe(Recorder("b"));
    Calls.clear();
    Value.SetValue(5);
    EXPECT_TRUE(Calls.empty());
    Value.SetValue(6);
    EXPECT_EQ(Calls, (std::vector<Call>{{"a", false, 6, 6}, {"b", false, 6, 6}}));
    EXPECT_EQ(static_cast<int>(Value), 6);
}

TEST_F(IntSubject, SetWithoutNotifyStoresSilentlyAndLaterEqualWriteStaysSilent) {
    Value.Subscribe(Recorder("a"));
    Calls.clear();
    Value.SetWithoutNotify(7);
    Value.SetValue(7);
    EXPECT_TRUE(Calls.empty());
    Value.Subscribe(Recorder("late"));
    EXPECT_EQ(Calls, (std::vector<Call>{{"late", true, 7, 7}}));
}

TEST_F(IntSubject, EachRegistrationOfTheSameCallbackIsCalledAndRemovedOnItsOwn) {
    auto callback = Recorder("a");
    const Subscription first = Value.Subscribe(callback);
    Value.Subscribe(callback);
    Value.SetValue(6);
    EXPECT_EQ(Calls, (std::vector<Call>{
                         {"a", true, 5, 5}, {"a", true, 5, 5}, {"a", false, 6, 6}, {"a", false, 6, 6}}));

    Calls.clear();
    EXPECT_TRUE(Value.Unsubscribe(first));
    EXPECT_FALSE(Value.Unsubscribe(first));
    Value.SetValue(7);
    EXPECT_EQ(Calls, (std::vector<Call>{{"a", false, 7, 7}}));
}

TEST_F(IntSubject, ChangesOfTheListDuringAPassDoNotTouchThatPass) {
    Subscription later;
    Value.Subscribe([&](bool init, const int&) {
        if (init) return;
        Value.Unsubscribe(later);
        Value.Subscribe(Recorder("added"));
    });
    later = Value.Subscribe(Recorder("later"));
    Calls.clear();

    Value.SetValue(6);
    // The removed one is still called by the pass it was in; the added one only gets its own init call.
    EXPECT_EQ(Calls, (std::vector<Call>{{"added", true, 6, 6}, {"later", false, 6, 6}}));

    Calls.clear();
    Value.SetValue(7);
    // The callback subscribes once more; that one's init call comes before the older one's pass call.
    EXPECT_EQ(Calls, (std::vector<Call>{{"added", true, 7, 7}, {"added", false, 7, 7}}));
}

TEST_F(IntSubject, AWriteFromACallbackRunsItsWholePassBeforeTheOuterPassGoesOn) {
    Value.Subscribe([&](bool init, const int& value) {
        if (!init && value == 6) Value.SetValue(8);
    });
    Value.Subscribe(Recorder("b"));
    Calls.clear();
    Value.SetValue(6);
    EXPECT_EQ(Calls, (std::vector<Call>{{"b", false, 8, 8}, {"b", false, 6, 8}}));
    EXPECT_EQ(Value.Value(), 8);
}

TEST_F(IntSubject, AThrowingCallbackEndsThePassButTheValueStaysStored) {
    Value.Subscribe([](bool init, const int&) {
        if (!init) throw std::runtime_error("boom");
    });
    Value.Subscribe(Recorder("after"));
    Calls.clear();
    EXPECT_THROW(Value.SetValue(6), std::runtime_error);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Value.Value(), 6);
}

TEST_F(IntSubject, EmptyCallbackAndForeignHandlesChangeNothing) {
    EXPECT_FALSE(Value.Subscribe(nullptr));
    Subject<int> other{0};
    const Subscription foreign = other.Subscribe([](bool, const int&) {});
    Value.Subscribe(Recorder("a"));
    EXPECT_FALSE(Value.Unsubscribe(foreign));
    EXPECT_FALSE(Value.Unsubscribe({}));
    Calls.clear();
    Value.SetValue(6);
    EXPECT_EQ(Calls.size(), 1u);
}

template <typename T>
int NotificationsOfWrite(T initial, T written) {
    Subject<T> subject{std::move(initial)};
    int calls = 0;
    subject.Subscribe([&](bool init, const T&) { calls += init ? 0 : 1; });
    subject.SetValue(std::move(written));
    return calls;
}

TEST(SubjectEquality, WritesCountAsChangesByValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(NotificationsOfWrite(nan, nan), 0) << "NaN over NaN";
    EXPECT_EQ(NotificationsOfWrite(0.0f, -0.0f), 0) << "-0 over 0";
    EXPECT_EQ(NotificationsOfWrite(1.0f, nan), 1) << "NaN over a number";
    EXPECT_EQ(NotificationsOfWrite(nan, 1.0f), 1) << "a number over NaN";
    EXPECT_EQ(NotificationsOfWrite(true, true), 0);
    EXPECT_EQ(NotificationsOfWrite(true, false), 1);

    using Text = std::optional<std::string>;
    EXPECT_EQ(NotificationsOfWrite(Text{}, Text{""}), 1) << "empty text over no text";
    EXPECT_EQ(NotificationsOfWrite(Text{""}, Text{}), 1) << "no text over empty text";
    EXPECT_EQ(NotificationsOfWrite(Text{}, Text{}), 0);
    std::string built = "ab";
    built += "c";
    EXPECT_EQ(NotificationsOfWrite(Text{"abc"}, Text{built}), 0) << "equal text built separately";
    EXPECT_EQ(NotificationsOfWrite(Text{"abc"}, Text{"ABC"}), 1) << "ordinal, not ignoring case";
}

}  // namespace
}  // namespace kernel::test
