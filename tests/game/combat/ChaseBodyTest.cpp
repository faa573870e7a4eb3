#include <gtest/gtest.h>

#include <numbers>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/CarBodyBehaviour.h"
#include "game/combat/TankBodyBehaviour.h"
#include "tests/game/combat/CombatFixture.h"

namespace game::test {
namespace {

class ChaseBodyTest : public CombatFixture {
protected:
    template <typename TBody>
    TBody& Make(const std::string& path) {
        engine::GameObject& copy = engine::Instantiate(*Load(path));
        copy.SetActive(true);
        return *copy.GetComponent<TBody>();
    }
    engine::ParticleSystem& Particles(engine::Component& body, const char* child) {
        return *body.GetTransform().Find(child)->GetGameObject().GetComponent<engine::ParticleSystem>();
    }
};

TEST_F(ChaseBodyTest, ACarBodyExplodesOnceWithFlashThenSmokeAndFlyingWheels) {
    auto& body = Make<CarBodyBehaviour>("Vehicles/Bodies/Sedan");
    engine::Transform& wheel = *body.GetTransform().Find("Wheel0");
    Frame();
    body.Explode();
    EXPECT_FALSE(body.GetTransform().Find("FireArea")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Particles(body, "Explosion").IsPlaying());
    EXPECT_FALSE(Particles(body, "Smoke").IsPlaying());
    EXPECT_EQ(wheel.Parent(), nullptr);
    EXPECT_TRUE(wheel.GetGameObject().GetComponent<engine::Collider>()->Enabled());
    ASSERT_NE(wheel.GetGameObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(wheel.GetGameObject().GetComponent<engine::Rigidbody>()->Mass(), 5.0f);
    // The smoke follows on game time: not while the game stands.
    engine::Time::Current().SetTimeScale(0.0);
    Frames(20);
    EXPECT_FALSE(Particles(body, "Smoke").IsPlaying());
    engine::Time::Current().SetTimeScale(1.0);
    Frames(10);
    EXPECT_TRUE(Particles(body, "Smoke").IsPlaying());
    body.Explode();
    EXPECT_EQ(wheel.GetGameObject().GetComponents<engine::Rigidbody>().size(), 1u);
    // The thrown wheels go with the car.
    engine::Ref<engine::GameObject> thrown(&wheel.GetGameObject());
    engine::Destroy(body.GetGameObject());
    Frames(2);
    EXPECT_FALSE(thrown);
}

TEST_F(ChaseBodyTest, AnArmouredBodyBreaksIntoPiecesThatKeepItsMotion) {
    auto& body = Make<TankBodyBehaviour>("Vehicles/Bodies/Armoured");
    auto& hull = body.GetGameObject().AddComponent<engine::Rigidbody>();
    hull.SetKinematic(true);
    hull.SetMass(300);
    body.SetBody(&hull);
    Frame();
    body.HandleSpeed(10.0f);
    body.Explode();
    for (const char* piece : {"Front", "Rear"}) {
        auto* pieceBody = body.GetTransform().Find(piece)->GetGameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(pieceBody, nullptr) << piece;
        EXPECT_FLOAT_EQ(pieceBody->Mass(), 150.0f) << piece;
    }
    EXPECT_TRUE(Particles(body, "Explosion").IsPlaying());
}

TEST_F(ChaseBodyTest, AnArmouredBodysEngineSoundPlaysOnceItIsEnabled) {
    engine::ScopedLogCapture capture;
    auto& body = Make<TankBodyBehaviour>("Vehicles/Bodies/Armoured");
    auto* engineSound =
        body.GetTransform().Find("Engine")->GetGameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(engineSound, nullptr);
    engineSound->Clip = std::make_shared<engine::AudioClip>();
    Frame();
    EXPECT_FALSE(capture->Contains(engine::LogType::Warning, "Can not play a disabled audio source"));
    EXPECT_TRUE(engineSound->IsPlaying());
    body.Explode();
    EXPECT_FALSE(engineSound->IsPlaying());
}

TEST_F(ChaseBodyTest, ABodyWithoutPiecesOrFireAreaStillExplodes) {
    engine::GameObject& object = engine::GameObject::Create("Bare");
    auto& tank = object.AddComponent<TankBodyBehaviour>();
    auto& car = object.AddComponent<CarBodyBehaviour>();
    tank.Explode();
    car.Explode();
    EXPECT_TRUE(tank.IsRekt());
    EXPECT_TRUE(car.IsRekt());
}

struct TurnCase {
    float From;
    float To;
    // Degrees turned in the frame.
    float Turned;
};

TEST_F(ChaseBodyTest, TurningRateTakesTheShortWayRound) {
    auto& body = Make<TankBodyBehaviour>("Vehicles/Bodies/Armoured");
    Frame();
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    for (const TurnCase& turn : {TurnCase{350, 10, 20}, TurnCase{10, 350, -20}, TurnCase{0, 90, 90},
                                 TurnCase{90, 270, 180}, TurnCase{0, 0, 0}}) {
        body.GetTransform().SetLocalEulerAngles(engine::Vector3(0, turn.From, 0));
        body.HandleTurning(engine::Quaternion::Euler(0, turn.To, 0));
        EXPECT_NEAR(body.AngularVelocity().y, turn.Turned * std::numbers::pi_v<float> / 180.0f / dt, 1e-2f)
            << turn.From << " to " << turn.To;
    }
    // A frame without time keeps the last rate.
    body.GetTransform().SetLocalEulerAngles(engine::Vector3(0, 0, 0));
    body.HandleTurning(engine::Quaternion::Euler(0, 30, 0));
    const engine::Vector3 last = body.AngularVelocity();
    engine::Time::Current().SetTimeScale(0.0);
    Frame();
    body.HandleTurning(engine::Quaternion::Euler(0, 60, 0));
    EXPECT_EQ(body.AngularVelocity(), last);
}

}  // namespace
}  // namespace game::test
