#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/camera/WorldTextLabel.h"
#include "engine/core/Resource.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/combat/BulletBehaviourBase.h"
#include "game/combat/EnemyBaseBuildingBehaviour.h"
#include "game/combat/HealthSliderView.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/MortarBulletBehaviour.h"
#include "game/combat/MortarPlayerBehaviour.h"
#include "game/combat/ObjectPoolExtensions.h"
#include "game/combat/PlayerController.h"
#include "tests/game/combat/CombatFixture.h"

namespace game::test {
namespace {

class WeaponTest : public CombatFixture {
protected:
    // A weapon of the packaged templates on the ground at the origin, set up as a level does.
    template <typename T>
    T& Weapon(const std::string& path, int health = 100) {
        MakeScene();
        engine::Instantiate(*Load("Terrains/Terrain0"));
        engine::GameObject& copy = engine::Instantiate(*Load(path));
        auto& weapon = *copy.GetComponent<T>();
        auto& bar = engine::GameObject::Create("Bar").AddComponent<HealthSliderView>();
        weapon.Initialize({static_cast<engine::Object*>(&bar), health, Settings()});
        Frame();
        return weapon;
    }
    // A fire area box in front of the gun's sight.
    engine::GameObject& FireArea(engine::Vector3 at) {
        engine::GameObject& box = engine::GameObject::Create("FireArea");
        box.SetLayer(Engine->GetLayers().NameToLayer("FireArea"));
        box.GetTransform().SetPosition(at);
        box.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(10, 10, 2));
        box.GetComponent<engine::BoxCollider>()->SetTrigger(true);
        return box;
    }
    const StationaryWeaponSettings* Settings() const { return &_settings; }
    StationaryWeaponSettings _settings{.rotationSpeed = 2.0f};
};

TEST_F(WeaponTest, MortarRangeAndArcFollowThePitch) {
    auto& mortar = Weapon<MortarPlayerBehaviour>("Weapons/Mortar");
    struct {
        float Pitch, Distance;
    } table[] = {{12, 360}, {24, 1080}, {36, 1800}, {0, 360}, {50, 1800}};
    for (const auto& row : table)
        EXPECT_FLOAT_EQ(mortar.FiringDistance(row.Pitch), row.Distance) << row.Pitch;
    const engine::Vector3 middle = mortar.MiddlePoint(0, 1080);
    EXPECT_FLOAT_EQ(middle.y, 278.125f);
    EXPECT_FLOAT_EQ(middle.z, 540.0f);
    EXPECT_FLOAT_EQ(mortar.MiddlePoint(0, 3000).y, 325.0f);
}

TEST_F(WeaponTest, MortarLocksOnlyOnALiveEnemyInsideTheBlast) {
    auto& mortar = Weapon<MortarPlayerBehaviour>("Weapons/Mortar");
    engine::GameObject& building = engine::Instantiate(*Load("Enemies/BaseBuilding"));
    building.GetTransform().SetPosition(engine::Vector3(0, 0, 600));
    building.SetActive(true);
    mortar.Rotation.x = 12.0f + 24.0f * (600.0f - 360.0f) / 1440.0f;
    Frames(10);
    EXPECT_TRUE(mortar.IsLocked());
    EXPECT_TRUE(Flow.Locked);
    building.GetComponent<EnemyBaseBuildingBehaviour>()->Health = 0;
    Frames(10);
    EXPECT_FALSE(mortar.IsLocked());
    // Aimed 200 units short, nothing is within the blast.
    building.GetComponent<EnemyBaseBuildingBehaviour>()->Health = 100;
    mortar.Rotation.x = 12.0f + 24.0f * (400.0f - 360.0f) / 1440.0f;
    Frames(10);
    EXPECT_FALSE(mortar.IsLocked());
}

// The map camera hangs over the target marker at its own height and looks straight down, the
// firing direction up in its picture; it draws beside the weapon's view, which stays the main one.
TEST_F(WeaponTest, TheMapCameraLooksDownOnTheTargetWithTheFiringDirectionUp) {
    auto& mortar = Weapon<MortarPlayerBehaviour>("Weapons/Mortar");
    engine::Transform* map = mortar.GetTransform().Find("MapCamera");
    engine::Transform* marker = mortar.GetTransform().Find("Target");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(marker, nullptr);
    auto* camera = map->GetGameObject().GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IsActiveAndEnabled());
    const float height = map->Position().y;
    for (const engine::Vector2 aim :
         {engine::Vector2(12, 0), engine::Vector2(24, 30), engine::Vector2(36, -30)}) {
        mortar.Rotation.x = aim.x;
        mortar.Rotation.y = aim.y;
        Frames(5);
        const engine::Vector3 target = marker->Position();
        EXPECT_NEAR(map->Position().x, target.x, 1e-3f) << aim.y;
        EXPECT_NEAR(map->Position().z, target.z, 1e-3f) << aim.y;
        EXPECT_FLOAT_EQ(map->Position().y, height);
        EXPECT_NEAR(engine::Vector3::Dot(map->Forward(), engine::Vector3::Down), 1.0f, 1e-4f);
        const engine::Vector3 firing = engine::Vector3(target.x, 0, target.z).Normalized();
        EXPECT_NEAR(engine::Vector3::Dot(map->Up(), firing), 1.0f, 1e-3f) << aim.y;
        const engine::Vector3 onScreen = camera->WorldToScreenPoint(target);
        EXPECT_NEAR(onScreen.x, camera->PixelRect().Center().x, 0.5f);
        EXPECT_NEAR(onScreen.y, camera->PixelRect().Center().y, 0.5f);
    }
    EXPECT_NE(engine::Camera::Main(), camera);
}

