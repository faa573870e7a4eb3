#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Serialize(Fields& fields) {
    fields.Field("Interactable", Interactable);
    fields.Field("TargetGraphic", TargetGraphic);
}

}  // namespace engine::ui
