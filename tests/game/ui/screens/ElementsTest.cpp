#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/RectTransform.h"
#include "game/ui/screens/HealthView.h"
#include "game/ui/screens/HitMarkerView.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace game::test {
namespace {

class ElementsTest : public ScreensFixture {};

TEST_F(ElementsTest, AHealthValueSetBeforeTheStartAppliesAtTheStartAndIsClamped) {
    engine::GameObject& bar = engine::GameObject::Create("Bar");
    auto& rect = bar.AddComponent<engine::ui::RectTransform>();
    rect.SizeDelta = {200, 20};
    auto& health = bar.AddComponent<HealthView>();
    health.targetRect = &rect;
    health.SetValue(0.4f);
    EXPECT_EQ(rect.SizeDelta.x, 200.0f);
    Frame();
    EXPECT_FLOAT_EQ(rect.SizeDelta.x, 80.0f);
    health.SetValue(-3.0f);
    EXPECT_EQ(rect.SizeDelta.x, 0.0f);
    health.SetValue(7.0f);
    EXPECT_EQ(rect.SizeDelta.x, 200.0f);
    EXPECT_EQ(rect.SizeDelta.y, 20.0f);
    health.SetValue(0.5f);
    for (float refused : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
        health.SetValue(refused);
        EXPECT_EQ(health.Value(), 0.5f) << refused;
        EXPECT_FLOAT_EQ(rect.SizeDelta.x, 100.0f) << refused;
    }
}

class HitMarkerTest : public ScreensFixture {
public:
    HitMarkerTest() {
        engine::GameObject& root = engine::GameObject::Create("HitMarker");
        Marker = &Child(root, "Marker");
        View = &root.AddComponent<HitMarkerView>();
        View->hitMarker = Marker;
        Frame();
    }
    float Scale() { return Marker->GetTransform().LocalScale().x; }
    HitMarkerView* View = nullptr;
    engine::GameObject* Marker = nullptr;
};

TEST_F(HitMarkerTest, AGunHitFlashesTheMarkerAndASecondHitStartsItAgainFromZero) {
    ScreenServices::Current().GunSightsCenter = [] { return engine::Vector3(0, 0, 10); };
    View->ShowHit({1, 2, 3});
    Seconds(0.12);
    EXPECT_NEAR(Scale(), 1.0f, 0.01f);
    View->ShowHit({1, 2, 3});
    EXPECT_EQ(Scale(), 0.0f);
    Seconds(0.06);
    EXPECT_GT(Scale(), 0.3f);
    Seconds(0.4);
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(HitMarkerTest, MortarHitsShowNothing) {
    ScreenServices::Current().GunSightsCenter = [] { return std::optional<engine::Vector3>(); };
    View->ShowHit({1, 2, 3});
    Seconds(0.1);
    EXPECT_EQ(Scale(), 0.0f);
}

// The combat events reach the marker once the services name them, and a destroyed marker
// leaves them.
TEST_F(HitMarkerTest, TheHitEventsOfTheServicesFlashTheMarkerUntilItIsDestroyed) {
    engine::Event<engine::Vector3> vehicleHit, carHit;
    ScreenServices::Current().GunSightsCenter = [] { return engine::Vector3(0, 0, 10); };
    ScreenServices::Current().HitEvents = {&vehicleHit, &carHit};
    Frame();
    for (auto* event : {&vehicleHit, &carHit}) {
        event->Raise({1, 2, 3});
        Seconds(0.12);
        EXPECT_NEAR(Scale(), 1.0f, 0.01f);
        Seconds(0.4);
        EXPECT_EQ(Scale(), 0.0f);
    }
    engine::Destroy(View->GetGameObject());
    Frame();
    EXPECT_EQ(vehicleHit.Count(), 0u);
    EXPECT_EQ(carHit.Count(), 0u);
    ScreenServices::Current().HitEvents.clear();
}

}  // namespace
}  // namespace game::test
