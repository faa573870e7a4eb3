#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Opacity and input for a whole subtree. Nested groups combine: alphas multiply, and an element
// is interactable or takes input only when every group above allows it, up to and including
// the first group with IgnoreParentGroups. A group at alpha 0 still takes input unless
// BlocksRaycasts is off.
class CanvasGroup final : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // Combined over the object and its ancestors (enabled groups only).
    static float EffectiveAlpha(const engine::GameObject& object);
    static bool AllowsInteraction(const engine::GameObject& object);
    static bool AllowsRaycasts(const engine::GameObject& object);

    void Serialize(Fields& fields) override;

protected:
    void OnWake() override;
};

}  // namespace engine::ui
