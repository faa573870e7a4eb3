#include "game/ui/screens/Placement.h"

#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

engine::Vector2 PlacedAt(const engine::Transform& element) {
    if (const auto* rect = engine::ui::RectOf(element.GetGameObject())) return rect->PositionInParent();
    const engine::Vector3 local = element.LocalPosition();
    return {local.x, local.y};
}

void PlaceAt(engine::Transform& element, engine::Vector2 position) {
    if (auto* rect = engine::ui::RectOf(element.GetGameObject())) return rect->SetPositionInParent(position);
    element.SetLocalPosition({position.x, position.y, element.LocalPosition().z});
}

void PlaceOn(engine::Transform& element, const engine::Transform& marker) {
    PlaceAt(element, PlacedAt(marker));
}

engine::Tween MoveTo(engine::Transform& element, engine::Vector2 end, float duration) {
    if (auto* rect = engine::ui::RectOf(element.GetGameObject()))
        return engine::ui::UiTweens::MoveInParent(*rect, end, duration);
    return engine::Tweens::LocalMove(element, {end.x, end.y, element.LocalPosition().z}, duration);
}

}  // namespace game
