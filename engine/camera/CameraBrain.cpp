/*
 * Each late frame, places the main camera at the pose of the live virtual camera, with its noise
 * added. Add stamps cameras with a rising order number, which LiveCamera uses to settle equal
 * priorities. Tracking comes before the choice, so the pose copied is the one just updated.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

CameraBrain::CameraBrain(Engine& engine) : _engine(engine) {}

CameraBrain& CameraBrain::Current() {
    return Engine::Current().System<CameraBrain>();
}

void CameraBrain::Add(VirtualCamera& camera) {
    // Removing first keeps a camera that is added again from being listed twice; it then gets a
    // new, higher order number. Remove also drops entries that have gone empty.
    Remove(camera);
    camera._enabledOrder = _nextOrder++;
    _cameras.emplace_back(camera);
}

void CameraBrain::Remove(VirtualCamera& camera) {
    std::erase_if(_cameras,
                  [&camera](const Ref<VirtualCamera>& entry) { return !entry || entry.Get() == &camera; });
}

VirtualCamera* CameraBrain::LiveCamera() const {
    VirtualCamera* live = nullptr;
    for (const auto& entry : _cameras) {
        VirtualCamera* camera = entry.Get();
        if (!camera || !camera->IsActiveAndEnabled() || camera->IsDestroying()) continue;
        // Among priorities 10, 20 and 20 with orders 3, 1 and 2, the last wins: priority decides
        // first, then the most recent enabling.
        if (!live || camera->Priority > live->Priority ||
            (camera->Priority == live->Priority && camera->_enabledOrder > live->_enabledOrder))
            live = camera;
    }
    return live;
}

void CameraBrain::OnLateFrame() {
    // Tracking may run hooks elsewhere that enable or disable cameras: walk a copy.
    std::vector<Ref<VirtualCamera>> cameras = _cameras;
    // Cameras that are not live are tracked too. Each entry is checked when its turn comes, since
    // an earlier Track may have disabled it.
    for (const auto& entry : cameras)
        if (VirtualCamera* camera = entry.Get(); camera && camera->IsActiveAndEnabled()) camera->Track();

    VirtualCamera* live = LiveCamera();
    Camera* main = Camera::Main();
    // Without a live camera the main camera keeps its last pose.
    if (!live || !main) return;

    const Transform& pose = live->GetTransform();
    Vector3 position = pose.Position();
    Quaternion rotation = pose.Rotation();
    if (CameraNoise* noise = live->Noise(); noise && noise->Enabled()) {
        noise->Advance(static_cast<float>(_engine.GetTime().DeltaTime()));
        // The offset is in the camera's own axes, so it is turned by the rotation before noise
        // changes that on the next line. Both results stay in local copies, so noise does not
        // build up in the virtual camera's transform.
        position += rotation * noise->PositionOffset();
        rotation = rotation * Quaternion::Euler(noise->RotationOffset());
    }
    main->GetTransform().SetPositionAndRotation(position, rotation);
}

}  // namespace engine
