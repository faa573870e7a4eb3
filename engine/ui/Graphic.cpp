#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Graphic::EffectiveAlpha() const {
    return Color.a * CanvasGroup::EffectiveAlpha(GetGameObject());
}

void Graphic::Serialize(Fields& fields) {
    fields.Field("Color", Color);
    fields.Field("RaycastTarget", RaycastTarget);
}

void Graphic::OnWake() {
    if (auto* rect = RectOf(GetGameObject())) rect->AttachGraphic(this);
}

}  // namespace engine::ui
