#include "game/combat/AirChasePoliceCarBehaviour.h"

#include "engine/animation/Sequence.h"
#include "engine/animation/SplineFollower.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void AirChasePoliceCarBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.Body || &collision.Body->GetGameObject() == &GetGameObject()) return;
    if (!collision.Body->GetGameObject().GetComponent<AirChaseVehicleBehaviour>()) return;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 rest = transform.LocalPosition();
    engine::Tweens::NewSequence()
        .Append(
            engine::Tweens::LocalMove(transform, rest + engine::Vector3(0, CRASH_HOP, 0), CRASH_HOP_SECONDS)
                .SetEase(engine::Ease::OutSine))
        .Append(engine::Tweens::LocalMove(transform, rest, CRASH_HOP_SECONDS).SetEase(engine::Ease::InSine))
        .SetLink(GetGameObject());
    if (auto* follower = SplineController()) follower->Speed = 0.0f;
    Explode();
}

}  // namespace game
