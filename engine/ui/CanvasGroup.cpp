#include "engine/ui/CanvasGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

template <typename Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        auto* group = at->GetGameObject().GetComponent<CanvasGroup>();
        if (!group || !group->IsActiveAndEnabled()) continue;
        visit(*group);
        if (group->IgnoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts; });
    return allowed;
}

void CanvasGroup::Serialize(Fields& fields) {
    fields.Field("Alpha", Alpha);
    fields.Field("Interactable", Interactable);
    fields.Field("BlocksRaycasts", BlocksRaycasts);
    fields.Field("IgnoreParentGroups", IgnoreParentGroups);
}

void CanvasGroup::OnWake() {
    if (auto* rect = RectOf(GetGameObject())) rect->AttachGroup(this);
}

}  // namespace engine::ui
