#include "game/combat/WorldSpaceAnchorElement.h"

#include "engine/camera/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

void WorldSpaceAnchorElement::Anchor(engine::Transform* newTarget, engine::Vector3 newOffset) {
    target.Reset(newTarget);
    offset = newOffset;
    OnLateFrame();
}

void WorldSpaceAnchorElement::OnLateFrame() {
    engine::Camera* mainCamera = engine::Camera::Main();
    if (!target || !mainCamera) return;
    const engine::Vector3 screen = mainCamera->WorldToScreenPoint(target->Position() + offset);
    // Behind the camera the projection mirrors the point onto the screen: there the element is
    // hidden (through its group, when it has one) rather than drawn where nothing is.
    const bool inFront = screen.z > 0.0f;
    if (auto* group = GetGameObject().GetComponent<engine::ui::CanvasGroup>())
        group->Alpha = inFront ? 1.0f : 0.0f;
    if (!inFront) return;
    if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>())
        rect->SetScreenPosition({screen.x, screen.y});
}

void WorldSpaceAnchorElement::Serialize(engine::Fields& fields) {
    fields.Field("target", target);
    fields.Field("offset", offset);
}

}  // namespace game