TEST_F(WeaponTest, BlastExaminesAtMostTenColliders) {
    MakeScene();
    auto shell = Load("Bullets/MortarShell");
    const int layer = Engine->GetLayers().NameToLayer("Building");
    for (int i = 0; i < 14; ++i) {
        engine::GameObject& piece = engine::GameObject::Create("Piece" + std::to_string(i));
        piece.SetLayer(layer);
        piece.GetTransform().SetPosition(
            engine::Vector3(static_cast<float>(i % 4), 0, static_cast<float>(i / 4)));
        piece.AddComponent<engine::BoxCollider>();
    }
    Frame();
    auto [count, colliders] = MortarBulletBehaviour::FindHits(
        engine::Vector3::Zero, *shell->Prototype().GetComponent<MortarBulletBehaviour>());
    EXPECT_EQ(count, MortarBulletBehaviour::HIT_BUFFER_SIZE);
}

TEST_F(WeaponTest, GunFiresOncePerFireRateOfOnTargetTime) {
    auto& gun = Weapon<MachineGunPlayerBehaviour>("Weapons/AntiTank");
    gun.FireRate = 1.0f;
    gun.SetShouldFire(true);
    engine::GameObject& area = FireArea(engine::Vector3(0, 1.5, 30));
    // 50 steps of 0.02 s; the area enters the world one step late.
    Frames(48);
    EXPECT_EQ(gun.ShotCount(), 0);
    Frames(4);
    EXPECT_EQ(gun.ShotCount(), 1);
    // Off target the count pauses where it was.
    Frames(20);
    area.GetTransform().SetPosition(engine::Vector3(0, 1.5, -300));
    Frames(100);
    EXPECT_EQ(gun.ShotCount(), 1);
    area.GetTransform().SetPosition(engine::Vector3(0, 1.5, 30));
    Frames(27);
    EXPECT_EQ(gun.ShotCount(), 1);
    Frames(6);
    EXPECT_EQ(gun.ShotCount(), 2);
    // A finger that is not held still runs the clock, and nothing is fired.
    gun.SetShouldFire(false);
    Frames(100);
    EXPECT_EQ(gun.ShotCount(), 2);
}

