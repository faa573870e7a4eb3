#include "game/combat/MortarBarrelView.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/PlayerBehaviourBase.h"

namespace game {

void MortarBarrelView::Serialize(engine::Fields& fields) {
    fields.Field("tiltRange", tiltRange);
}

void MortarBarrelView::OnLateFrame() {
    const auto* weapon = GetGameObject().GetComponentInParent<PlayerBehaviourBase>();
    if (!weapon) return;
    const engine::Vector2 range = weapon->RotationXRange;
    const float span = range.y - range.x;
    const float t = span > 0.0f ? std::clamp((weapon->Rotation.x - range.x) / span, 0.0f, 1.0f) : 0.0f;
    GetTransform().SetLocalEulerAngles(engine::Vector3(tiltRange.x + (tiltRange.y - tiltRange.x) * t, 0, 0));
}

}  // namespace game
