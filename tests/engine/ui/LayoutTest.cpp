#include "UiFixture.h"

namespace engine::ui::test {
namespace {

using Layout = UiFixture;

TEST_F(Layout, AnchorsPivotAndSizePlaceTheRectangle) {
    // Inside a 400 x 200 parent whose bottom left corner is at (100, 100) on screen.
    GameObject& parent = Element(*CanvasObject, "Parent", {0, 0}, {0, 0}, {400, 200}, {100, 100});
    parent.GetComponent<RectTransform>()->Pivot = {0, 0};
    struct Case {
        Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta, Position;
        Rect Expected;
    };
    const Case cases[] = {
        // Fixed size at the centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {250, 175, 100, 50}},
        // Pivot at the bottom left: the position is that corner.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {10, 20}, {310, 220, 100, 50}},
        // Anchored to the top right corner, pivot there too.
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {400, 250, 100, 50}},
        // Stretched over the parent, inset by 10 on each side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {110, 110, 380, 180}},
        // Stretched horizontally along the bottom, 30 high.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {100, 105, 400, 30}},
        // Stretched with an offset pivot: the offset moves the whole rectangle.
        {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {-50, 0}, {50, 100, 400, 200}},
    };
    GameObject& child = Element(parent, "Child", {0, 0}, {0, 0});
    auto& rect = *child.GetComponent<RectTransform>();
    for (const Case& c : cases) {
        rect.AnchorMin = c.AnchorMin;
        rect.AnchorMax = c.AnchorMax;
        rect.Pivot = c.Pivot;
        rect.SizeDelta = c.SizeDelta;
        rect.AnchoredPosition = c.Position;
        EXPECT_EQ(rect.ScreenRect(), c.Expected) << rect.ScreenRect();
        const Vector2 centre = c.Expected.Center();
        EXPECT_TRUE(rect.ContainsScreenPoint(centre));
        EXPECT_FALSE(rect.ContainsScreenPoint(c.Expected.Max() + Vector2(1, 1)));
    }
}

TEST_F(Layout, CanvasScaleFollowsTheReferenceResolution) {
    auto& canvas = *CanvasObject->GetComponent<Canvas>();
    struct Case {
        Vector2 Screen, Reference;
        float Match, Scale;
    };
    const Case cases[] = {
        {{1000, 2000}, {0, 0}, 0.0f, 1.0f},         // no reference: the set factor
        {{1080, 1920}, {540, 960}, 0.0f, 2.0f},     // width decides
        {{1080, 2400}, {1080, 1920}, 1.0f, 1.25f},  // height decides
        {{2000, 1000}, {1000, 2000}, 0.5f, 1.0f},   // halfway in log space: sqrt(2 * 0.5)
    };
    for (const Case& c : cases) {
        Ui().SetScreenSize(c.Screen);
        canvas.ReferenceResolution = c.Reference;
        canvas.MatchWidthOrHeight = c.Match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-5f);
        EXPECT_EQ(canvas.Size(), c.Screen / c.Scale);
    }
    // A full-screen element covers the screen whatever the scale.
    GameObject& full = Element(*CanvasObject, "Full", {0, 0}, {1, 1});
    EXPECT_EQ(full.GetComponent<RectTransform>()->ScreenRect(), Rect(0, 0, 2000, 1000));
}

TEST_F(Layout, TransformOffsetAndScaleMoveTheRectangleAroundItsPivot) {
    GameObject& element = Element(*CanvasObject, "E", {0, 0}, {0, 0}, {100, 100}, {200, 200});
    element.GetTransform().SetLocalScale({2, 0.5f, 1});
    element.GetTransform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(element.GetComponent<RectTransform>()->ScreenRect(), Rect(110, 175, 200, 50));
    // Zero scale: an empty rectangle that takes nothing.
    element.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(element.GetComponent<RectTransform>()->ContainsScreenPoint({210, 200}));
}

TEST_F(Layout, SetScreenPositionPutsThePivotOnTheScreenPoint) {
    auto& canvas = *CanvasObject->GetComponent<Canvas>();
    canvas.ScaleFactorSetting = 2.0f;
    GameObject& parent = Element(*CanvasObject, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    GameObject& marker = Element(parent, "Marker", {1, 1}, {1, 1}, {10, 10});
    auto& rect = *marker.GetComponent<RectTransform>();
    // A world point already projected to the screen by the camera.
    rect.SetScreenPosition({123, 456});
    EXPECT_EQ(rect.ComputeScreenSpace().Origin, Vector2(123, 456));
    EXPECT_EQ(rect.ScreenRect(), Rect(113, 446, 20, 20));
}

TEST_F(Layout, SafeAreaIsInCanvasUnits) {
    auto& canvas = *CanvasObject->GetComponent<Canvas>();
    canvas.ScaleFactorSetting = 2.0f;
    Ui().SetSafeArea({0, 100, 1000, 1800});
    EXPECT_EQ(canvas.SafeArea(), Rect(0, 50, 500, 900));
}

}  // namespace
}  // namespace engine::ui::test