TEST_F(WeaponTest, PlayerHitsTable) {
    auto& gun = Weapon<MachineGunPlayerBehaviour>("Weapons/AntiTank", 20);
    EXPECT_EQ(gun.Health, 20);
    int damaged = 0, destroyed = 0;
    Listening<PlayerBehaviourBase&> listening(PlayerBehaviourBase::PlayerDamaged(),
                                              [&](PlayerBehaviourBase&) { ++damaged; });
    gun.Destroyed.Subscribe([&] { ++destroyed; });
    gun.GetHit(0, std::nullopt, std::nullopt);
    EXPECT_EQ(damaged, 1);
    gun.GetHit(30, std::nullopt, std::nullopt);
    EXPECT_EQ(gun.Health, -10);
    gun.GetHit(30, std::nullopt, std::nullopt);
    EXPECT_EQ(gun.Health, -10);
    EXPECT_EQ(damaged, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FLOAT_EQ(gun.HealthView->Value(), -0.1f);
    EXPECT_GT(HitDamageEffect::Instance()->Power(), 0.0f);
    // Revival needs a health; anything else leaves the weapon as it was.
    gun.Stop();
    gun.Resume({1.5f});
    EXPECT_TRUE(gun.Stopped);
    gun.Resume({60});
    EXPECT_FALSE(gun.Stopped);
    EXPECT_EQ(gun.Health, 60);
}

TEST_F(WeaponTest, InitializeWithoutSettingsLeavesTheWeaponAsleep) {
    MakeScene();
    engine::GameObject& copy = engine::Instantiate(*Load("Weapons/AntiTank"));
    auto& gun = *copy.GetComponent<MachineGunPlayerBehaviour>();
    gun.Initialize({});
    gun.Initialize({0, 50});
    EXPECT_FALSE(copy.ActiveSelf());
    gun.Initialize({CombatArgument{}, 50, Settings()});
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_EQ(gun.Health, 50);
}

TEST_F(WeaponTest, DragTurnsByPixelsTimesSensitivity) {
    auto& gun = Weapon<MachineGunPlayerBehaviour>("Weapons/AntiTank");
    Feed(engine::InputEvent::PointerDown(engine::Vector2(500, 500)));
    Frame();
    EXPECT_TRUE(gun.ShouldFire());
    EXPECT_FLOAT_EQ(gun.RawInput.x, 0.0f);
    Feed(engine::InputEvent::PointerMove(engine::Vector2(510, 500)));
    Frame();
    EXPECT_NEAR(gun.RawInput.x, 35.0f, 1e-3f);
    // While paused nothing moves the weapon, and a release there still lets go of the trigger.
    Flow.IsPaused = true;
    Feed(engine::InputEvent::PointerMove(engine::Vector2(600, 500)));
    Frame();
    EXPECT_NEAR(gun.RawInput.x, 35.0f, 1e-3f);
    Feed(engine::InputEvent::PointerUp());
    Frame();
    EXPECT_FALSE(gun.ShouldFire());
    EXPECT_FLOAT_EQ(gun.RawInput.x, 0.0f);
}

TEST_F(WeaponTest, TurningIsClampedAndHaltsAtTimeScaleZero) {
    auto& mortar = Weapon<MortarPlayerBehaviour>("Weapons/Mortar");
    // Up and to the left, 400 pixels a frame.
    engine::Vector2 finger(16000, 0);
    Feed(engine::InputEvent::PointerDown(finger));
    for (int i = 0; i < 40; ++i) {
        finger += engine::Vector2(-400, 400);
        Feed(engine::InputEvent::PointerMove(finger));
        Frame();
    }
    EXPECT_FLOAT_EQ(mortar.Rotation.x, 36.0f);
    EXPECT_FLOAT_EQ(mortar.Rotation.y, -60.0f);
    Engine->GetTime().SetTimeScale(0);
    for (int i = 0; i < 20; ++i) {
        finger += engine::Vector2(400, -400);
        Feed(engine::InputEvent::PointerMove(finger));
        Frame();
    }
    EXPECT_FLOAT_EQ(mortar.Rotation.x, 36.0f);
}

TEST_F(WeaponTest, MortarFiresOnlyFromTheButtonAndOneShellAtATime) {
    auto& mortar = Weapon<MortarPlayerBehaviour>("Weapons/Mortar");
    int launched = 0;
    Listening<MortarBulletBehaviour&> listening(MortarPlayerBehaviour::Fire(),
                                                [&](MortarBulletBehaviour&) { ++launched; });
    auto tap = [&](engine::Vector2 at) {
        Feed(engine::InputEvent::PointerDown(at));
        Frame();
        Feed(engine::InputEvent::PointerUp(at));
        Frame();
    };
    tap(engine::Vector2(10, 10));
    Frames(40);
    EXPECT_EQ(launched, 0);
    const engine::Vector3 button =
        engine::Camera::Main()->WorldToScreenPoint(mortar.GetTransform().Find("FireButton")->Position());
    tap(engine::Vector2(button.x, button.y));
    tap(engine::Vector2(button.x, button.y));
    Frames(40);
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(mortar.IsFired());
    // The shell lands, and 2 s of real time later, also with the game paused, it is back.
    for (int i = 0; i < 500 && !mortar.ShellInFlight()->IsExploded(); ++i) Frame();
    Engine->GetTime().SetTimeScale(0);
    Frames(99);
    EXPECT_TRUE(mortar.IsFired());
    Frames(2);
    EXPECT_FALSE(mortar.IsFired());
}

TEST_F(WeaponTest, StopBetweenPressAndLaunchDoesNotJamTheMortar) {
    auto& mortar = Weapon<MortarPlayerBehaviour>("Weapons/Mortar");
    const engine::Vector3 button =
        engine::Camera::Main()->WorldToScreenPoint(mortar.GetTransform().Find("FireButton")->Position());
    Feed(engine::InputEvent::PointerDown(engine::Vector2(button.x, button.y)));
    Frame();
    Feed(engine::InputEvent::PointerUp(engine::Vector2(button.x, button.y)));
    Frame();
    ASSERT_TRUE(mortar.IsFired());
    mortar.Stop();
    mortar.Resume({100});
    Frames(40);
    EXPECT_FALSE(mortar.IsFired());
}

TEST_F(WeaponTest, ADragTurnsByItsPixelsWhateverTheFrameRate) {
    auto& gun = Weapon<MachineGunPlayerBehaviour>("Weapons/AntiTank");
    const float perPixel = PlayerController::XSensitivity * _settings.rotationSpeed /
                           static_cast<float>(engine::Screen::Current().Width());
    // 60 pixels to the right and 30 up, in moves of a few whole pixels, at each frame rate.
    for (double fps : {30.0, 60.0, 144.0}) {
        const engine::Vector3 before = gun.Rotation;
        engine::Vector2 finger(300, 300);
        Feed(engine::InputEvent::PointerDown(finger));
        Frame(1.0 / fps);
        for (int i = 0; i < 30; ++i) {
            finger += engine::Vector2(2, 1);
            Feed(engine::InputEvent::PointerMove(finger));
            Frame(1.0 / fps);
        }
        Feed(engine::InputEvent::PointerUp(finger));
        Frames(3, 1.0 / fps);
        EXPECT_NEAR(gun.Rotation.y - before.y, 60 * perPixel, 1e-3f) << fps << " fps";
        EXPECT_NEAR(gun.Rotation.x - before.x, 30 * perPixel, 1e-3f) << fps << " fps";
    }
}

// With the packaged weapons and their packaged turning speeds, in the headless screen and in
// the window the game opens on a 1280 x 1024 desktop: a drag across the width sweeps the whole
// yaw range, one across the height the whole pitch range, and one pixel is a fine step.
TEST_F(WeaponTest, AScreenOfDragCoversEachPackagedWeaponsRangeInFineSteps) {
    MakeScene();
    const auto economy = nlohmann::json::parse(Load<engine::TextAsset>("Economy/WeaponSettings")->Text);
    auto speedOf = [&](int type) {
        for (const auto& entry : economy["stationaryWeaponSettings"])
            if (entry["type"] == type) return entry["settings"]["rotationSpeed"].get<float>();
        return 0.0f;
    };
    const float blast = static_cast<float>(
        Load("Bullets/MortarShell")->Prototype().GetComponent<MortarBulletBehaviour>()->Radius);
    struct {
        int Width, Height;
    } screens[] = {{1080, 1920}, {518, 921}};
    for (const char* path : {"Weapons/Mortar", "Weapons/AntiTank", "Weapons/AntiAir"}) {
        const auto& weapon = *Load(path)->Prototype().GetComponent<PlayerBehaviourBase>();
        const float speed = speedOf(static_cast<int>(weapon.Type()));
        ASSERT_GT(speed, 0.0f) << path;
        for (const auto& screen : screens) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(screen.Width) + " x " +
                         std::to_string(screen.Height));
            const float perPixel = PlayerController::XSensitivity * speed / screen.Width;
            EXPECT_GE(perPixel * screen.Width, weapon.RotationYRange.y - weapon.RotationYRange.x);
            EXPECT_GE(perPixel * screen.Height, weapon.RotationXRange.y - weapon.RotationXRange.x);
            EXPECT_LE(perPixel, 0.75f) << "degrees a pixel";
            if (const auto* mortar = dynamic_cast<const MortarPlayerBehaviour*>(&weapon)) {
                // Landing points a pixel apart, along the range and across it at the far end.
                const float alongRange = (mortar->effectiveFiringRange.y - mortar->effectiveFiringRange.x) /
                                         (mortar->RotationXRange.y - mortar->RotationXRange.x) * perPixel;
                const float across = mortar->effectiveFiringRange.y * perPixel * 3.14159265f / 180.0f;
                EXPECT_LT(std::hypot(alongRange, across) * 0.5f, blast);
            }
        }
    }
}

