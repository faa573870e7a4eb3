/*
 * Pins down which points and rectangles count as inside or overlapping at the edges, and how the
 * edge and centre setters trade position against size. The first tests share no state, while the
 * last changes one rectangle step by step, so its checks depend on their order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(RectTest, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
    const Rect rect(0, 0, 10, 10);
    struct Case {
        Vector2 Point;
        bool Expected;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true},   {{5, 5}, true},        {{9.999f, 9.999f}, true}, {{10, 5}, false},
        {{5, 10}, false}, {{-0.001f, 5}, false}, {{5, -0.001f}, false},    {{10, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Point);
        EXPECT_EQ(rect.Contains(c.Point), c.Expected);
    }
    EXPECT_TRUE(rect.Contains(Vector3(5, 5, -100)));  // z plays no part
}

TEST(RectTest, NegativeSizesCountOnlyWhenInverseIsAllowed) {
    // Corner (10, 10) with size -10 covers 0 to 10 on both axes, but its minimum exceeds its
    // maximum, so nothing fits until inverse is allowed.
    const Rect flipped(10, 10, -10, -10);
    EXPECT_FALSE(flipped.Contains({5, 5}));
    EXPECT_TRUE(flipped.Contains({5, 5}, true));
    EXPECT_FALSE(flipped.Overlaps(Rect(2, 2, 2, 2)));
    EXPECT_TRUE(flipped.Overlaps(Rect(2, 2, 2, 2), true));
}

TEST(RectTest, TouchingRectanglesDoNotOverlap) {
    const Rect rect(0, 0, 10, 10);
    struct Case {
        Rect Other;
        bool Expected;
    };
    const std::vector<Case> cases = {
        {{10, 0, 5, 5}, false}, {{-5, -5, 5, 5}, false}, {{0, 10, 10, 10}, false}, {{20, 20, 1, 1}, false},
        {{9, 9, 5, 5}, true},   {{2, 2, 2, 2}, true},    {{-5, -5, 20, 20}, true}, {{-1, 4, 2, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Other);
        EXPECT_EQ(rect.Overlaps(c.Other), c.Expected);
        // Overlap must not depend on which rectangle is asked.
        EXPECT_EQ(c.Other.Overlaps(rect), c.Expected);
    }
}

TEST(RectTest, EdgesAndCentre) {
    Rect rect = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(rect, Rect(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(rect.XMax(), 4);
    EXPECT_FLOAT_EQ(rect.YMax(), 6);
    EXPECT_EQ(rect.Center(), Vector2(2.5f, 4));
    EXPECT_EQ(rect.Size(), Vector2(3, 4));

    // Moving the left edge from 1 to 3 with the right held at 4 cuts the width from 3 to 1.
    rect.SetXMin(3);  // the right edge stays
    EXPECT_EQ(rect, Rect(3, 2, 1, 4));
    rect.SetYMax(10);  // the bottom edge stays
    EXPECT_EQ(rect, Rect(3, 2, 1, 8));
    // The corner becomes the centre less half the size: (0 - 0.5, 0 - 4).
    rect.SetCenter({0, 0});  // the size stays
    EXPECT_EQ(rect, Rect(-0.5f, -4, 1, 8));
}

}  // namespace
}  // namespace engine
