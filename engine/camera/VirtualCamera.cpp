#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

CameraNoise* VirtualCamera::Noise() const {
    return GetGameObject().GetComponent<CameraNoise>();
}

bool VirtualCamera::IsLive() const {
    auto* brain = GetGameObject().GetEngine().FindSystem<CameraBrain>();
    return brain && brain->LiveCamera() == this;
}

void VirtualCamera::Track() {
    Transform& transform = GetTransform();
    if (Transform* follow = Follow.Get()) transform.SetPosition(follow->Position() + FollowOffset);
    if (Transform* lookAt = LookAt.Get()) {
        Vector3 direction = lookAt->Position() - transform.Position();
        if (direction.SqrMagnitude() > Vector3::kEpsilon * Vector3::kEpsilon)
            transform.SetRotation(Quaternion::LookRotation(direction));
    }
}

void VirtualCamera::Serialize(Fields& fields) {
    fields.Field("Priority", Priority);
    fields.Field("Follow", Follow);
    fields.Field("LookAt", LookAt);
    fields.Field("FollowOffset", FollowOffset);
}

void VirtualCamera::OnEnable() {
    GetGameObject().GetEngine().System<CameraBrain>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* brain = GetGameObject().GetEngine().FindSystem<CameraBrain>()) brain->Remove(*this);
}

}  // namespace engine