// A press and release within one poll (a short click, a touchpad tap) is a tap: the gun fires
// its one shot and stops, the mortar's button fires. A longer hold fires on the clock and stops
// with the finger.
TEST_F(WeaponTest, ATapFiresOnceAndNothingFiresWithTheFingerUp) {
    auto& gun = Weapon<MachineGunPlayerBehaviour>("Weapons/AntiTank");
    FireArea(engine::Vector3(0, 1.5, 30));
    Frames(20);
    ASSERT_EQ(gun.ShotCount(), 0);
    Feed(engine::InputEvent::PointerDown(engine::Vector2(500, 500)));
    Feed(engine::InputEvent::PointerUp(engine::Vector2(500, 500)));
    Frames(50);
    EXPECT_EQ(gun.ShotCount(), 1);
    EXPECT_FALSE(gun.ShouldFire());
    // Held for 0.5 s at a fire rate of 0.1 s: five shots, then none.
    Feed(engine::InputEvent::PointerDown(engine::Vector2(500, 500)));
    Frames(25);
    Feed(engine::InputEvent::PointerUp(engine::Vector2(500, 500)));
    Frames(50);
    EXPECT_NEAR(gun.ShotCount(), 6, 1);
    const int afterHold = gun.ShotCount();
    Frames(50);
    EXPECT_EQ(gun.ShotCount(), afterHold);
    // A release the controller never saw (it was off meanwhile) still lets go.
    Feed(engine::InputEvent::PointerDown(engine::Vector2(500, 500)));
    Frame();
    auto* controller = gun.GetGameObject().GetComponent<PlayerController>();
    controller->SetEnabled(false);
    Feed(engine::InputEvent::PointerUp(engine::Vector2(500, 500)));
    Frame();
    controller->SetEnabled(true);
    Frames(50);
    EXPECT_FALSE(gun.ShouldFire());
    const int afterUnseen = gun.ShotCount();
    Frames(50);
    EXPECT_EQ(gun.ShotCount(), afterUnseen);
}

