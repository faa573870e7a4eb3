#include "kernel/toolkit/NumberAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kernel::test {
namespace {

struct CountCase {
    const char* Name;
    int From;
    int To;
    float Duration;
    float Step;
    std::vector<std::string> Shown;  // one text per tick, until the count stops
};

class NumberAnimatorCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(NumberAnimatorCount, ShowsEachStepAndStopsAtTheTarget) {
    const CountCase& c = GetParam();
    std::vector<std::string> shown;
    NumberAnimator animator([&](const std::string& text) { shown.push_back(text); }, c.Duration);
    animator.InitializeValue(c.From);
    shown.clear();
    animator.UpdateValue(c.To);
    EXPECT_TRUE(shown.empty());  // the text waits for the first tick
    for (int tick = 0; tick < 50 && animator.IsAnimating(); ++tick) animator.Tick(c.Step);
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(animator.Value, c.To);
    animator.Tick(c.Step);
    EXPECT_EQ(shown.size(), c.Shown.size());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, NumberAnimatorCount,
    ::testing::Values(CountCase{"Steady", 0, 100, 0.5f, 0.1f, {"0", "20", "40", "60", "80", "100"}},
                      CountCase{"ZeroDuration", 3, 9, 0.0f, 0.1f, {"3", "9"}},
                      CountCase{"ZeroDurationZeroStep", 3, 9, 0.0f, 0.0f, {"3", "9"}},
                      // 1 + 3 * 0.5 = 2.5 goes to the even 2.
                      CountCase{"HalfToEven", 1, 4, 1.0f, 0.5f, {"1", "2", "4"}},
                      CountCase{"Grouped", 0, 20000, 0.5f, 0.25f, {"0", "10,000", "20,000"}},
                      CountCase{"Down", 10, -10, 0.5f, 0.25f, {"10", "0", "-10"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(NumberAnimator, ThreeEqualStepsFromOneToFour) {
    std::vector<std::string> shown;
    NumberAnimator animator([&](const std::string& text) { shown.push_back(text); }, 0.3f);
    animator.InitializeValue(1);
    shown.clear();
    animator.UpdateValue(4);
    for (int i = 0; i < 4; ++i) animator.Tick(0.1f);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(NumberAnimator, NewTargetDuringACountRestartsFromTheShownNumber) {
    std::vector<std::string> shown;
    NumberAnimator animator([&](const std::string& text) { shown.push_back(text); });
    animator.UpdateValue(100);
    animator.Tick(0.25f);  // 0
    animator.Tick(0.25f);  // 50
    animator.UpdateValue(0);
    animator.Tick(0.25f);
    animator.Tick(0.25f);
    animator.Tick(0.25f);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "50", "50", "25", "0"}));
}

TEST(NumberAnimator, InitializeShowsAtOnceAndIdleTicksChangeNothing) {
    std::vector<std::string> shown;
    NumberAnimator animator([&](const std::string& text) { shown.push_back(text); }, 0.5f,
                            [](int value) { return "#" + std::to_string(value); });
    animator.InitializeValue(12345);
    animator.Tick(0.1f);
    EXPECT_EQ(shown, (std::vector<std::string>{"#12345"}));
    EXPECT_EQ(NumberAnimator::DefaultFormatter(1234567), "1,234,567");
}

}  // namespace
}  // namespace kernel::test
