/*
 * Explodes, drives and turns car and armoured bodies by direct calls, with no level or path behind
 * them, and checks what that leaves in the scene. Most tests make a copy of a packaged body, run a
 * frame, then call HandleSpeed, HandleTurning or Explode themselves and look up wheels, pieces,
 * sounds and particles by child name. Expected rates are worked out from the engine's delta time,
 * so the frame that sets it has to run before the call under test. Setting the time scale to zero
 * shows what depends on game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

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
    // TBody has to sit on the template's root object, since the result of GetComponent is
    // dereferenced unchecked. The engine owns the copy, and the reference holds until the object
    // is destroyed.
    template <typename TBody>
    TBody& Make(const std::string& path) {
        engine::GameObject& copy = engine::Instantiate(*Load(path));
        copy.SetActive(true);
        return *copy.GetComponent<TBody>();
    }
    // Only for children known to exist with a particle system on them: neither lookup is checked.
    engine::ParticleSystem& Particles(engine::Component& body, const char* child) {
        return *body.GetTransform().Find(child)->GetGameObject().GetComponent<engine::ParticleSystem>();
    }
};

TEST_F(ChaseBodyTest, ACarBodyExplodesOnceWithFlashThenSmokeAndFlyingWheels) {
    auto& body = Make<CarBodyBehaviour>("Vehicles/Bodies/Sedan");
    // Looked up before the explosion, because a thrown wheel has no parent and could not be found
    // under the body afterwards.
    engine::Transform& wheel = *body.GetTransform().Find("Wheel0");
    Frame();
    body.Explode();
    EXPECT_FALSE(body.GetTransform().Find("FireArea")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Particles(body, "Explosion").IsPlaying());
    EXPECT_FALSE(Particles(body, "Smoke").IsPlaying());
    // Without a parent the wheel is outside the car's hierarchy, so destroying the car takes it
    // along only if the body keeps track of it; the end of the test checks that.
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
    // A second explosion must change nothing: the wheel still has the single rigidbody that the
    // first one gave it.
    body.Explode();
    EXPECT_EQ(wheel.GetGameObject().GetComponents<engine::Rigidbody>().size(), 1u);
    // The thrown wheels go with the car.
    engine::Ref<engine::GameObject> thrown(&wheel.GetGameObject());
    // The Ref turns false once its object is gone, which a plain reference could not show.
    engine::Destroy(body.GetGameObject());
    Frames(2);
    EXPECT_FALSE(thrown);
}

TEST_F(ChaseBodyTest, AnArmouredBodyBreaksIntoPiecesThatKeepItsMotion) {
    auto& body = Make<TankBodyBehaviour>("Vehicles/Bodies/Armoured");
    auto& hull = body.GetGameObject().AddComponent<engine::Rigidbody>();
    hull.SetKinematic(true);
    hull.SetMass(300);
    // The pieces take their mass from this body: 300 split between Front and Rear gives the 150
    // expected of each.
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
    // Capturing starts before the body is made, so a warning logged while the copy is being
    // activated is caught too.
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

// Neither behaviour finds its usual children here and SetBody is never called, so Explode has to
// cope with all of them missing and still mark the body as wrecked.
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
    // Read once for the whole table, as no frame runs between the rows.
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    // From 350 to 10 the plain difference is -340, but the short way is +20; from 10 to 350 it is
    // -20. Exactly half a turn, 90 to 270, is expected as +180.
    for (const TurnCase& turn : {TurnCase{350, 10, 20}, TurnCase{10, 350, -20}, TurnCase{0, 90, 90},
                                 TurnCase{90, 270, 180}, TurnCase{0, 0, 0}}) {
        // The rate is measured from the body's present yaw to the one handed in, so each row puts
        // the body at its start first.
        body.GetTransform().SetLocalEulerAngles(engine::Vector3(0, turn.From, 0));
        body.HandleTurning(engine::Quaternion::Euler(0, turn.To, 0));
        EXPECT_NEAR(body.AngularVelocity().y, turn.Turned * std::numbers::pi_v<float> / 180.0f / dt, 1e-2f)
            << turn.From << " to " << turn.To;
    }
    // A frame without time keeps the last rate.
    body.GetTransform().SetLocalEulerAngles(engine::Vector3(0, 0, 0));
    // Gives a rate that is not zero, so that keeping it can be told from falling back to zero.
    body.HandleTurning(engine::Quaternion::Euler(0, 30, 0));
    const engine::Vector3 last = body.AngularVelocity();
    engine::Time::Current().SetTimeScale(0.0);
    Frame();
    // Delta time is zero here, so 30 more degrees have no rate of their own; dividing by it would
    // give no finite number.
    body.HandleTurning(engine::Quaternion::Euler(0, 60, 0));
    EXPECT_EQ(body.AngularVelocity(), last);
}

// What the blast adds aside, each piece of a broken body goes on with the body's speed and
// turn: two bodies broken alike, one still and one driving and turning, differ by just that.
TEST_F(ChaseBodyTest, BrokenPiecesGoOnWithTheBodysSpeedAndTurn) {
    struct Motion {
        engine::Vector3 Velocity, Spin;
    };
    // Both end at a yaw of 1 degree, the moving one turning there in the last frame.
    auto breakUp = [&](float speed, float fromDegrees, engine::Vector3& forward) {
        auto& body = Make<TankBodyBehaviour>("Vehicles/Bodies/Armoured");
        auto& hull = body.GetGameObject().AddComponent<engine::Rigidbody>();
        hull.SetKinematic(true);
        hull.SetMass(300);
        body.SetBody(&hull);
        // Sets the yaw before the last frame. The still body starts at 1 degree and so has no turn
        // left to make; the moving one starts at 0 and turns 1 degree.
        body.HandleTurning(engine::Quaternion::Euler(0, fromDegrees, 0));
        Frame();
        // Turn, speed and explosion follow with no frame between them, so the pieces inherit
        // exactly these values.
        body.HandleTurning(engine::Quaternion::Euler(0, 1.0f, 0));
        body.HandleSpeed(speed);
        body.Explode();
        forward = body.GetTransform().Forward();
        // Read at once: the next physics step adds gravity.
        std::vector<Motion> pieces;
        for (const char* piece : {"Front", "Rear"}) {
            const auto* pieceBody =
                body.GetTransform().Find(piece)->GetGameObject().GetComponent<engine::Rigidbody>();
            pieces.push_back({pieceBody->Velocity(), pieceBody->AngularVelocity()});
        }
        return pieces;
    };
    engine::Vector3 forward;
    const std::vector<Motion> still = breakUp(0.0f, 1.0f, forward);
    const std::vector<Motion> moving = breakUp(10.0f, 0.0f, forward);
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    // One degree in one frame, as radians per second about the up axis: pi / 180 / dt.
    const engine::Vector3 turn(0, 1.0f * std::numbers::pi_v<float> / 180.0f / dt, 0);
    ASSERT_EQ(still.size(), moving.size());
    for (std::size_t i = 0; i < still.size(); ++i) {
        // Subtracting the still body's piece cancels the blast and leaves the drive, 10 along
        // forward. Both runs end at the same yaw, so the forward written by the second one serves
        // for both.
        EXPECT_NEAR((moving[i].Velocity - still[i].Velocity - forward * 10.0f).Magnitude(), 0.0f, 1e-3f) << i;
        EXPECT_NEAR((moving[i].Spin - still[i].Spin - turn).Magnitude(), 0.0f, 1e-3f) << i;
    }
}

// A car's wheels turn by the distance driven over their radius, whatever the frame time.
TEST_F(ChaseBodyTest, WheelsTurnWithTheSpeed) {
    auto& body = Make<CarBodyBehaviour>("Vehicles/Bodies/Sedan");
    engine::Transform& wheel = *body.GetTransform().Find("Wheel0");
    Frame();
    struct {
        float Speed;
        double FrameTime;
    } table[] = {{0.0f, 0.02}, {2.0f, 0.02}, {2.0f, 0.05}, {-1.0f, 0.02}};
    for (const auto& row : table) {
        // The frame sets the delta time that HandleSpeed uses. The rotation is read after it, so
        // only the turn made by that one call is measured.
        Frame(row.FrameTime);
        const engine::Quaternion before = wheel.LocalRotation();
        body.HandleSpeed(row.Speed);
        // Distance over radius is the turn in radians, then made degrees: speed 2 for 0.05 s
        // covers 0.1, and for 0.02 s covers 0.04. The speed loses its sign because the angle
        // between two rotations has none, so the reversing row checks the amount of turn and not
        // its direction.
        const float expected = std::fabs(row.Speed) / body.wheelRadius * static_cast<float>(row.FrameTime) *
                               180.0f / std::numbers::pi_v<float>;
        EXPECT_NEAR(engine::Quaternion::Angle(before, wheel.LocalRotation()), expected, 0.05f)
            << row.Speed << " at " << row.FrameTime;
    }
}

}  // namespace
}  // namespace game::test