TEST_F(WeaponTest, ATapOnTheMortarsButtonFires) {
    auto& mortar = Weapon<MortarPlayerBehaviour>("Weapons/Mortar");
    int launched = 0;
    Listening<MortarBulletBehaviour&> listening(MortarPlayerBehaviour::Fire(),
                                                [&](MortarBulletBehaviour&) { ++launched; });
    const engine::Vector3 button =
        engine::Camera::Main()->WorldToScreenPoint(mortar.GetTransform().Find("FireButton")->Position());
    const engine::Vector2 at(std::round(button.x), std::round(button.y));
    // The button is on the screen, with its label.
    const auto& screen = engine::Screen::Current();
    EXPECT_TRUE(button.z > 0 && at.x >= 0 && at.x < screen.Width() && at.y >= 0 && at.y < screen.Height());
    auto* label = mortar.GetTransform().Find("FireButton/ShapeLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetGameObject().GetComponent<engine::WorldTextLabel>()->Text, "FIRE");
    Feed(engine::InputEvent::PointerDown(at));
    Feed(engine::InputEvent::PointerUp(at));
    Frames(40);
    EXPECT_EQ(launched, 1);
}

// The clock counts on-target time whether or not the finger is down and restarts at each shot
// moment: a press just before a moment fires at it; one just after waits for the next.
TEST_F(WeaponTest, TheFireClockRunsAndRestartsWhileTheFingerIsUp) {
    struct {
        int PressAfterFrames;
        int FirstShotByFrame;
    } table[] = {{45, 52}, {56, 102}};
    for (const auto& row : table) {
        auto& gun = Weapon<MachineGunPlayerBehaviour>("Weapons/AntiTank");
        gun.FireRate = 1.0f;
        engine::GameObject& area = FireArea(engine::Vector3(0, 1.5, 30));
        Frames(row.PressAfterFrames);
        EXPECT_EQ(gun.ShotCount(), 0);
        gun.SetShouldFire(true);
        int frames = row.PressAfterFrames;
        while (gun.ShotCount() == 0 && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_LE(frames, row.FirstShotByFrame) << "pressed after " << row.PressAfterFrames;
        EXPECT_GT(frames, row.FirstShotByFrame - 5) << "pressed after " << row.PressAfterFrames;
        engine::Destroy(gun.GetGameObject());
        engine::Destroy(area);
        Frame();
    }
}

// A bullet bursts on a static collider of a layer it reacts to (the ground); one of another
// layer does not end it.
TEST_F(WeaponTest, BulletsStopAtStaticCollidersOnTheirLayers) {
    MakeScene();
    struct {
        const char* Layer;
        bool Stops;
    } table[] = {{"Terrain", true}, {"Building", false}};
    for (const auto& row : table) {
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        wall.SetLayer(Engine->GetLayers().NameToLayer(row.Layer));
        wall.GetTransform().SetPosition(engine::Vector3(0, 0, 40));
        wall.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(20, 20, 2));
        Frame();
        auto* bullet = ObjectPoolExtensions::Spawn<BulletBehaviourBase>(
            *Load("Bullets/GunBullet"), engine::Vector3::Zero, engine::Quaternion::Identity);
        bullet->Initialize({300.0f, engine::Vector3(0, 0, 1)});
        float furthest = 0.0f;
        for (int i = 0; i < 30 && bullet->GetGameObject().ActiveSelf(); ++i) {
            Frame();
            furthest = std::max(furthest, bullet->GetTransform().Position().z);
        }
        EXPECT_EQ(!bullet->GetGameObject().ActiveSelf(), row.Stops) << row.Layer;
        // Stopped at the wall's face, not past it; on another layer it is not ended there.
        if (row.Stops) EXPECT_LT(furthest, 42.0f) << row.Layer;
        ObjectPoolExtensions::Recycle(*bullet);
        engine::Destroy(wall);
        Frame();
    }
}

// Bullets in flight go back to the pool when the stage is cleared and when the level ends.
TEST_F(WeaponTest, BulletsEndWithTheStageAndTheLevel) {
    MakeScene();
    auto& level = engine::GameObject::Create("Level").AddComponent<TestLevel>();
    Flow.Level.Reset(&level);
    for (bool stage : {true, false}) {
        auto* bullet = ObjectPoolExtensions::Spawn<BulletBehaviourBase>(
            *Load("Bullets/GunBullet"), engine::Vector3(0, 50, 0), engine::Quaternion::Identity);
        bullet->Initialize({300.0f, engine::Vector3(0, 1, 0)});
        Frames(3);
        ASSERT_TRUE(bullet->GetGameObject().ActiveSelf());
        if (stage)
            level.Cleared.Raise();
        else
            Flow.LevelCompleted().Raise();
        EXPECT_FALSE(bullet->GetGameObject().ActiveSelf()) << (stage ? "stage cleared" : "level ended");
    }
}

}  // namespace
}  // namespace game::test
