#include "game/combat/ChaseVehicleBehaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/SplineFollower.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/combat/BonusModeBase.h"
#include "game/combat/VehicleBodyBehaviour.h"

namespace game {

void ChaseVehicleBehaviour::Serialize(engine::Fields& fields) {
    ObjectBehaviourBase::Serialize(fields);
    fields.Field("angleFactor", angleFactor);
    fields.Field("carBody", carBody);
    fields.Field("splineController", splineController);
    fields.Field("wheelRotationRange", wheelRotationRange);
    fields.Field("speedRange", speedRange);
}

void ChaseVehicleBehaviour::SetCarBody(VehicleBodyBehaviour* body) {
    carBody.Reset(body);
}

void ChaseVehicleBehaviour::Initialize(const CombatArguments& arguments) {
    BonusModeBase* own = AcceptLevel(arguments);
    if (!own) return;
    level.Reset(own);
    previousForward = GetTransform().Forward();
    Health = InitialHealth;
}

float ChaseVehicleBehaviour::SignedAngle(engine::Vector3 from, engine::Vector3 to) {
    const double lengths = static_cast<double>(from.Magnitude()) * to.Magnitude();
    if (lengths < 1e-15) return 0.0f;
    const double cosine =
        std::clamp(static_cast<double>(engine::Vector3::Dot(from, to)) / lengths, -1.0, 1.0);
    const float angle = static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
    const float side = engine::Vector3::Dot(engine::Vector3::Up, engine::Vector3::Cross(from, to));
    return side >= 0.0f ? angle : -angle;
}

void ChaseVehicleBehaviour::OnFrame() {
    auto* follower = splineController.Get();
    if (!follower || !level) return;
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    if (decelerate) {
        const float stop = level->VictoryStopDuration();
        if (stop <= 0.0f) {
            follower->Speed = 0.0f;
            return;
        }
        const float rate = speedRange.y / (rekt ? stop : 2.0f * stop);
        follower->Speed = std::max(follower->Speed - rate * dt, 0.0f);
        return;
    }
    const engine::Vector3 forward = GetTransform().Forward();
    const float angle = SignedAngle(previousForward, forward);
    auto* body = carBody.Get();
    if (body) body->HandleTurning(engine::Quaternion::AngleAxis(angle * angleFactor, engine::Vector3::Up));
    const float width = wheelRotationRange.y - wheelRotationRange.x;
    // A range without width makes any turn the sharpest.
    const float sharpness =
        width > 0.0f ? std::clamp(std::fabs(angle) / width, 0.0f, 1.0f) : (angle != 0.0f ? 1.0f : 0.0f);
    follower->Speed = speedRange.y + (speedRange.x - speedRange.y) * sharpness;
    if (body) body->HandleSpeed(follower->Speed);
    previousForward = forward;
}

void ChaseVehicleBehaviour::GetHit(int damage, std::optional<engine::Vector3> position,
                                   std::optional<engine::Vector3>) {
    if (position) RaiseHit(*position);
    if (!rekt) ReceiveDamage(damage);
}

void ChaseVehicleBehaviour::ReceiveDamage(int damage) {
    Health -= damage;
    if (Health <= 0) Explode();
}

void ChaseVehicleBehaviour::Explode() {
    if (rekt) return;
    decelerate = true;
    rekt = true;
    if (auto* body = carBody.Get()) body->Explode();
    RaiseRekt();
}

}  // namespace game
