#include <gtest/gtest.h>

#include "engine/animation/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesTheMiddleValue) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-4f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.292893f},
                      EaseCase{Ease::OutSine, 0.707107f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuint, 0.96875f},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutCirc, 0.866025f},
                      // (s + 1) t^3 - s t^2 with s = 1.70158
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::InOutElastic, 0.5f}));

TEST(EaseClampTest, ProgressOutsideTheRangeIsClamped) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InBack, 2.0f), 1.0f);
}

}  // namespace
}  // namespace engine
